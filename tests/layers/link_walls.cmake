# The link walls: each layer's objects linked once more, alone, into a shared
# library with --no-undefined, beside only the libraries it declares (the
# layers below it and its third-party libraries). A call into a layer it may
# not reach (the platform into the rules, a component into a scene builder)
# leaves an undefined symbol and fails the build. The objects are the
# layers' own; only the links are added.
set(ZK_WALL_STUB ${CMAKE_CURRENT_LIST_DIR}/wall_stub.cc)
function(zk_link_wall name)
  add_library(${name} SHARED ${ZK_WALL_STUB} ${ARGN})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/walls)
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()
foreach(layer zarnok_random zarnok_rules zarnok_platform zarnok_components zarnok_scenes)
  zk_link_wall(${layer}_wall)
  target_link_libraries(${layer}_wall PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
endforeach()

# Crossings that must fail to link: each fixture stands for a file of the
# layer that calls across its wall. Built on demand by the tests below.
set(crossings
  "platform_calls_rules|zarnok_platform|rules::hasWon"
  "component_calls_scene_builder|zarnok_components|zarnok::buildMenuScene")
foreach(c ${crossings})
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 fixture)
  list(GET c 1 layer)
  list(GET c 2 symbol)
  zk_link_wall(zk_crossing_${fixture} ${CMAKE_CURRENT_LIST_DIR}/crossings/${fixture}.cc)
  set_target_properties(zk_crossing_${fixture} PROPERTIES EXCLUDE_FROM_ALL ON)
  target_link_libraries(zk_crossing_${fixture} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  add_test(NAME LayerWallCrossingFailsToLink.${fixture}
    COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target zk_crossing_${fixture})
  string(REPLACE ":" "[:]" pattern "${symbol}")
  # Passes only on the linker's word for the crossing symbol.
  set_tests_properties(LayerWallCrossingFailsToLink.${fixture} PROPERTIES
    PASS_REGULAR_EXPRESSION "undefined reference to [`']${pattern}\\("
    RESOURCE_LOCK zk_build_tree)
endforeach()
