# The main window, headless: letter tile panel, start-up, letters, handle, Find, Dict,
# About box and web link; and the end-to-end test in a real window.
if(WORDKITE_GUI)
    wordkite_add_test(window_test
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/BorderPanelTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp
                ${CMAKE_CURRENT_LIST_DIR}/AboutLinkTest.cpp
        LIBS wk_app)
endif()
