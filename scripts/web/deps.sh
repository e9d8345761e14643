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
echo "web deps: building from Debian's sources into $PREFIX" >&2
cd "$WORK"
apt-get source -qq "${SOURCES[@]}" > "$WORK/sources.log" 2>&1 || { tail -20 "$WORK/sources.log" >&2; exit 1; }
src() { find "$WORK" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

FLAGS="-O2 -DNDEBUG"
read -r -a ARCHIVERS <<< "$(em_archivers)"
# Each library logs to its own file; a failure shows the end of it.
step() {  # NAME COMMAND...
  local name=$1 began=$SECONDS; shift
  if ! "$@" > "$WORK/$name.log" 2>&1; then
    echo "web deps: $name failed; the end of $WORK/$name.log:" >&2
    tail -30 "$WORK/$name.log" >&2
    return 1
  fi
  echo "web deps: $name built in $((SECONDS - began)) s" >&2
}
cmake_build() {  # SOURCE-DIR BUILD-DIR [CMAKE OPTIONS...]
  local dir=$1 out=$2; shift 2
  emcmake cmake -S "$dir" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$FLAGS" -DCMAKE_CXX_FLAGS_RELEASE="$FLAGS" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    ${ARCHIVERS[@]+"${ARCHIVERS[@]}"} "$@"
  cmake --build "$out" -j "$WEB_JOBS"
  cmake --install "$out"
}
sqlite_build() {
  local out=$WORK/out-sqlite
  mkdir -p "$out"
  # Debian ships SQLite's full tree; its own build writes the one-file amalgamation (with tclsh).
  (cd "$out" && "$(src sqlite3)/configure" --disable-tcl && make sqlite3.c)
  emcc $FLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$PREFIX/include/"
}

# Configure steps run one check at a time: two chains side by side keep two cores busy.
# SDL's configure makes some three hundred checks; compiled without linking each (a check of
# whether a declaration exists) they give the same SDL_config.h in a fraction of the time.
step SDL2 cmake_build "$(src libsdl2)" "$WORK/out-SDL2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY &
sdl=$!
(
  step freetype cmake_build "$(src freetype)" "$WORK/out-freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  step fmt cmake_build "$(src fmtlib)" "$WORK/out-fmt" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_FUZZ=OFF
  step SQLite sqlite_build
) &
others=$!
wait $sdl
step SDL2_image cmake_build "$(src libsdl2-image)" "$WORK/out-SDL2_image" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF &
image=$!
# The game's sounds are synthesised into memory: the mixer needs no decoder for any file format.
step SDL2_mixer cmake_build "$(src libsdl2-mixer)" "$WORK/out-SDL2_mixer" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_SAMPLES=OFF &
mixer=$!
wait $others
step SDL2_ttf cmake_build "$(src libsdl2-ttf)" "$WORK/out-SDL2_ttf" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF
wait $image
wait $mixer

echo "$dscs" > "$PREFIX/.complete"
rm -rf "$WORK"
# Older versions' builds are of no more use.
find "$ORCHARDIA_WEB_CACHE" -mindepth 1 -maxdepth 1 \( -name 'deps-*' -o -name 'work-*' \) ! -name "deps-$key" \
  -exec rm -rf {} +
echo "$PREFIX"
