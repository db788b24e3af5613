# Needs the controls of platform/ (library wk_platform).
if(TARGET wk_platform)
    wordkite_add_test(wk_frame_tests
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/VistaFormLayoutTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/VistaFramePaintTest.cpp
            ${CMAKE_CURRENT_LIST_DIR}/PngFile.cpp
        LIBS wk_frame ZLIB::ZLIB)
    target_compile_definitions(wk_frame_tests PRIVATE
        WORDKITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        WORDKITE_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/tests")
endif()
