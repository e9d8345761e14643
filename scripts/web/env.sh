# Sourced by the browser build's scripts: Emscripten's tools and the cache of built libraries.
# Debian's emcc finds its Node modules (acorn) only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
ORCHARDIA_WEB_CACHE=${ORCHARDIA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orchardia-web}
WEB_JOBS=${WEB_JOBS:-$(nproc)}
# Debian's emcc starts whichever python3 comes first on PATH for every file it compiles; its own
# starts fastest.
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
# emcmake options that archive with LLVM's llvm-ar and llvm-ranlib, which emar and emranlib only
# call through a Python start of their own: the libraries' configure checks make hundreds.
em_archivers() {
  local root version ar ranlib
  root=$(em-config LLVM_ROOT 2> /dev/null) || return 0
  version=$(em-config LLVM_ADD_VERSION 2> /dev/null) || version=""
  ar=$root/llvm-ar${version:+-$version}
  ranlib=$root/llvm-ranlib${version:+-$version}
  if [ -x "$ar" ] && [ -x "$ranlib" ]; then echo "-DCMAKE_AR=$ar -DCMAKE_RANLIB=$ranlib"; fi
}
