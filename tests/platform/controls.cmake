# Tests of the component half of platform/: components and controls, forms painted in
# software and driven headless, the application, window calls and dialogs.
wordkite_add_test(platform_controls_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AccessibilityTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ApplicationTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ComponentTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ControlLayoutTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ControlsLeakSuppressions.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FormRenderTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/InputDispatchTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WindowApiTest.cpp
    LIBS wk_platform)

# The Qt-free system services.
wordkite_add_test(platform_system_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SystemServicesTest.cpp
    LIBS wk_platform_system)

# Forms in real windows on a private Xvfb server (skipped when Xvfb is missing).
wordkite_add_test(platform_window_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/RealWindowTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ControlsLeakSuppressions.cpp
    LIBS wk_platform)

# The leak checker finds the programs' own suppressions only among exported symbols.
set_target_properties(platform_controls_tests platform_window_tests PROPERTIES ENABLE_EXPORTS ON)
