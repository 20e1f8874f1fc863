# Configuration, command line and motto need no widget.
target_sources(zarvik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/app_open.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/motto.cpp
)
# Start-up, windows, menus and web links.
target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/about_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/donation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finestra_registra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_opener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zarvik_application.cpp
)
