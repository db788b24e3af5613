# The skinned base form: units VistaForm, ShapeTools and VistaButton, with the default
# background picture and the small logo built into the library as resources.
# Needs the controls of platform/ (library wk_platform).
if(TARGET wk_platform)
    add_library(wk_frame STATIC
        ${CMAKE_CURRENT_LIST_DIR}/VistaForm.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ShapeTools.cpp
        ${CMAKE_CURRENT_LIST_DIR}/VistaButton.cpp
    )
    target_link_libraries(wk_frame PUBLIC wk_idle wk_graphics wk_platform)
    qt_add_resources(wk_frame "frame_background" PREFIX "/res/JPG"
        BASE ${CMAKE_CURRENT_LIST_DIR}/resources
        FILES ${CMAKE_CURRENT_LIST_DIR}/resources/VISTA_DEFAULTBACKGROUND.jpg)
    qt_add_resources(wk_frame "frame_logo" PREFIX "/res/BITMAP"
        BASE ${CMAKE_CURRENT_LIST_DIR}/resources
        FILES ${CMAKE_CURRENT_LIST_DIR}/resources/VISTA_SMALLLOGO.bmp)

    # A bare skinned form in a real window, for looking at it (not installed).
    add_executable(wk_frame_demo ${CMAKE_CURRENT_LIST_DIR}/demo/FrameDemo.cpp)
    target_link_libraries(wk_frame_demo PRIVATE wk_frame)
endif()
