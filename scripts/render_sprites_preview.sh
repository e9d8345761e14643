#!/usr/bin/env bash
# Renders every sprite SVG through SDL2_image (the same nanosvg renderer the
# game uses) and builds contact sheets, so art can be checked at play sizes.
#
# Usage: scripts/render_sprites_preview.sh [out_dir] [sizes...]
#   out_dir defaults to build-sprites-preview, sizes default to "48 128".
# Result: <out_dir>/sheet_<folder>_<size>.png for each sprite folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-sprites-preview}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(48 128)
mkdir -p "$out"

tool="$out/svg_to_png"
if [ ! -x "$tool" ] || [ "$0" -nt "$tool" ]; then
  cat > "$out/svg_to_png.c" <<'CSRC'
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
/* svg_to_png IN.svg OUT.png MAXSIDE: fits the picture's longer side to MAXSIDE. */
int main(int argc, char **argv) {
  if (argc != 4) { fprintf(stderr, "usage: svg_to_png in.svg out.png size\n"); return 2; }
  SDL_Init(0);
  IMG_Init(IMG_INIT_PNG);
  int side = atoi(argv[3]);
  SDL_Surface *probe = IMG_Load(argv[1]);
  if (!probe) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
  int w = side, h = side;
  if (probe->w > probe->h) h = (int)((double)side * probe->h / probe->w + 0.5);
  else w = (int)((double)side * probe->w / probe->h + 0.5);
  SDL_FreeSurface(probe);
  SDL_RWops *rw = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!s) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
  if (IMG_SavePNG(s, argv[2]) != 0) { fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError()); return 1; }
  SDL_FreeSurface(s);
  IMG_Quit();
  SDL_Quit();
  return 0;
}
CSRC
  cc -O2 -o "$tool" "$out/svg_to_png.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi

cd "$root/assets/sprites"
for dir in $(find . -name '*.svg' -printf '%h\n' | sort -u); do
  name="${dir#./}"; name="${name//\//_}"
  for size in "${sizes[@]}"; do
    pngdir="$out/png_$size/$name"
    mkdir -p "$pngdir"
    for svg in "$dir"/*.svg; do
      "$tool" "$svg" "$pngdir/$(basename "${svg%.svg}").png" "$size"
    done
    montage -label '%t' -pointsize 10 -fill white -background '#6f7f6a' \
      "$pngdir"/*.png -tile 8x -geometry "+6+6" \
      "$out/sheet_${name}_${size}.png"
  done
done
ls "$out"/sheet_*.png
