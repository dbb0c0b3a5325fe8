#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, Bullet, SQLite, FreeType, SDL2_ttf, SDL2_mixer)
# for emscripten from Debian's own source packages, into one prefix:
#     <build-web>/deps/prefix/{include,lib}
# emscripten's ports would download from the internet, so they are not used. Each library is
# built once per build folder (a stamp in <build-web>/deps/<lib>.stamp); prefix/READY is written
# when all of them are in place. A missing piece is named in one line starting with "web:".
#
#     bash tools/web/build-deps.sh <build-web-folder>
set -euo pipefail

die() {
  echo "web: $*" >&2
  exit 1
}

[ $# -eq 1 ] || die "usage: bash tools/web/build-deps.sh <build-web-folder>"
mkdir -p "$1" || die "cannot make the build folder $1"
build_web=$(cd "$1" && pwd)
deps=$build_web/deps
src=$deps/src
work=$deps/build
prefix=$deps/prefix
apt_dir=$deps/apt
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# The libraries are plain static wasm objects: -O2, no pthreads (a page without cross-origin
# isolation has no shared memory), nothing shared.
web_cflags="-O2 -DNDEBUG"

# Every tool the run needs, checked before any work so a fresh machine learns all it lacks at once
# in the order it would meet them.
check_tools() {
  local web="tools/install-deps.sh web" desktop="tools/install-deps.sh"
  command -v emcc >/dev/null || die "emcc is not installed ($web)"
  command -v emcmake >/dev/null || die "emcmake is not installed ($web)"
  command -v emar >/dev/null || die "emar is not installed ($web)"
  command -v node >/dev/null || die "node is not installed ($web)"
  command -v cmake >/dev/null || die "cmake is not installed ($desktop)"
  command -v make >/dev/null || die "make is not installed ($desktop)"
  command -v cc >/dev/null || die "a host C compiler (cc) is not installed ($desktop)"
  command -v dpkg-source >/dev/null || die "dpkg-source is not installed (dpkg-dev; $web)"
  command -v tclsh >/dev/null || die "tclsh is not installed (tcl, for SQLite's amalgamation; $web)"
  [ -d /usr/share/nodejs/acorn ] || die "node-acorn is not installed ($web)"
  [ -f /usr/include/nlohmann/json.hpp ] || die "nlohmann/json.hpp is missing (nlohmann-json3-dev; $desktop)"
}

# ---- Debian's source packages ---------------------------------------------------------------

# The deb-src entries are derived at run time from the machine's own apt sources (same archive,
# suites, components and key), so no archive address is written into the project. Only entries
# that serve Debian itself are used: other vendors' repositories on the machine carry no source
# packages and would only make the update fail. An entry serves Debian when it is signed by
# Debian's archive key or, lacking Signed-By, when its suites are this release's.
derive_source_lists() {
  local parts codename
  eval "$(apt-config shell parts Dir::Etc::sourceparts/d)"
  parts=${parts:-/etc/apt/sources.list.d/}
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local out=$apt_dir/sources.list.d/debian-src.sources
  : >"$out"
  local file
  for file in "$parts"*.sources; do
    [ -f "$file" ] || continue
    awk -v codename="$codename" '
      BEGIN { RS = ""; ORS = "" }
      {
        body = ""; deb = 0; debian = 0; signed = 0; release = 1; enabled = 1
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) { deb = (line " " ~ /[ \t]deb[ \t]/); continue }
          if (line ~ /^Enabled:[ \t]*no/) enabled = 0
          if (line ~ /^Signed-By:/) { signed = 1; if (line ~ /debian-archive-keyring/) debian = 1 }
          if (line ~ /^Suites:/) {
            m = split(substr(line, 8), suites, /[ \t]+/)
            for (j = 1; j <= m; j++)
              if (suites[j] != "" && (codename == "" || index(suites[j], codename) != 1)) release = 0
          }
          body = body line "\n"
        }
        if (deb && enabled && (debian || (!signed && release)))
          print "Types: deb-src\n" body "\n"
      }' "$file" >>"$out"
  done
  [ -s "$out" ] || die "no deb-src entry could be derived from $parts (no Debian entry in its *.sources files)"
}

apt_options() {
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    -o Acquire::Retries=3 -o APT::Get::List-Cleanup=false)
  # As root apt downloads as its _apt user, which may not write into the build folder; apt then
  # warns and downloads as root anyway, so ask for that at once and keep the run quiet.
  [ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
  return 0
}

