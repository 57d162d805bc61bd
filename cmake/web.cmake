# The web build (emscripten): the same targets the desktop finds on the
# system, made from the dependency cache scripts/web fills (ZK_WEB_DEPS).
set(ZK_WEB_DEPS "" CACHE PATH "The web dependency cache (scripts/web sets it)")
set(ZK_WEB_HOST_BUILD "" CACHE PATH "A native build that made the assets (sounds, font, icons)")
set(ZK_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and its files go")
if(NOT EXISTS "${ZK_WEB_DEPS}/bullet/lib/libbullet.a" OR NOT EXISTS "${ZK_WEB_DEPS}/harfbuzz/lib/libharfbuzz.a")
  message(FATAL_ERROR "ZK_WEB_DEPS has no web libraries; build with scripts/web")
endif()

# The standard library of this emscripten lacks <coroutine> and float
# to_chars: small headers in platform/web/shim bridge them.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/shim)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# One thread: no atomics or shared memory, and the page runs on any browser with WebGL 2.
add_compile_definitions(ZK_WEB=1)

# name INCLUDE dirs... LINK libs-or-options... DEFINE definitions...
function(zk_web_lib name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LINK;DEFINE" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDE)
    target_include_directories(${name} SYSTEM INTERFACE ${arg_INCLUDE})
  endif()
  if(arg_LINK)
    target_link_libraries(${name} INTERFACE ${arg_LINK})
  endif()
  if(arg_DEFINE)
    target_compile_definitions(${name} INTERFACE ${arg_DEFINE})
  endif()
endfunction()

set(ZK_WEB_INCLUDE ${ZK_WEB_DEPS}/headers/include)
zk_web_lib(glm::glm INCLUDE ${ZK_WEB_INCLUDE})
zk_web_lib(spdlog::spdlog INCLUDE ${ZK_WEB_INCLUDE} DEFINE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
zk_web_lib(PkgConfig::STB INCLUDE ${ZK_WEB_INCLUDE}/stb LINK ${ZK_WEB_DEPS}/headers/lib/libstb.a)
zk_web_lib(PkgConfig::BULLETPC INCLUDE ${ZK_WEB_DEPS}/bullet/include/bullet LINK ${ZK_WEB_DEPS}/bullet/lib/libbullet.a)
zk_web_lib(SQLite::SQLite3 INCLUDE ${ZK_WEB_DEPS}/sqlite/include LINK ${ZK_WEB_DEPS}/sqlite/lib/libsqlite3.a)
# Shaping and right-to-left order, as on the desktop.
zk_web_lib(PkgConfig::HARFBUZZ INCLUDE ${ZK_WEB_DEPS}/harfbuzz/include/harfbuzz LINK ${ZK_WEB_DEPS}/harfbuzz/lib/libharfbuzz.a)
zk_web_lib(PkgConfig::FRIBIDI INCLUDE ${ZK_WEB_DEPS}/fribidi/include/fribidi LINK ${ZK_WEB_DEPS}/fribidi/lib/libfribidi.a
  DEFINE FRIBIDI_LIB_STATIC)
# Emscripten's own OpenAL (on Web Audio); its headers sit in AL/.
zk_web_lib(OpenAL::OpenAL INCLUDE ${EMSCRIPTEN_SYSROOT}/include/AL DEFINE AL_APIENTRY= ALC_APIENTRY= LINK -lopenal)
# GL is WebGL 2 through GLES 3.0 (platform/web/shim/epoxy/gl.h).
zk_web_lib(PkgConfig::EPOXY LINK -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2 -sFULL_ES3)
# The canvas stands in for SDL's window.
zk_web_lib(SDL2::SDL2)
zk_web_lib(Threads::Threads)
