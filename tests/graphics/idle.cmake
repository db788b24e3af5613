# Needs the controls of platform/ (library wk_platform).
if(TARGET wk_platform)
    wordkite_add_test(wk_idle_tests
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/MultiOnIdleTest.cpp
        LIBS wk_idle)
endif()
