# Configuration needs no widget.
target_sources(zarvik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_open.cpp
)
