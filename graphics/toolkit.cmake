# Colour arithmetic, canvas helpers and scan-line bitmap effects.
add_library(wk_graphics STATIC
    ${CMAKE_CURRENT_LIST_DIR}/GraphTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FastGraphTools.cpp
)
target_link_libraries(wk_graphics PUBLIC wk_platform_graphics wk_platform)
