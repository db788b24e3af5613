# The web-link launcher of unit Tools: it needs the desktop services (registry, program
# launcher), which the rest of wk_tools does without.
if(WORDKITE_GUI)
    add_library(wk_weblink STATIC
        ${CMAKE_CURRENT_LIST_DIR}/WebLink.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WebLink.h)
    target_link_libraries(wk_weblink PUBLIC wk_platform_system)
endif()
