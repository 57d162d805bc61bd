# The layers' walls, checked over every source's includes:
#   platform    includes platform/ only
#   rules       includes rules/ and the random source only
#   components  include no scene builder, no app, no window or headless backend
#   scenes      include no app, no window or headless backend
# Both forms count: "x.h" and <x.h>. An angle include of a library outside the
# project is the platform's alone; the rules read only standard headers, the
# components and the builders standard headers and glm.
# Run: cmake -DSRC=<repo>/src -P include_walls.cmake
get_filename_component(SRC "${SRC}" ABSOLUTE)
set(faults "")
set(project_folders "^(platform|rules|game|dice|camera|audio|menu|tutorial|effects|scenes|app)/")
# Standard headers: a bare lower-case name, no folder, no extension.
set(standard "^[a-z_]+$")
function(check folder allowed_regex outside_regex)
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" path "${line}")
      if(line MATCHES "include[ \t]*<" AND NOT path MATCHES "${project_folders}")
        set(allowed "${outside_regex}")
      elseif(NOT path MATCHES "/")
        continue()  # a file of its own folder, "x.h"
      else()
        set(allowed "${allowed_regex}")
      endif()
      if(NOT path MATCHES "${allowed}")
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        list(APPEND faults "${rel} includes ${path}")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

set(components_ok "^(platform/[a-z_]+\\.h|rules/|game/|dice/|camera/|audio/|menu/|tutorial/|effects/)")
set(std_and_glm "(${standard}|^glm/)")
check(platform "^platform/" ".")
check(rules "^(rules/|platform/random\\.h$|platform/zk_assert\\.h$)" "${standard}")
foreach(folder game dice camera audio menu tutorial effects)
  check(${folder} "${components_ok}" "${std_and_glm}")
endforeach()
check(scenes "^(platform/[a-z_]+\\.h|rules/|game/|dice/|camera/|audio/|menu/|tutorial/|effects/|scenes/)" "${std_and_glm}")

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes across a layer's wall:\n  ${text}")
endif()
message(STATUS "every include stays inside its layer")
