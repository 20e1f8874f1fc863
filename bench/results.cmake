zarvik_add_bench(bench_results SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_results.cpp LIBS zarvik_ui)
