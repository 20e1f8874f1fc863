# The bracket, tab-switch and page rules need no widget.
target_sources(zarvik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bracket_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bracket_cascade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_rules.cpp
)
# The handlers of the groups and knockout pages and the window's own events.
target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/results_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_knockout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_tabs.cpp
)
