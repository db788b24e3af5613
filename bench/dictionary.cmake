# Loading the dictionary and searching it: build/bin/wordkite-bench-dictionary.
add_executable(wordkite-bench-dictionary ${CMAKE_CURRENT_LIST_DIR}/DictionaryBench.cpp)
target_link_libraries(wordkite-bench-dictionary PRIVATE wk_search benchmark::benchmark)
