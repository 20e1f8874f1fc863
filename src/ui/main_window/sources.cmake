target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page1_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page2_knockout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page3_statistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page4_schedule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_layout_handlers.cpp
)
# The one font of the windows (DejaVu Sans Condensed; licence in fonts/LICENSE-DejaVu.txt).
# Stored uncompressed: the faces are used in place from the program's image, with no copy on the heap.
qt_add_resources(zarvik_ui "app_fonts"
  PREFIX "/fonts"
  OPTIONS -no-compress
  BASE ${CMAKE_CURRENT_LIST_DIR}/fonts
  FILES ${CMAKE_CURRENT_LIST_DIR}/fonts/DejaVuSansCondensed.ttf
        ${CMAKE_CURRENT_LIST_DIR}/fonts/DejaVuSansCondensed-Bold.ttf
        ${CMAKE_CURRENT_LIST_DIR}/fonts/LICENSE-DejaVu.txt
)
