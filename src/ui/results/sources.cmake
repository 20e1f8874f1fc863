# The bracket, tab-switch and page rules need no widget.
target_sources(zarvik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bracket_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bracket_cascade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_rules.cpp
)
target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window1_events.cpp
)
