#!/usr/bin/env bash
# Builds every library the web build links with Debian's emscripten (3.1.6, whose cache is frozen: no
# ports), from Debian's own source packages, into a cache folder outside the tree:
#   ${TAROT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarot-web}/
#     prefix/          the install prefix (include/, lib/, lib/cmake/, lib/pkgconfig/) the web preset
#                      searches (cmake/web_libs.cmake)
#     prefix/.stamps/  one file per library: what it was built from (source package version, emcc,
#                      build steps, the stamps of the libraries it uses); a library whose stamp still
#                      matches is not rebuilt, so a second run returns in seconds
#     sources/         the source packages as downloaded (a rebuild downloads nothing)
#     logs/LIB.log     each library's whole build output
#     apt/             a private source list and its indexes: the system's apt set-up is left alone
# A library's build folder is removed once it is installed and kept after a failure.
# Single-threaded builds throughout (no -pthread): the page then needs no cross-origin isolation.
#
# usage: scripts/web_libs.sh             build what is missing or out of date
#        scripts/web_libs.sh --prefix    print the install prefix
#        scripts/web_libs.sh --is-built  exit 0 when every library is in the prefix (no version check,
#                                        no network), 1 otherwise
# environment: TAROT_WEB_CACHE (the cache folder), TAROT_WEB_JOBS (parallel compiles; 6 by default,
# as the machine is shared with other builds)
set -euo pipefail

cache=${TAROT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarot-web}
prefix=$cache/prefix
jobs=${TAROT_WEB_JOBS:-6}

# name  Debian source package  libraries it is built on
libraries=(
  "sdl2       libsdl2"  # first: the longest build
  "zlib       zlib"
  "libpng     libpng1.6      zlib"
  "freetype   freetype       zlib"
  "harfbuzz   harfbuzz       freetype"
  "sdl2_ttf   libsdl2-ttf    sdl2 freetype harfbuzz"
  "sdl2_mixer libsdl2-mixer  sdl2"
  "sqlite     sqlite3"
  "openssl    openssl"
  "libvpx     libvpx"
  "nlohmann_json nlohmann-json3"
)

case "${1:-}" in
  --prefix)
    echo "$prefix"
    exit 0
    ;;
  --is-built)
    for entry in "${libraries[@]}"; do
      [ -f "$prefix/.stamps/${entry%% *}" ] || exit 1
    done
    exit 0
    ;;
  "") ;;
  *)
    echo "usage: scripts/web_libs.sh [--prefix | --is-built]" >&2
    exit 2
    ;;
esac

say() { echo "web_libs: $*"; }
fail() { echo "web_libs: $*" >&2; exit 1; }

# [SECTION] build steps: each runs in the unpacked source as its current folder, output to the log.

# A CMake project, built and installed as static libraries into the prefix.
cmake_lib() {
  emcmake cmake -S . -B _build -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build _build -j "$jobs"
  cmake --install _build
}

