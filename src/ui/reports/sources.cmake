# Kick-off shift, schedule rows and the export and clipboard texts need no widget.
target_sources(zarvik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/kickoff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schedule_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/report_text.cpp
)
# The schedule, time difference, statistics, export and copy handlers of the main window.
target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/save_file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_schedule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_statistics_view.cpp
)
