#!/usr/bin/env bash
# Builds the WebAssembly build of the game (build/web) on a fresh machine:
# installs Debian's Emscripten and the tools it needs, fetches the Debian
# sources of the libraries the game links, builds them for wasm into a cache
# outside the build folder, then configures and builds the `web` preset.
#
#   scripts/web-build.sh [-j N] [--libs-only]     (default: 3 jobs)
#
# The cache is $GLZ_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/glazely-web):
# src/ holds the unpacked sources, sysroot/ the built libraries, one stamp per
# library; a second run only builds the game. Delete the folder to start over.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

JOBS=3
LIBS_ONLY=0
while [ $# -gt 0 ]; do
  case "$1" in
    -j) JOBS="$2"; shift 2 ;;
    -j*) JOBS="${1#-j}"; shift ;;
    --libs-only) LIBS_ONLY=1; shift ;;
    *) echo "web-build: unknown argument $1" >&2; exit 2 ;;
  esac
done

CACHE=${GLZ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glazely-web}
SRC=$CACHE/src
SYSROOT=$CACHE/sysroot
LIBBUILD=$CACHE/build
mkdir -p "$SRC" "$SYSROOT/include" "$SYSROOT/lib" "$LIBBUILD"
export GLZ_WEB_SYSROOT=$SYSROOT
# Debian's Emscripten runs its JavaScript tools with Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
start=$(date +%s)

# --- packages ------------------------------------------------------------
# The native build comes first: it generates the assets that the web build
# packs (meshes, pictures, sounds, fonts) and it is the desktop's own check.
./scripts/deps.sh
# (chromium: the browser tests of tests/web; node and npm for them and for
# Emscripten's tools, from Debian unless a node is installed already.)
WEB_PACKAGES=(emscripten dpkg-dev tcl chromium)
command -v node >/dev/null || WEB_PACKAGES+=(nodejs)
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
missing=()
for p in "${WEB_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-build: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# --- library sources (Debian's, by source package name) -------------------
SOURCES=(zlib libpng1.6 pugixml fmtlib spdlog sqlite3 freetype fribidi libjpeg-turbo libzip
         libsdl2 libsdl2-mixer util-linux openssl imgui)
need_sources=()
for s in "${SOURCES[@]}"; do
  if ! ls -d "$SRC/$s"-[0-9]* >/dev/null 2>&1; then need_sources+=("$s"); fi
