# File, text, generator and codec helpers; no GUI.

add_library(wk_tools STATIC
    ${CMAKE_CURRENT_LIST_DIR}/StrTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StrTools.h
    ${CMAKE_CURRENT_LIST_DIR}/FileDiskTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileDiskTools.h
    ${CMAKE_CURRENT_LIST_DIR}/Tools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tools.h)
target_link_libraries(wk_tools PUBLIC ZLIB::ZLIB)
