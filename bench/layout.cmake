zarvik_add_bench(bench_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_layout.cpp LIBS zarvik_ui)
