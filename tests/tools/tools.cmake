wordkite_add_test(test_strtools SOURCES ${CMAKE_CURRENT_LIST_DIR}/StrToolsTest.cpp LIBS wk_tools)
wordkite_add_test(test_filedisktools
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileDiskToolsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TempFolder.h
    LIBS wk_tools)
wordkite_add_test(test_tools SOURCES ${CMAKE_CURRENT_LIST_DIR}/ToolsTest.cpp LIBS wk_tools)
wordkite_add_test(test_codec SOURCES ${CMAKE_CURRENT_LIST_DIR}/CodecTest.cpp LIBS wk_tools)
