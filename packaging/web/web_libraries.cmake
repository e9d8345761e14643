# The libraries of the browser build, from the prefix scripts/web/deps.sh builds, under the same
# target names the desktop build gets from pkg-config and the CMake packages. Only that prefix
# is searched: the machine's own headers are for another C library.
set(ORCHARDIA_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web/deps.sh)")
if(NOT ORCHARDIA_WEB_PREFIX OR NOT EXISTS ${ORCHARDIA_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "ORCHARDIA_WEB_PREFIX must name the prefix scripts/web/deps.sh built; build with scripts/web.sh build")
endif()
set(web_lib ${ORCHARDIA_WEB_PREFIX}/lib)
set(web_include ${ORCHARDIA_WEB_PREFIX}/include)

# Emscripten's C++ library has coroutines under their pre-standard names only.
# Clang 14 calls those names deprecated, as LLVM 15 has the standard ones.
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/packaging/web/compat -Wno-deprecated-experimental-coroutine)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${web_include}/SDL2 ${web_include})
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libfreetype.a
  ${web_lib}/libSDL2.a)

add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 INTERFACE ${web_include})
target_link_libraries(PkgConfig::SQLITE3 INTERFACE ${web_lib}/libsqlite3.a)

add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${web_include})
target_link_libraries(fmt::fmt INTERFACE ${web_lib}/libfmt.a)

# fast_float is header-only: Debian's headers, copied alone so no other system header can leak in.
find_path(ORCHARDIA_FAST_FLOAT_DIR fast_float/fast_float.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT ORCHARDIA_FAST_FLOAT_DIR)
  message(FATAL_ERROR "fast_float headers not found (Debian's libfast-float-dev)")
endif()
file(COPY ${ORCHARDIA_FAST_FLOAT_DIR}/fast_float DESTINATION ${CMAKE_BINARY_DIR}/web_include)
add_library(FastFloat::fast_float INTERFACE IMPORTED)
target_include_directories(FastFloat::fast_float INTERFACE ${CMAKE_BINARY_DIR}/web_include)
