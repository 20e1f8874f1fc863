# cmake -DSRC_DIR=<src> -P check_layering.cmake
# Includes run one way: core/ never includes ui/, and inside ui/ the shell (app/) sits on top of the
# windows: it may include them, while nothing of the main window, its handlers and the online dialogs
# includes the shell. Fails naming each include that breaks this.
foreach(dir core ui/main_window)
  if(NOT IS_DIRECTORY "${SRC_DIR}/${dir}")
    message(FATAL_ERROR "no ${dir} folder under SRC_DIR \"${SRC_DIR}\"")
  endif()
endforeach()

# Appends to `broken` every include in the files under `folders` (relative to SRC_DIR) that matches.
function(find_includes pattern)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE files LIST_DIRECTORIES false "${SRC_DIR}/${folder}/*.h" "${SRC_DIR}/${folder}/*.cpp")
    foreach(file IN LISTS files)
      file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${pattern}")
      foreach(line IN LISTS includes)
        file(RELATIVE_PATH shown "${SRC_DIR}" "${file}")
        list(APPEND broken "  ${shown}: ${line}")
      endforeach()
    endforeach()
  endforeach()
  set(broken "${broken}" PARENT_SCOPE)
endfunction()

set(broken "")
find_includes("(ui/|(\\.\\./)+ui/)" core)
find_includes("(ui/|(\\.\\./)+)app/" ui/main_window ui/results ui/reports ui/online)
if(broken)
  list(JOIN broken "\n" broken)
  message(FATAL_ERROR "an include runs against the layers (core below ui, ui/app on top):\n${broken}")
endif()
