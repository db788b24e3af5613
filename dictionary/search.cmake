# The word search and dictionary lookup (FindWords, LookupWord, CanSpellWord), shared by
# the window, the command line, the benchmarks and the fuzzers.
add_library(wk_search STATIC
    ${CMAKE_CURRENT_LIST_DIR}/WordSearch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WordSearch.h)
target_link_libraries(wk_search PUBLIC wk_dictionary)
