# The web page's game (included by src/CMakeLists.txt under emscripten):
# zarnok.js + zarnok.wasm + zarnok.data (the assets), and the page around
# them in ZK_WEB_SITE.
file(GLOB ZK_WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/web_*.cpp)
list(APPEND ZK_WEB_APP_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app/art_connection.cpp)
add_executable(zarnok ${ZK_WEB_APP_SOURCES})
set_target_properties(zarnok PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ZK_WEB_SITE})
target_link_libraries(zarnok PRIVATE zarnok_game zarnok_sdl zarnok_driver zk_warnings)
set(ZK_WEB_ASSETS ${ZK_WEB_HOST_BUILD}/assets)
target_link_options(zarnok PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency
  -sEXPORTED_FUNCTIONS=_main,_zk_probe,_zk_controls,_zk_press
  -lhtml5.js
  --preload-file ${ZK_WEB_ASSETS}@/assets --exclude-file *.txt)

# The page: its HTML, script, service worker and manifest, and the icons the host build painted.
set(ZK_PAGE ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/page)
# (a target of its own, run at every build, so an edit of the page alone shows too)
add_custom_target(zarnok_page ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ZK_PAGE} -DSITE=${ZK_WEB_SITE} -DICONS=${ZK_WEB_HOST_BUILD}/icons
    -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Putting the page together in ${ZK_WEB_SITE}")
add_dependencies(zarnok_page zarnok)
