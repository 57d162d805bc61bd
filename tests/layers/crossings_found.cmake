# The include check over crossing_tree/: it must fail, naming every crossing
# and none of the allowed includes.
# Run: cmake -DDIR=<repo>/tests/layers -P crossings_found.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${DIR}/crossing_tree -P ${DIR}/include_walls.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree full of crossings:\n${out}")
endif()
set(expected
  "platform/calls_rules.h includes rules/board.h"
  "rules/reads_sdl.h includes SDL.h"
  "rules/reads_platform.h includes platform/engine.h"
  "game/builds_scene.h includes scenes/menu_scene.h"
  "dice/reads_sqlite.h includes sqlite3.h"
  "dice/reads_old_names.h includes scenes/scene_names.h"
  "scenes/reads_app.h includes app/desktop_game.h")
foreach(e ${expected})
  string(FIND "${out}" "${e}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check missed \"${e}\":\n${out}")
  endif()
endforeach()
if(out MATCHES "fine\\.h")
  message(FATAL_ERROR "the check faulted an allowed include:\n${out}")
endif()
message(STATUS "every crossing found")
