# Sourced by the browser build's scripts: Emscripten's tools and the cache of built libraries.
# Debian's emcc finds its Node modules (acorn) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
ORCHARDIA_WEB_CACHE=${ORCHARDIA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orchardia-web}
WEB_JOBS=${WEB_JOBS:-$(nproc)}
