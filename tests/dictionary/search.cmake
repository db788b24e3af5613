wordkite_add_test(test_wordsearch SOURCES ${CMAKE_CURRENT_LIST_DIR}/WordSearchTest.cpp LIBS wk_search)
