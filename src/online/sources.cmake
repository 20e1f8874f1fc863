# Online rules that need no widget: the results file check and merge, versions, proxy, time-zone page.
target_sources(zarvik_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/online_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_zone_page.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_zone_rows.cpp
)
# The HTTP client and the three online dialogs.
target_sources(zarvik_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/online_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finestra_aggiorna_db.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finestra_imposta_fuso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finestra_proxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window1_online.cpp
)
