# The main window, headless: letter tile panel, start-up, letters, handle, Find, Dict,
# About box and web link; and the end-to-end test in a real window.
if(WORDKITE_GUI)
    wordkite_add_test(window_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/BorderPanelTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/MainWindowKeysTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/MainWindowAccessibilityTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/AboutLinkTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp
        LIBS wk_app)
endif()

# The end-to-end test: the program in a real X server (Xvfb) under a window manager
# (openbox), driven with xdotool. Screenshots land in tests/screenshots of the build folder.
if(WORDKITE_GUI)
    add_executable(wordkite_e2e ${CMAKE_CURRENT_LIST_DIR}/e2e/E2eHarness.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp)
    target_link_libraries(wordkite_e2e PRIVATE wk_app)
    set_target_properties(wordkite_e2e PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_dependencies(wordkite_e2e wordkite)

    set(wordkite_e2e_env ${WORDKITE_TEST_ENV})
    list(FILTER wordkite_e2e_env EXCLUDE REGEX "^QT_QPA_PLATFORM=")
    add_test(NAME window_e2e
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e/run_e2e.sh $<TARGET_FILE:wordkite_e2e>
                     $<TARGET_FILE:wordkite> ${CMAKE_BINARY_DIR}/tests/screenshots)
    set_tests_properties(window_e2e PROPERTIES ENVIRONMENT "${wordkite_e2e_env}" TIMEOUT 300)
endif()

# The program outside a graphical session.
if(WORDKITE_GUI)
    add_test(NAME window_no_display
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/no_display_check.sh $<TARGET_FILE:wordkite>)
endif()

# What `cmake --install` puts on a machine.
if(WORDKITE_GUI)
    add_test(NAME window_install
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_check.sh ${CMAKE_BINARY_DIR})
endif()
