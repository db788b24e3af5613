wordkite_add_test(graphics_toolkit_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/ColorArithmeticTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CanvasHelpersTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ScanLineEffectsTest.cpp
    LIBS wk_graphics JPEG::JPEG)

# The window and caption helpers need forms and labels.
wordkite_add_test(graphics_window_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowCaptionTest.cpp
    LIBS wk_graphics)
