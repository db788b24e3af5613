if(WORDKITE_GUI)
    wordkite_add_test(weblink_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/WebLinkTest.cpp
        LIBS wk_weblink)
endif()
