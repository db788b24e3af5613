# Tests of the drawing half of platform/.
wordkite_add_test(platform_graphics_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/BitmapTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CanvasTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/JpegImageTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PictureTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RegionTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ResourceStreamTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TextTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TypesColorTest.cpp
    LIBS wk_platform_graphics JPEG::JPEG)
qt_add_resources(platform_graphics_tests "platform_graphics_test_res"
    PREFIX "/res"
    BASE ${CMAKE_CURRENT_LIST_DIR}/res
    FILES
        ${CMAKE_CURRENT_LIST_DIR}/res/RCDATA/Sample_Text.txt
        ${CMAKE_CURRENT_LIST_DIR}/res/BITMAP/Tiny_Sample.bmp)
