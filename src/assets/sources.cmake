target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picture_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures.qrc
)

# Artwork tools, built on request only: the generator rewrites pictures/art/*.svg and pictures.qrc,
# the renderer adds their PNG copies (pictures/png),
# the sheet writes a PNG of every picture and of the pictures in their window places.
add_executable(zarvik_make_pictures EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/tools/make_pictures.cpp)
target_link_libraries(zarvik_make_pictures PRIVATE zarvik_ui)
add_executable(zarvik_picture_sheet EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/tools/picture_sheet.cpp)
target_link_libraries(zarvik_picture_sheet PRIVATE zarvik_ui)
# Draws the SVGs into the PNGs the program loads (run after the generator, then commit both).
add_executable(zarvik_render_pictures EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/tools/render_pictures.cpp)
target_link_libraries(zarvik_render_pictures PRIVATE zarvik_ui)
