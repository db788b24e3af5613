# The idle hover tracker (unit MultiOnIdle).
# Needs the controls of platform/ (library wk_platform).
if(TARGET wk_platform)
    add_library(wk_idle STATIC ${CMAKE_CURRENT_LIST_DIR}/MultiOnIdle.cpp)
    target_link_libraries(wk_idle PUBLIC wk_platform)
endif()
