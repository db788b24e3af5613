# Composing the skinned frame's background, which runs on every window resize.
add_executable(bench_graphics ${CMAKE_CURRENT_LIST_DIR}/BackgroundBench.cpp)
target_link_libraries(bench_graphics PRIVATE wk_graphics benchmark::benchmark)