build_zlib() {
  CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_libpng() {
  cmake_lib -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

build_sdl2() {
  cmake_lib -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

# FreeType on the cache's zlib (its own copy would clash with it in a link), without HarfBuzz
# (HarfBuzz is built on FreeType, not the other way) and without the other compressed and colour font
# formats: the app's fonts are plain TrueType.
build_freetype() {
  cmake_lib -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

# Single-threaded (HB_NO_MT): no mutexes, and no Threads::Threads in its CMake config.
build_harfbuzz() {
  cmake_lib -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
    -DCMAKE_CXX_FLAGS=-DHB_NO_MT
}

build_sdl2_ttf() {
  cmake_lib -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}

# The app's clips are WAV and Ogg Vorbis: SDL2_mixer plays them through SDL's Web Audio output,
# Vorbis decoded by the stb_vorbis it carries; every other format is left out.
build_sdl2_mixer() {
  cmake_lib -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

# The source package has no amalgamation: a native configure makes sqlite3.c (with tclsh), which emcc
# then compiles alone. No threads, no extension loading (a page cannot load shared libraries).
build_sqlite() {
  ./configure --disable-shared >/dev/null
  make sqlite3.c
  local version
  version=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' sqlite3.h)
  emcc -O2 -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

# libcrypto (and libssl, built with it) without assembly, threads, sockets or loadable modules. Not
# through emconfigure: its CROSS_COMPILE=em would be put before OpenSSL's CC=emcc.
build_openssl() {
  CC=emcc AR=emar RANLIB=emranlib ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-tests no-sock no-ui-console --prefix="$prefix" --libdir=lib
  make -j "$jobs" build_libs
  make install_dev
}

# The VP9 decoder only (the intro clip), in portable C.
build_libvpx() {
  emconfigure ./configure --target=generic-gnu --prefix="$prefix" --disable-examples --disable-tools \
    --disable-docs --disable-unit-tests --disable-vp8 --disable-vp9-encoder --disable-multithread
  emmake make -j "$jobs"
  emmake make install
  emranlib "$prefix/lib/libvpx.a"  # its make leaves the archive without an index
}

# Headers only: installed with its CMake config, so that the web build never reaches /usr/include.
build_nlohmann_json() {
  cmake_lib -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# [SECTION] source packages, through a private apt set-up

aptdir=$cache/apt
apt_private() {
  local tool=$1
  shift
  "$tool" -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$aptdir/sources" \
    -o Dir::State::Lists="$aptdir/lists" -o Dir::Cache="$aptdir/cache" -o APT::Sandbox::User=root "$@"
}

# The system's Debian entries, as deb-src; the indexes are refreshed once a day.
refresh_source_lists() {
  mkdir -p "$aptdir/sources" "$aptdir/lists/partial" "$aptdir/cache/archives/partial"
  local system=/etc/apt/sources.list.d/debian.sources
  if [ -f "$system" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$system" >"$aptdir/sources/debian.sources.new"
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$aptdir/sources/debian.list.new"
  else
    fail "no Debian source list found in /etc/apt (debian.sources or sources.list)"
  fi
  local changed=0 f
  for f in "$aptdir"/sources/*.new; do
    cmp -s "$f" "${f%.new}" || { mv "$f" "${f%.new}"; changed=1; }
    rm -f "$f"
  done
  if [ "$changed" = 1 ] || [ -z "$(find "$aptdir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440)" ]; then
    apt_private apt-get update -qq || fail "apt-get update of the private source list failed ($aptdir)"
  fi
}

# The newest version of a source package.
source_version() {
  local best="" v
  for v in $(apt_private apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p'); do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best=$v; fi
  done
  [ -n "$best" ] || fail "no source package $1 in the Debian source lists"
  echo "$best"
}

# Downloads a source package once into sources/ and unpacks it, Debian's patches applied, into $2.
unpack_source() {
  local package=$1 version=$2 into=$3
  local dsc=$cache/sources/${package}_${version#*:}.dsc
  if [ ! -f "$dsc" ]; then
    mkdir -p "$cache/sources"
    (cd "$cache/sources" && apt_private apt-get source --download-only -qq "$package=$version")
  fi
  dpkg-source --no-check -x "$dsc" "$into"
}

# [SECTION] the build of each library

# The stamp a library would have now: what it is built from.
stamp_text() {
  local name=$1 package=$2 version=$3
  shift 3
  echo "$name from $package $version"
  echo "emcc $emcc_version"
  echo "steps $({ declare -f cmake_lib "build_$name"; } | sha256sum | cut -c1-16)"
  local dep
  for dep in "$@"; do echo "on $dep $(sha256sum <"$prefix/.stamps/$dep" | cut -c1-16)"; done
}

build_library() {
  local name=$1
  local version=${version_of[$name]} stamp
  # shellcheck disable=SC2086  # a list of names
  stamp=$(stamp_text "$name" "${package_of[$name]}" "$version" ${deps_of[$name]})
  if [ "$(cat "$prefix/.stamps/$name" 2>/dev/null)" = "$stamp" ]; then
    say "$name $version: up to date"
    return
  fi
  local work=$cache/build/$name log=$cache/logs/$name.log start=$SECONDS
  rm -rf "$work" "$prefix/.stamps/$name"
  mkdir -p "$work" "$cache/logs" "$prefix/.stamps"
  # Not in an if: there bash would ignore set -e inside the subshell.
  set +e
  (
    set -e
    unpack_source "${package_of[$name]}" "$version" "$work/src"
    cd "$work/src"
    "build_$name"
  ) >"$log" 2>&1
  local status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$log" >&2
    fail "$name $version failed after $((SECONDS - start)) s: $log (build folder $work)"
  fi
  echo "$stamp" >"$prefix/.stamps/$name"
  rm -rf "$work"
  say "$name $version: built in $((SECONDS - start)) s (log: $log)"
}

# True when every library NAME is built on has been built in this run.
ready() {
  local dep
  for dep in ${deps_of[$1]}; do [ -n "${built[$dep]:-}" ] || return 1; done
}

for tool in emcc emcmake emconfigure emmake emar emranlib dpkg-source tclsh make cmake flock; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run bash scripts/setup.sh --web"
done
mkdir -p "$cache"
exec 9>"$cache/lock"
flock -n 9 || { say "another build holds $cache/lock; waiting"; flock 9; }
emcc_version=$(emcc --version | head -n 1)
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
start=$SECONDS
refresh_source_lists
declare -A package_of=() deps_of=() version_of=() built=() running=()
pending=()
for entry in "${libraries[@]}"; do
  read -r name package deps <<<"$entry"
  package_of[$name]=$package
  deps_of[$name]=$deps
  version_of[$name]=$(source_version "$package")
  pending+=("$name")
done

# Two libraries build at a time, each with up to $jobs compiles: SDL2's configure, one check after
# another on one core, is most of a cold run, and the others build beside it (so about $jobs + 1
# processes at most times).
failed=""
while :; do
  if [ -z "$failed" ]; then
    waiting=()
    for name in "${pending[@]}"; do
      if [ "${#running[@]}" -lt 2 ] && ready "$name"; then
        build_library "$name" &
        running[$!]=$name
      else
        waiting+=("$name")
      fi
    done
    pending=("${waiting[@]}")
  fi
  [ "${#running[@]}" -gt 0 ] || break
  status=0
  wait -n -p finished "${!running[@]}" || status=$?
  if [ "$status" -eq 0 ]; then built[${running[$finished]}]=1; else failed+=" ${running[$finished]}"; fi
  unset "running[$finished]"
done
[ -z "$failed" ] || fail "not built:$failed${pending[*]:+ (nor ${pending[*]})}"
say "libraries ready in $prefix ($((SECONDS - start)) s)"
