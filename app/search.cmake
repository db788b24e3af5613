# The word search and dictionary lookup; no GUI, shared by the window and the command line.
add_library(wk_search STATIC
    ${CMAKE_CURRENT_LIST_DIR}/WordSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordSearch.h)
target_link_libraries(wk_search PUBLIC wk_dictionary)