done
if [ ${#need_sources[@]} -gt 0 ]; then
  list=/etc/apt/sources.list.d/glazely-web-src.sources
  if ! grep -rqs "^Types:.*deb-src\|^deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "web-build: adding Debian's source archive to apt ($list)"
    suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    $SUDO tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $SUDO apt-get update -qq
  fi
  echo "web-build: fetching sources: ${need_sources[*]}"
  (cd "$SRC" && apt-get source -qq "${need_sources[@]}" >/dev/null 2>"$SRC/apt-source.log") || {
    cat "$SRC/apt-source.log" >&2; exit 1; }
fi
srcdir() { ls -d "$SRC/$1"-[0-9]* | head -n 1; }
# write_pc NAME VERSION LIBS CFLAGS: a pkg-config file for a library built by hand.
write_pc() {
  mkdir -p "$SYSROOT/lib/pkgconfig"
  cat >"$SYSROOT/lib/pkgconfig/$1.pc" <<EOF
prefix=$SYSROOT
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for wasm
Version: $2
Libs: -L\${libdir} $3
Cflags: $4
EOF
}

# --- libraries for wasm --------------------------------------------------
CM=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$SYSROOT"
    -DCMAKE_PREFIX_PATH="$SYSROOT" -DCMAKE_FIND_ROOT_PATH="$SYSROOT"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2"
    # Configure checks that run a program (type sizes) run it in node. This
    # Emscripten's code loads its wasm with fetch when there is one, which
    # today's node has but cannot use on a file; emcmake's own node flag is
    # refused by today's node.
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch")

# cmake_lib NAME SOURCE_DIR [cmake options...]: build and install once.
cmake_lib() {
  local name=$1 dir=$2; shift 2
  local stamp=$SYSROOT/.stamp-$name-$(basename "$dir")
  [ -f "$stamp" ] && return 0
  echo "web-build: building $name ($(basename "$dir"))"
  rm -rf "$LIBBUILD/$name"
  emcmake cmake -S "$dir" -B "$LIBBUILD/$name" "${CM[@]}" "$@" >"$LIBBUILD/$name.log" 2>&1 &&
    cmake --build "$LIBBUILD/$name" -j "$JOBS" >>"$LIBBUILD/$name.log" 2>&1 &&
    cmake --install "$LIBBUILD/$name" >>"$LIBBUILD/$name.log" 2>&1 || {
      tail -n 40 "$LIBBUILD/$name.log" >&2; echo "web-build: $name failed (log $LIBBUILD/$name.log)" >&2; exit 1; }
  touch "$stamp"
}

# zlib: Debian's tarball lacks files its CMake wants; its C files compile as they are.
zlib_dir=$(srcdir zlib)
if [ ! -f "$SYSROOT/.stamp-zlib-$(basename "$zlib_dir")" ]; then
  echo "web-build: building zlib ($(basename "$zlib_dir"))"
  b=$LIBBUILD/zlib; rm -rf "$b"; mkdir -p "$b"
  [ -f "$zlib_dir/zconf.h" ] || cp "$zlib_dir/zconf.h.included" "$zlib_dir/zconf.h"
  objs=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
           uncompr zutil; do
    emcc -O2 -c "$zlib_dir/$c.c" -o "$b/$c.o" -DHAVE_UNISTD_H -DHAVE_STDARG_H
    objs+=("$b/$c.o")
  done
  emar rcs "$SYSROOT/lib/libz.a" "${objs[@]}"
  cp "$zlib_dir/zlib.h" "$zlib_dir/zconf.h" "$SYSROOT/include/"
  write_pc zlib "$(basename "$zlib_dir" | sed 's/^zlib-//; s/\.dfsg.*//')" "-lz" "-I\${includedir}"
  touch "$SYSROOT/.stamp-zlib-$(basename "$zlib_dir")"
fi
ZLIB=(-DZLIB_LIBRARY="$SYSROOT/lib/libz.a" -DZLIB_INCLUDE_DIR="$SYSROOT/include")
cmake_lib libpng "$(srcdir libpng1.6)" "${ZLIB[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_BUILD_ZLIB=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
cmake_lib pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
cmake_lib fmt "$(srcdir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib spdlog "$(srcdir spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_TESTS=OFF \
  -DSPDLOG_BUILD_BENCH=OFF -Dfmt_DIR="$SYSROOT/lib/cmake/fmt"
cmake_lib freetype "$(srcdir freetype)" "${ZLIB[@]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
cmake_lib libjpeg-turbo "$(srcdir libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON \
  -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$SYSROOT/lib"
cmake_lib libzip "$(srcdir libzip)" "${ZLIB[@]}" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
  -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
  -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# WAV for the sounds and Ogg Vorbis for the music, through the stb_vorbis
# decoder that SDL2_mixer carries in its own source (no other library). The
# name carries the formats, so a cache built before the music was Ogg builds
# this one library again and nothing else.
cmake_lib sdl2-mixer-wav-ogg "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
  -DBUILD_SHARED_LIBS=OFF -DSDL2_DIR="$SYSROOT/lib/cmake/SDL2"
# Its CMake writes no pkg-config file for a static wasm build.
[ -f "$SYSROOT/lib/pkgconfig/SDL2_mixer.pc" ] ||
  write_pc SDL2_mixer "$(basename "$(srcdir libsdl2-mixer)" | sed 's/^libsdl2-mixer-//; s/+.*//')" "-lSDL2_mixer" \
    "-I\${includedir}/SDL2"

# SQLite: the amalgamation is made from Debian's full source tree (needs tclsh).
sqlite_dir=$(srcdir sqlite3)
if [ ! -f "$SYSROOT/.stamp-sqlite3-$(basename "$sqlite_dir")" ]; then
  echo "web-build: building sqlite3 ($(basename "$sqlite_dir"))"
  b=$LIBBUILD/sqlite3; rm -rf "$b"; mkdir -p "$b"
  (cd "$b" && "$sqlite_dir/configure" --disable-tcl >/dev/null 2>&1 && make sqlite3.c >sqlite3.log 2>&1) || {
    tail -n 20 "$b/sqlite3.log" >&2; exit 1; }
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$SYSROOT/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$SYSROOT/include/"
  touch "$SYSROOT/.stamp-sqlite3-$(basename "$sqlite_dir")"
fi

# FriBidi: its tarball carries the generated tables, so the library's C files
# compile as they are.
fribidi_dir=$(srcdir fribidi)
if [ ! -f "$SYSROOT/.stamp-fribidi-$(basename "$fribidi_dir")" ]; then
  echo "web-build: building fribidi ($(basename "$fribidi_dir"))"
  b=$LIBBUILD/fribidi; rm -rf "$b"; mkdir -p "$b/fribidi"
  version=$(basename "$fribidi_dir" | sed 's/^fribidi-//')
  sed -e "s/@FRIBIDI_VERSION@/$version/" -e "s/@FRIBIDI_MAJOR_VERSION@/${version%%.*}/" \
      -e "s/@FRIBIDI_MINOR_VERSION@/$(echo "$version" | cut -d. -f2)/" \
      -e "s/@FRIBIDI_MICRO_VERSION@/$(echo "$version" | cut -d. -f3)/" \
      -e "s/@FRIBIDI_INTERFACE_VERSION@/4/" -e "s/@FRIBIDI_INTERFACE_VERSION_STRING@/4/" \
      -e "s/@SIZEOF_INT@/4/" -e "s/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@//" -e "s/@PACKAGE@/fribidi/" \
      -e "s/@PACKAGE_NAME@/GNU FriBidi/" -e "s/@PACKAGE_BUGREPORT@//" -e "s/@configure_input@//" \
      "$fribidi_dir/lib/fribidi-config.h.in" >"$b/fribidi/fribidi-config.h"
  objs=()
  for c in "$fribidi_dir"/lib/*.c; do
    o=$b/$(basename "$c" .c).o
    emcc -O2 -c "$c" -o "$o" -I"$b/fribidi" -I"$fribidi_dir/lib" -DHAVE_STRINGIZE -DHAVE_STDLIB_H -DHAVE_STRING_H \
      -DHAVE_MEMORY_H -DHAVE_STRINGS_H -DFRIBIDI_LIB_STATIC -DFRIBIDI_BUILD
    objs+=("$o")
  done
  emar rcs "$SYSROOT/lib/libfribidi.a" "${objs[@]}"
  mkdir -p "$SYSROOT/include/fribidi"
  cp "$fribidi_dir"/lib/fribidi*.h "$b/fribidi/fribidi-config.h" "$SYSROOT/include/fribidi/"
  write_pc fribidi "$version" "-lfribidi" "-I\${includedir}/fribidi -DFRIBIDI_LIB_STATIC"
  touch "$SYSROOT/.stamp-fribidi-$(basename "$fribidi_dir")"
fi

# libuuid from util-linux: only its C files, with the few settings they ask for.
ul_dir=$(srcdir util-linux)
if [ ! -f "$SYSROOT/.stamp-uuid-$(basename "$ul_dir")" ]; then
  echo "web-build: building libuuid ($(basename "$ul_dir"))"
  b=$LIBBUILD/uuid; rm -rf "$b"; mkdir -p "$b"
  cat >"$b/config.h" <<'EOF'
#define HAVE_UNISTD_H 1
#define HAVE_STDLIB_H 1
#define HAVE_SYS_TIME_H 1
#define HAVE_SYS_FILE_H 1
#define HAVE_SYS_IOCTL_H 1
#define HAVE_SYS_SOCKET_H 1
#define HAVE_NETINET_IN_H 1
#define HAVE_ERR_H 1
#define HAVE_NANOSLEEP 1
#define HAVE_JRAND48 1
#define HAVE_PROGRAM_INVOCATION_SHORT_NAME 1
#define PACKAGE_STRING "util-linux"
#define _PATH_LOCALSTATEDIR "/var"
#define _PATH_RUNSTATEDIR "/run"
EOF
  objs=()
  for c in clear compare copy gen_uuid isnull pack parse unpack unparse uuid_time predefined; do
    [ -f "$ul_dir/libuuid/src/$c.c" ] || continue
    emcc -O2 -c "$ul_dir/libuuid/src/$c.c" -o "$b/$c.o" -include "$b/config.h" -I"$ul_dir/include" \
      -I"$ul_dir/libuuid/src" -D_GNU_SOURCE -Wno-implicit-function-declaration
    objs+=("$b/$c.o")
  done
  for c in randutils md5 sha1; do
    emcc -O2 -c "$ul_dir/lib/$c.c" -o "$b/lib_$c.o" -include "$b/config.h" -I"$ul_dir/include" -D_GNU_SOURCE
    objs+=("$b/lib_$c.o")
  done
  emar rcs "$SYSROOT/lib/libuuid.a" "${objs[@]}"
  mkdir -p "$SYSROOT/include/uuid"
  cp "$ul_dir/libuuid/src/uuid.h" "$SYSROOT/include/uuid/"
  write_pc uuid "$(basename "$ul_dir" | sed 's/^util-linux-//')" "-luuid" "-I\${includedir} -I\${includedir}/uuid"
  touch "$SYSROOT/.stamp-uuid-$(basename "$ul_dir")"
fi

# OpenSSL: only libcrypto (the upload's digest), without assembly or threads.
ssl_dir=$(srcdir openssl)
if [ ! -f "$SYSROOT/.stamp-openssl-$(basename "$ssl_dir")" ]; then
  echo "web-build: building openssl's libcrypto ($(basename "$ssl_dir"))"
  b=$LIBBUILD/openssl; rm -rf "$b"; mkdir -p "$b"
  (cd "$b" && CC=emcc AR=emar RANLIB=emranlib CROSS_COMPILE= "$ssl_dir/Configure" linux-generic32 no-asm no-threads no-shared no-dso no-engine \
      no-sock no-afalgeng no-tests no-ui-console --prefix="$SYSROOT" --libdir=lib >"$b/openssl.log" 2>&1 &&
    make -j "$JOBS" build_generated >>"$b/openssl.log" 2>&1 &&
    make -j "$JOBS" libcrypto.a >>"$b/openssl.log" 2>&1) || {
      tail -n 30 "$b/openssl.log" >&2; echo "web-build: openssl failed (log $b/openssl.log)" >&2; exit 1; }
  cp "$b/libcrypto.a" "$SYSROOT/lib/"
  mkdir -p "$SYSROOT/include/openssl"
  cp "$ssl_dir"/include/openssl/*.h "$b"/include/openssl/*.h "$SYSROOT/include/openssl/"
  touch "$SYSROOT/.stamp-openssl-$(basename "$ssl_dir")"
fi

# Dear ImGui (the developer console) with its OpenGL 3 back end on WebGL2.
imgui_dir=$(srcdir imgui)
if [ ! -f "$SYSROOT/.stamp-imgui-$(basename "$imgui_dir")" ]; then
  echo "web-build: building imgui ($(basename "$imgui_dir"))"
  b=$LIBBUILD/imgui; rm -rf "$b"; mkdir -p "$b"
  objs=()
  for c in imgui imgui_draw imgui_tables imgui_widgets imgui_demo backends/imgui_impl_opengl3; do
    o=$b/$(basename "$c").o
    em++ -O2 -std=c++17 -c "$imgui_dir/$c.cpp" -o "$o" -I"$imgui_dir" -DIMGUI_IMPL_OPENGL_ES3
    objs+=("$o")
  done
  emar rcs "$SYSROOT/lib/libimgui.a" "${objs[@]}"
  mkdir -p "$SYSROOT/include/imgui/backends"
  cp "$imgui_dir"/*.h "$SYSROOT/include/imgui/"
  cp "$imgui_dir"/backends/imgui_impl_opengl3*.h "$SYSROOT/include/imgui/backends/"
  write_pc imgui "$(basename "$imgui_dir" | sed 's/^imgui-//; s/+.*//')" "-limgui" "-I\${includedir}/imgui"
  touch "$SYSROOT/.stamp-imgui-$(basename "$imgui_dir")"
fi

# Header-only libraries come from the system's packages, copied so that the
# wasm compiler sees them without the host's other headers.
for h in glm nlohmann stb tiny_gltf.h; do
  [ -e "$SYSROOT/include/$h" ] || cp -r "/usr/include/$h" "$SYSROOT/include/"
done
# ... with a package file each, so find_package finds them as on the desktop.
for pkg in "nlohmann_json nlohmann_json::nlohmann_json" "glm glm::glm"; do
  set -- $pkg
  mkdir -p "$SYSROOT/lib/cmake/$1"
  cat >"$SYSROOT/lib/cmake/$1/$1Config.cmake" <<EOF
if(NOT TARGET $2)
  add_library($2 INTERFACE IMPORTED)
  set_target_properties($2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$SYSROOT/include")
endif()
EOF
done
libs_done=$(date +%s)
echo "web-build: libraries ready in $((libs_done - start)) s ($SYSROOT)"
[ "$LIBS_ONLY" = 1 ] && exit 0

# --- the game -----------------------------------------------------------
# The assets come from the native build (its asset generator and order photos).
if [ ! -f build/release/tools/assetgen/glz_assets.stamp ] || [ "${GLZ_WEB_NATIVE_ASSETS:-1}" = 1 ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$JOBS" --target glz_assets glz_fonts glz_mail_photos
fi
emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "$JOBS"
end=$(date +%s)
echo "web-build: done in $((end - start)) s (libraries $((libs_done - start)) s); output in build/web/site"
