wordkite_add_test(test_strlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/StrListTest.cpp LIBS wk_dictionary)
wordkite_add_test(test_dictionaryfile
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DictionaryFileTest.cpp LIBS wk_dictionary ZLIB::ZLIB)
