# Drawing half of platform/: colours, geometry, bitmaps, canvas, pictures, JPEG, regions,
# resource streams and font substitutes.
add_library(wk_platform_graphics STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Brush.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CanvasStateSaver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Color.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontSubstitutes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Graphic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JpegImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Picture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtBridge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Region.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Stream.cpp
)
target_link_libraries(wk_platform_graphics PUBLIC Qt6::Gui JPEG::JPEG)
