# Sourced by scripts/web and bench/run: what the web build needs.
#   webPackages      Debian packages: emscripten, chromium, npm, tcl (SQLite's generator)
#   webDependencies  Bullet, SQLite, HarfBuzz, FriBiDi and stb built for WebAssembly once, into
#                    ~/.cache/zarnok-web/emscripten-VERSION/, keyed by the
#                    sources' versions; exports ZK_WEB_DEPS
#   webTestTools     playwright-core from npm, in the same cache (no browser
#                    download: it drives the system's chromium)

zkCache="${XDG_CACHE_HOME:-$HOME/.cache}/zarnok-web"
zkSudo=""
[ "$(id -u)" -ne 0 ] && zkSudo="sudo"

webPackages() {
  local want=(emscripten chromium npm tcl dpkg-dev xz-utils python3) missing=()
  for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # npm may come with a nodejs of another origin; the command is what counts.
  if command -v npm >/dev/null; then missing=("${missing[@]/npm}"); fi
  missing=($(printf '%s\n' "${missing[@]}" | grep . || true))
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $zkSudo apt-get install -y -qq "${missing[@]}" ||
    { $zkSudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $zkSudo apt-get install -y -qq "${missing[@]}"; }
}

# Debian's source packages: the machine's own apt source entry, copied with
# the type deb-src (so no archive is named here).
enableDebSources() {
  grep -rqs "^Types:.*deb-src\|^deb-src " /etc/apt/sources.list /etc/apt/sources.list.d/ && return 0
  local from=/etc/apt/sources.list.d/debian.sources
  if [ -f "$from" ]; then
    sed 's/^Types: .*/Types: deb-src/' "$from" | $zkSudo tee /etc/apt/sources.list.d/zarnok-deb-src.sources >/dev/null
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $zkSudo tee /etc/apt/sources.list.d/zarnok-deb-src.list >/dev/null
  fi
  $zkSudo apt-get update -qq
}

