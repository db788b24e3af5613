# wordkite-dict, the command-line companion; lands in bin/ beside the program and data.zvk.
add_executable(wordkite-dict
    ${CMAKE_CURRENT_LIST_DIR}/WordkiteDict.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileReplacer.h)
target_link_libraries(wordkite-dict PRIVATE wk_search)
