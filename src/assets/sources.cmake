target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_catalogue.cpp
)