# Unpacks Debian's source of package $1 (patched) into $2.
debSource() {
  local pkg="$1" into="$2" tmp
  enableDebSources
  tmp="$(mktemp -d)"
  (cd "$tmp" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1 &&
     dpkg-source --no-check -x ./*.dsc src >/dev/null)
  rm -rf "$into" && mv "$tmp/src" "$into" && rm -rf "$tmp"
}

debVersion() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || apt-cache show "$1" | sed -n 's/^Version: //p' | head -1; }

buildBullet() {
  local out="$1"; local src="$out/src"
  debSource bullet "$src"
  mkdir -p "$out/include/bullet" "$out/lib"
  (cd "$src/src" && find LinearMath BulletCollision BulletDynamics -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;
   cp btBulletCollisionCommon.h btBulletDynamicsCommon.h "$out/include/bullet/")
  # The three unity files hold every source of the three libraries the game uses.
  printf '%s\n' btLinearMathAll btBulletCollisionAll btBulletDynamicsAll |
    xargs -P 3 -I{} em++ -O2 -DNDEBUG -Wno-macro-redefined -I"$src/src" -c "$src/src/{}.cpp" -o "$out/lib/{}.o"
  emar rcs "$out/lib/libbullet.a" "$out"/lib/*.o && rm -f "$out"/lib/*.o
  rm -rf "$src"
}

buildSqlite() {
  local out="$1"; local src="$out/src"
  debSource sqlite3 "$src"
  (cd "$src" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
  mkdir -p "$out/include" "$out/lib"
  cp "$src/sqlite3.h" "$out/include/"
  # One thread, no extensions; no WAL, so the file is whole after every commit
  # and the IndexedDB copy of it is too.
  emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -c "$src/sqlite3.c" -o "$out/lib/sqlite3.o"
  emar rcs "$out/lib/libsqlite3.a" "$out/lib/sqlite3.o" && rm -f "$out/lib/sqlite3.o"
  rm -rf "$src"
}

# HarfBuzz from its one-file build (src/harfbuzz.cc): only its own OpenType
# shaper, no glib, ICU, FreeType or cairo (none is defined, so none is built),
# and its smallest set (HB_MINI: no AAT, colour, variations or drawing; the
# game's fonts are static TrueType with OpenType tables), kept small for the
# first download.
buildHarfbuzz() {
  local out="$1"; local src="$out/src"
  debSource harfbuzz "$src"
  mkdir -p "$out/include/harfbuzz" "$out/lib"
  cp "$src"/src/hb.h "$src"/src/hb-*.h "$out/include/harfbuzz/"
  em++ -Os -DNDEBUG -DHB_MINI -DHB_NO_MT -fno-exceptions -fno-rtti -w -c "$src/src/harfbuzz.cc" -o "$out/lib/harfbuzz.o"
  emar rcs "$out/lib/libharfbuzz.a" "$out/lib/harfbuzz.o" && rm -f "$out/lib/harfbuzz.o"
  rm -rf "$src"
}

# FriBiDi's library: its Unicode tables come generated in the source, so only
# its small configuration header is written here.
buildFribidi() {
  local out="$1"; local src="$out/src" version
  debSource fribidi "$src"
  version="$(sed -n "s/^project(.*version: *'\([0-9.]*\)'.*/\1/p" "$src/meson.build" | head -1)"
  mkdir -p "$out/include/fribidi" "$out/lib"
  sed -e "s/@PACKAGE@/fribidi/; s/@PACKAGE_NAME@/GNU FriBidi/; s/@PACKAGE_BUGREPORT@//" \
      -e "s/@FRIBIDI_VERSION@/$version/; s/@FRIBIDI_MAJOR_VERSION@/${version%%.*}/" \
      -e "s/@FRIBIDI_MINOR_VERSION@/$(echo "$version" | cut -d. -f2)/; s/@FRIBIDI_MICRO_VERSION@/${version##*.}/" \
      -e "s/@FRIBIDI_INTERFACE_VERSION@/4/g; s/@SIZEOF_INT@/4/; s/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@//" \
      "$src/lib/fribidi-config.h.in" > "$src/lib/fribidi-config.h"
  local objs=()
  for c in "$src"/lib/fribidi*.c; do
    emcc -O2 -DNDEBUG -DHAVE_STRING_H -DHAVE_STDLIB_H -DHAVE_STRINGIZE -DFRIBIDI_LIB_STATIC \
      -I"$src/lib" -w -c "$c" -o "$out/lib/$(basename "$c" .c).o"
    objs+=("$out/lib/$(basename "$c" .c).o")
  done
  emar rcs "$out/lib/libfribidi.a" "${objs[@]}" && rm -f "${objs[@]}"
  cp "$src"/lib/fribidi*.h "$out/include/fribidi/"
  rm -rf "$src"
}

# The header-only libraries come from the machine's own -dev packages; stb's
# implementations are compiled once (the desktop links Debian's libstb).
buildHeaders() {
  local out="$1"
  mkdir -p "$out/include/stb" "$out/lib"
  cp -r /usr/include/glm /usr/include/spdlog /usr/include/fmt "$out/include/"
  cp /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h /usr/include/stb/stb_vorbis.h "$out/include/stb/"
  printf '%s\n' '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb_truetype.h>' \
    '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' '#include <stb_vorbis.h>' > "$out/stb.c"
  emcc -O2 -DNDEBUG -I"$out/include/stb" -w -c "$out/stb.c" -o "$out/lib/stb.o"
  emar rcs "$out/lib/libstb.a" "$out/lib/stb.o" && rm -f "$out/lib/stb.o" "$out/stb.c"
}

# Runs build function $1 into $2 unless $2 was made whole before.
cached() {
  local fn="$1" dir="$2"
  [ -f "$dir/.done" ] && return 0
  echo "Building $(basename "$dir") for the web (once, into $dir)"
  rm -rf "$dir" && mkdir -p "$dir"
  "$fn" "$dir"
  touch "$dir/.done"
}

webDependencies() {
  export NODE_PATH=/usr/share/nodejs
  local em base
  em="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
  base="$zkCache/emscripten-$em"
  local bullet="$base/bullet-$(debVersion libbullet-dev)" sqlite="$base/sqlite-$(debVersion libsqlite3-dev)"
  local headers="$base/headers-glm$(debVersion libglm-dev)-spdlog$(debVersion libspdlog-dev)-stb$(debVersion libstb-dev)"
  cached buildBullet "$bullet"
  cached buildSqlite "$sqlite"
  cached buildHeaders "$headers"
  local harfbuzz="$base/harfbuzz-$(debVersion libharfbuzz-dev)-mini" fribidi="$base/fribidi-$(debVersion libfribidi-dev)"
  cached buildHarfbuzz "$harfbuzz"
  cached buildFribidi "$fribidi"
  # One folder of links the web build reads everything from.
  ZK_WEB_DEPS="$base/current"
  rm -rf "$ZK_WEB_DEPS" && mkdir -p "$ZK_WEB_DEPS"
  ln -s "$bullet" "$ZK_WEB_DEPS/bullet"
  ln -s "$sqlite" "$ZK_WEB_DEPS/sqlite"
  ln -s "$headers" "$ZK_WEB_DEPS/headers"
  ln -s "$harfbuzz" "$ZK_WEB_DEPS/harfbuzz"
  ln -s "$fribidi" "$ZK_WEB_DEPS/fribidi"
  export ZK_WEB_DEPS
}

webTestTools() {
  # The newest that runs on Debian 12's node 18.
  local dir="$zkCache/node" version=1.56.1
  if [ ! -f "$dir/node_modules/playwright-core/package.json" ] ||
     ! grep -q "\"version\": \"$version\"" "$dir/node_modules/playwright-core/package.json"; then
    mkdir -p "$dir"
    (cd "$dir" && npm install --no-audit --no-fund --silent "playwright-core@$version" >/dev/null)
  fi
  export NODE_PATH="$dir/node_modules:/usr/share/nodejs"
  export ZK_CHROMIUM="${ZK_CHROMIUM:-/usr/bin/chromium}"
}
