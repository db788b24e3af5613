# One row per kind of bad dictionary file: what the user gets, and the memory it takes.
wordkite_add_test(test_badinput
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/BadInputTest.cpp LIBS wk_search ZLIB::ZLIB)
