#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages: SDL2, SDL2_image
# (its own stb_image and nanosvg), SDL2_ttf on FreeType, SDL2_mixer, SQLite's amalgamation and
# fmt. Built once into a prefix named after the source versions and this script, so a later
# build only looks them up. Prints the prefix.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/env.sh"
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 fmtlib)

dscs=$(cd /tmp && apt-get source --print-uris "${SOURCES[@]}" | awk '$2 ~ /\.dsc$/ {print $2}' | sort)
if [ "$(echo "$dscs" | grep -c .)" -ne ${#SOURCES[@]} ]; then
  echo "web deps: apt-get finds no source for some of ${SOURCES[*]} (is there a deb-src entry?)" >&2
  exit 1
fi
key=$( (echo "$dscs"; cat "$HERE/deps.sh"; emcc --version | head -1) | sha256sum | cut -c1-16)
PREFIX="$ORCHARDIA_WEB_CACHE/deps-$key"
if [ -f "$PREFIX/.complete" ]; then echo "$PREFIX"; exit 0; fi

WORK="$ORCHARDIA_WEB_CACHE/work-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX"
log="$WORK/build.log"
echo "web deps: building from Debian's sources into $PREFIX (log: $log)" >&2
cd "$WORK"
apt-get source -qq "${SOURCES[@]}" >> "$log" 2>&1
src() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

FLAGS="-O2 -DNDEBUG"
cmake_build() {  # NAME SOURCE-DIR [CMAKE OPTIONS...]
  local name=$1 dir=$2; shift 2
  echo "web deps: $name" >&2
  emcmake cmake -S "$dir" -B "$WORK/out-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$FLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$FLAGS" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    "$@" >> "$log" 2>&1
  cmake --build "$WORK/out-$name" -j "$WEB_JOBS" >> "$log" 2>&1
  cmake --install "$WORK/out-$name" >> "$log" 2>&1
}

# SDL's configure makes some three hundred checks; compiled without linking each (a check of
# whether a declaration exists) they give the same SDL_config.h in a fraction of the time.
cmake_build SDL2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY
cmake_build freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build SDL2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
cmake_build SDL2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
# The game's sounds are synthesised into memory: the mixer needs no decoder for any file format.
cmake_build SDL2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF
cmake_build fmt "$(src fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_FUZZ=OFF

echo "web deps: SQLite" >&2
sqlite=$(src sqlite3)
mkdir -p "$WORK/out-sqlite"
# Debian ships SQLite's full tree; its own build writes the one-file amalgamation (with tclsh).
(cd "$WORK/out-sqlite" && "$sqlite/configure" --disable-tcl > /dev/null && make sqlite3.c) >> "$log" 2>&1
emcc $FLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
  -c "$WORK/out-sqlite/sqlite3.c" -o "$WORK/out-sqlite/sqlite3.o" >> "$log" 2>&1
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/out-sqlite/sqlite3.o"
cp "$WORK/out-sqlite/sqlite3.h" "$PREFIX/include/"

echo "$dscs" > "$PREFIX/.complete"
rm -rf "$WORK"
# Older versions' builds are of no more use.
find "$ORCHARDIA_WEB_CACHE" -mindepth 1 -maxdepth 1 \( -name 'deps-*' -o -name 'work-*' \) ! -name "deps-$key" \
  -exec rm -rf {} +
echo "$PREFIX"
