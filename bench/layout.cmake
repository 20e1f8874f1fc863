zarvik_add_bench(bench_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_layout.cpp LIBS zarvik_ui)
# Phase medians and a callgrind entry point (no Google Benchmark): build/bench/bench_layout_profile.
add_executable(bench_layout_profile ${CMAKE_CURRENT_LIST_DIR}/layout/profile_layout.cpp)
target_link_libraries(bench_layout_profile PRIVATE zarvik_ui)
