# File, text, generator and codec helpers; no GUI.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

add_library(wk_tools STATIC
    ${CMAKE_CURRENT_LIST_DIR}/StrTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StrTools.h
    ${CMAKE_CURRENT_LIST_DIR}/FileDiskTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileDiskTools.h
    ${CMAKE_CURRENT_LIST_DIR}/Tools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tools.h)
target_link_libraries(wk_tools PUBLIC ZLIB::ZLIB PRIVATE PkgConfig::LIBDEFLATE)
