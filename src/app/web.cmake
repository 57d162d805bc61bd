# The web page's game (included by src/CMakeLists.txt under emscripten):
# zarnok.js + zarnok.wasm + zarnok.data (the assets), and the page around
# them in ZK_WEB_SITE. Players get the game alone; the browser suite plays a
# second link of the same objects with the test probe (web_probe.cpp,
# zarnok_driver, the exported _zk_probe), put together in ZK_WEB_SITE-test
# by the target zarnok_test_page (scripts/web --test builds it).
file(GLOB ZK_WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/web_*.cpp)
list(REMOVE_ITEM ZK_WEB_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/web_probe.cpp)
list(APPEND ZK_WEB_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/art_connection.cpp)
add_library(zarnok_web_app OBJECT ${ZK_WEB_APP_SOURCES})
target_link_libraries(zarnok_web_app PUBLIC zarnok_game zarnok_sdl PRIVATE zk_warnings)
set(ZK_WEB_ASSETS ${ZK_WEB_HOST_BUILD}/assets)
set(ZK_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency
  -lhtml5.js
  --preload-file ${ZK_WEB_ASSETS}@/assets "SHELL:--exclude-file *.txt"
  # The languages' own fonts stay out of the first download: the page
  # fetches one when its language is chosen (fonts/ beside the game).
  "SHELL:--exclude-file */text-*.ttf")

add_executable(zarnok $<TARGET_OBJECTS:zarnok_web_app>)
set_target_properties(zarnok PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ZK_WEB_SITE})
target_link_libraries(zarnok PRIVATE zarnok_game zarnok_sdl zk_warnings)
target_link_options(zarnok PRIVATE ${ZK_WEB_LINK} -sEXPORTED_FUNCTIONS=_main,_zk_controls,_zk_press)

set(ZK_WEB_TEST_SITE ${ZK_WEB_SITE}-test)
add_executable(zarnok_probe_game EXCLUDE_FROM_ALL $<TARGET_OBJECTS:zarnok_web_app> ${CMAKE_CURRENT_SOURCE_DIR}/app/web_probe.cpp)
set_target_properties(zarnok_probe_game PROPERTIES OUTPUT_NAME zarnok SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ZK_WEB_TEST_SITE})
target_link_libraries(zarnok_probe_game PRIVATE zarnok_game zarnok_sdl zarnok_driver zk_warnings)
target_link_options(zarnok_probe_game PRIVATE ${ZK_WEB_LINK} -sEXPORTED_FUNCTIONS=_main,_zk_controls,_zk_press,_zk_probe,_zk_frames)

# The page: its HTML, script, service worker and manifest, and the icons the host build painted.
set(ZK_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page)
# (a target of its own, run at every build, so an edit of the page alone shows too)
add_custom_target(zarnok_page ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ZK_PAGE} -DSITE=${ZK_WEB_SITE} -DICONS=${ZK_WEB_HOST_BUILD}/icons
    -DFONTS=${ZK_WEB_ASSETS}/fonts -DLANG=${ZK_LANG_SOURCE} -DCATALOGUE_TOOL=${ZK_CATALOGUE_TOOL}
    -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Putting the page together in ${ZK_WEB_SITE}")
add_dependencies(zarnok_page zarnok)
add_custom_target(zarnok_test_page
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ZK_PAGE} -DSITE=${ZK_WEB_TEST_SITE} -DICONS=${ZK_WEB_HOST_BUILD}/icons
    -DFONTS=${ZK_WEB_ASSETS}/fonts -DLANG=${ZK_LANG_SOURCE} -DCATALOGUE_TOOL=${ZK_CATALOGUE_TOOL}
    -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Putting the test page together in ${ZK_WEB_TEST_SITE}")
add_dependencies(zarnok_test_page zarnok_probe_game)
