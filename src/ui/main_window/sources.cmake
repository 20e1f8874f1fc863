target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page2_knockout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page3_statistics.cpp
)
