# Start-up of the program against a bare Qt program: run build/bench/bench_shell_start.
add_executable(bench_shell_zarvik_child ${CMAKE_CURRENT_LIST_DIR}/shell/zarvik_child.cpp)
target_link_libraries(bench_shell_zarvik_child PRIVATE zarvik_ui)
add_executable(bench_shell_bare_child ${CMAKE_CURRENT_LIST_DIR}/shell/bare_child.cpp)
target_link_libraries(bench_shell_bare_child PRIVATE Qt6::Widgets)
zarvik_add_bench(bench_shell_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/shell/bench_start.cpp)
target_compile_definitions(bench_shell_start PRIVATE ZARVIK_CHILD="$<TARGET_FILE:bench_shell_zarvik_child>"
                                                     BARE_CHILD="$<TARGET_FILE:bench_shell_bare_child>")
add_dependencies(bench_shell_start bench_shell_zarvik_child bench_shell_bare_child)
