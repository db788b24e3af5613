# The window against a bare Qt Widgets window: one resize (wordkite-bench-window, Google
# Benchmark), and start to first paint (wordkite-first-paint and bench-bare-window, timed by
# bench/first_paint.py).
if(WORDKITE_GUI)
    add_executable(wordkite-bench-window ${CMAKE_CURRENT_LIST_DIR}/WindowBench.cpp)
    target_link_libraries(wordkite-bench-window PRIVATE wk_app Qt6::Widgets benchmark::benchmark)

    add_library(wk_bench_first_paint STATIC ${CMAKE_CURRENT_LIST_DIR}/FirstPaintReport.cpp)
    add_executable(wordkite-first-paint ${CMAKE_CURRENT_LIST_DIR}/FirstPaint.cpp)
    target_link_libraries(wordkite-first-paint PRIVATE wk_app wk_bench_first_paint)
    add_executable(bench-bare-window ${CMAKE_CURRENT_LIST_DIR}/BareWindow.cpp)
    target_link_libraries(bench-bare-window PRIVATE Qt6::Widgets wk_bench_first_paint)
endif()