# The source lists live in the build folder and are fetched once, so the machine's own apt state
# is never changed.
update_source_lists() {
  [ -n "${source_lists_ready:-}" ] && return 0
  derive_source_lists
  apt_options
  local log=$apt_dir/update.log
  if ! apt-get "${apt_opts[@]}" -qq update >"$log" 2>&1; then
    ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1 ||
      die "apt-get update of the derived deb-src entries failed (see $log)"
  fi
  ls "$apt_dir"/lists/*Sources* >/dev/null 2>&1 ||
    die "the derived deb-src entries gave no source index (see $log)"
  source_lists_ready=1
}

# Fetches and unpacks (with Debian's patches) one source package into $src/<package>, once.
fetch_source() {
  local package=$1
  [ -f "$src/$package.fetched" ] && return 0
  update_source_lists
  local tmp=$src/.fetch-$package
  rm -rf "$tmp" "${src:?}/$package"
  mkdir -p "$tmp"
  (cd "$tmp" && apt-get "${apt_opts[@]}" -q source "$package" >"$deps/fetch-$package.log" 2>&1) ||
    die "apt-get source $package failed (see $deps/fetch-$package.log)"
  local unpacked
  unpacked=$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || die "apt-get source $package unpacked nothing (see $deps/fetch-$package.log)"
  mv "$unpacked" "$src/$package"
  basename "$unpacked" >"$src/$package.fetched"
  rm -rf "$tmp"
}

# ---- building and installing ----------------------------------------------------------------

cmake_generator() {
  if command -v ninja >/dev/null; then echo Ninja; else echo "Unix Makefiles"; fi
}

# Configures and builds a CMake project for emscripten, installing into the prefix; each library
# installs what it needs.
# $1 library, $2 source folder, then cache options; WEB_TARGETS limits what is built.
emcmake_build() {
  local lib=$1 source=$2
  shift 2
  local build=$work/$lib
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G "$(cmake_generator)" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$web_cflags" \
    -DCMAKE_CXX_FLAGS_RELEASE="$web_cflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$deps/$lib.log" 2>&1 ||
    die "configuring $lib for emscripten failed (see $deps/$lib.log)"
  local targets=()
  read -ra targets <<<"${WEB_TARGETS:-}"
  [ ${#targets[@]} -gt 0 ] && targets=(--target "${targets[@]}")
  cmake --build "$build" -j "$jobs" "${targets[@]}" >>"$deps/$lib.log" 2>&1 ||
    die "building $lib for emscripten failed (see $deps/$lib.log)"
}

# Runs one library's build unless its stamp says it is installed; the stamp is written only once
# the library is wholly in the prefix, so an interrupted build is simply done again.
build_once() {
  local lib=$1 package=$2 started
  [ -f "$deps/$lib.stamp" ] && return 0
  started=$(date +%s)
  "build_$lib"
  date -u +%FT%TZ >"$deps/$lib.stamp"
  echo "web: $lib installed ($(cat "$src/$package.fetched"), $(($(date +%s) - started)) s)"
}

# Fails when SDL's generated configuration lacks a piece the game relies on.
require_sdl_feature() {
  grep -q "^#define $1 1" "$prefix/include/SDL2/SDL_config.h" ||
    die "SDL2 was configured without $1 (see $deps/sdl2.log)"
}

# SDL2 with its emscripten video (WebGL through EGL, GLES 2/3), audio, joystick and touch events;
# timers run on emscripten's own timeouts, since no threads exist.
build_sdl2() {
  emcmake_build sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  cmake --install "$work/sdl2" >>"$deps/sdl2.log" 2>&1 || die "installing SDL2 failed (see $deps/sdl2.log)"
  local feature
  for feature in SDL_VIDEO_DRIVER_EMSCRIPTEN SDL_VIDEO_OPENGL_ES2 SDL_VIDEO_OPENGL_EGL \
    SDL_AUDIO_DRIVER_EMSCRIPTEN SDL_TIMER_UNIX SDL_JOYSTICK_EMSCRIPTEN; do
    require_sdl_feature "$feature"
  done
}

# Bullet's three libraries the physics layer links, in single precision as on the desktop (Debian's
# libbullet-dev is single precision too). Its headers keep their source layout under bullet/.
build_bullet() {
  WEB_TARGETS="BulletDynamics BulletCollision LinearMath" emcmake_build bullet "$src/bullet" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  rm -rf "$prefix/include/bullet"
  mkdir -p "$prefix/include/bullet" "$prefix/lib"
  (cd "$src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  local name
  for name in BulletDynamics BulletCollision LinearMath; do
    cp "$work/bullet/src/$name/lib$name.a" "$prefix/lib/" ||
      die "Bullet's build made no lib$name.a (see $deps/bullet.log)"
  done
}

# SQLite's source package is its full tree: its amalgamation (one sqlite3.c) is generated with the
# host compiler and tclsh, then compiled for emscripten. One thread (no mutexes), no extensions to
# load (a page has no shared libraries).
build_sqlite() {
  local build=$work/sqlite
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && env -u CC -u CFLAGS "$src/sqlite3/configure" --disable-tcl --disable-readline \
    >"$deps/sqlite.log" 2>&1 && make -j "$jobs" sqlite3.c >>"$deps/sqlite.log" 2>&1) ||
    die "generating SQLite's amalgamation failed (see $deps/sqlite.log)"
  # shellcheck disable=SC2086 # the flags are words
  emcc $web_cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o" >>"$deps/sqlite.log" 2>&1 ||
    die "compiling SQLite for emscripten failed (see $deps/sqlite.log)"
  mkdir -p "$prefix/include" "$prefix/lib"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

# FreeType for SDL2_ttf, alone: the game's font needs none of its optional codecs, and harfbuzz
# is not used.
build_freetype() {
  emcmake_build freetype "$src/freetype" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --install "$work/freetype" >>"$deps/freetype.log" 2>&1 ||
    die "installing FreeType failed (see $deps/freetype.log)"
}

# Compiles a handful of C sources against the prefix's SDL2 into one static library.
# $1 library, $2 archive name, $3 source folder, then the sources and flags after "--".
emcc_archive() {
  local lib=$1 archive=$2 dir=$3
  shift 3
  local sources=() flags=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do sources+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  flags=("$@")
  local build=$work/$lib object objects=()
  rm -rf "$build"
  mkdir -p "$build"
  local source
  for source in "${sources[@]}"; do
    object=$build/$(echo "$source" | tr / _).o
    # shellcheck disable=SC2086 # the flags are words
    emcc $web_cflags -I"$prefix/include" -I"$prefix/include/SDL2" "${flags[@]}" \
      -c "$dir/$source" -o "$object" >>"$deps/$lib.log" 2>&1 &
    objects+=("$object")
    # A few compiles at a time: the sources are small and each emcc is a Python process.
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  done
  wait
  for object in "${objects[@]}"; do
    [ -f "$object" ] || die "compiling $lib for emscripten failed (see $deps/$lib.log)"
  done
  mkdir -p "$prefix/lib"
  rm -f "$prefix/lib/$archive"
  emar rcs "$prefix/lib/$archive" "${objects[@]}"
}

# SDL2_ttf's one source, against FreeType (no harfbuzz: the game's texts need no shaping).
build_sdl2_ttf() {
  : >"$deps/sdl2_ttf.log"
  emcc_archive sdl2_ttf libSDL2_ttf.a "$src/libsdl2-ttf" SDL_ttf.c -- \
    -I"$prefix/include/freetype2" -DTTF_USE_HARFBUZZ=0
  cp "$src/libsdl2-ttf/SDL_ttf.h" "$prefix/include/SDL2/"
}

# SDL2_mixer's core with the WAV loader (WAV, AIFF and VOC chunks) only: the game synthesises its
# sounds, so no music codec is built. mp3utils reads the ID3 tags a WAV file may carry.
build_sdl2_mixer() {
  : >"$deps/sdl2_mixer.log"
  local dir=$src/libsdl2-mixer
  emcc_archive sdl2_mixer libSDL2_mixer.a "$dir" \
    src/mixer.c src/music.c src/utils.c src/effect_position.c src/effect_stereoreverse.c \
    src/effects_internal.c src/codecs/load_aiff.c src/codecs/load_voc.c src/codecs/music_wav.c \
    src/codecs/mp3utils.c \
    -- -I"$dir/include" -I"$dir/src" -I"$dir/src/codecs" -DMUSIC_WAV
  cp "$dir/include/SDL_mixer.h" "$prefix/include/SDL2/"
}

# nlohmann/json is header-only: the host's copy serves the web build as it is.
install_nlohmann() {
  mkdir -p "$prefix/include"
  rm -rf "$prefix/include/nlohmann"
  cp -a /usr/include/nlohmann "$prefix/include/"
}

main() {
  check_tools
  # shellcheck source=tools/web/emscripten-env.sh
  . "$(dirname "$0")/emscripten-env.sh"
  mkdir -p "$src" "$work" "$prefix"
  local started package
  started=$(date +%s)
  for package in libsdl2 bullet sqlite3 freetype libsdl2-ttf libsdl2-mixer; do
    fetch_source "$package"
  done
  # SDL2's configuration runs some two hundred compiler checks one at a time, most of its build
  # time; the libraries that need nothing of SDL build meanwhile. SDL2_ttf and SDL2_mixer compile
  # against SDL2's headers, so they wait for it.
  build_once sdl2 libsdl2 &
  local sdl2_build=$!
  build_once bullet bullet
  build_once sqlite sqlite3
  build_once freetype freetype
  wait "$sdl2_build" || exit 1
  build_once sdl2_ttf libsdl2-ttf
  build_once sdl2_mixer libsdl2-mixer
  install_nlohmann
  date -u +%FT%TZ >"$prefix/READY"
  echo "web: libraries ready in $prefix ($(($(date +%s) - started)) s)"
}

main
