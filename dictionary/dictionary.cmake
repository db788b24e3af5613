# The tagged string list and the dictionary file that fills it; no GUI.
add_library(wk_dictionary STATIC
    ${CMAKE_CURRENT_LIST_DIR}/StrList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StrList.h
    ${CMAKE_CURRENT_LIST_DIR}/DictionaryFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DictionaryFile.h)
target_link_libraries(wk_dictionary PUBLIC wk_tools)
