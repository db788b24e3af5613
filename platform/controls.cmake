# Component half of platform/.
#   wk_platform_system  Qt-free system services: registry, shell, library loading, version
#   wk_platform         components, controls, forms in Qt windows, application, dialogs
add_library(wk_platform_system STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Library.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Registry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Shell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Version.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(wk_platform_system PUBLIC Threads::Threads)

if(WORDKITE_GUI)
    add_library(wk_platform STATIC
        ${CMAKE_CURRENT_LIST_DIR}/Accessibility.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Application.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Control.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ControlCanvas.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CustomControl.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Form.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FormHost.cpp
        ${CMAKE_CURRENT_LIST_DIR}/GraphicControl.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Image.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ImageList.cpp
        ${CMAKE_CURRENT_LIST_DIR}/InputDispatcher.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ListColumns.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ListItems.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ListView.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Messages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Mouse.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Panel.cpp
        ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SpeedButton.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TestHooks.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WinControl.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowApi.cpp
    )
    # The window host asks the X server for the pointer's buttons and cancels window
    # manager moves that a quick tap would leave running.
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    target_link_libraries(wk_platform PUBLIC wk_platform_graphics wk_platform_system Qt6::Widgets)
    target_link_libraries(wk_platform PRIVATE PkgConfig::XCB)
endif()
