# The layers' walls, checked over every source's includes:
#   platform    includes platform/ only
#   rules       includes rules/ and the random source only
#   components  include no scene builder, no app, no window or headless backend;
#               scenes/scene_names.h alone, the names the builders give and
#               the components look up, with no code in it
#   scenes      include no app, no window or headless backend
# Run: cmake -DSRC=<repo>/src -P include_walls.cmake
get_filename_component(SRC "${SRC}" ABSOLUTE)
set(faults "")
function(check folder allowed_regex)
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
      # Includes of a file's own folder without a prefix ("x.h") are local.
      if(NOT path MATCHES "/")
        continue()
      endif()
      if(NOT path MATCHES "${allowed_regex}")
        file(RELATIVE_PATH rel "${SRC}" "${f}")
        list(APPEND faults "${rel} includes ${path}")
      endif()
    endforeach()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

# The one scene header a component may read: header-only names shared by the
# builders and the components.
set(components_ok "^(platform/[a-z_]+\\.h|rules/|game/|dice/|camera/|audio/|menu/|tutorial/|effects/|scenes/scene_names\\.h$)")
check(platform "^platform/")
check(rules "^(rules/|platform/random\\.h$)")
foreach(folder game dice camera audio menu tutorial effects)
  check(${folder} "${components_ok}")
endforeach()
check(scenes "^(platform/[a-z_]+\\.h|rules/|game/|dice/|camera/|audio/|menu/|tutorial/|effects/|scenes/)")

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes across a layer's wall:\n  ${text}")
endif()
message(STATUS "every include stays inside its layer")
