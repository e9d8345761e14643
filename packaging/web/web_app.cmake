# The game as a web page: app/web's main linked with the same libraries as the desktop game,
# the assets preloaded into the page's file system, then the page itself staged in
# ORCHARDIA_WEB_OUT: index.html, the manifest, its icons and a service worker versioned by
# the content of everything it caches.
set(ORCHARDIA_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Folder the page is staged in")

file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(orchardia ${WEB_APP_SOURCES})
target_link_libraries(orchardia PRIVATE orchardia_game orchardia_sdl)
add_dependencies(orchardia orchardia_assets)
set_target_properties(orchardia PROPERTIES SUFFIX .js)
target_link_options(orchardia PRIVATE
  # The page, never Node: Emscripten's Node runner cannot fetch the code.
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=96MB
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[ccall,FS]
  --js-library ${CMAKE_SOURCE_DIR}/engine/platform/sdl/web/sdl_page_glue.js
  --preload-file ${ORCHARDIA_ASSETS_OUT}@/assets)

find_program(ORCHARDIA_RSVG_CONVERT rsvg-convert REQUIRED)
add_custom_command(TARGET orchardia POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DOUT=${ORCHARDIA_WEB_OUT}
          -DPAGE=${CMAKE_SOURCE_DIR}/packaging/web -DICON=${CMAKE_SOURCE_DIR}/packaging/icons/io.orchardia.Orchardia.svg
          -DRSVG=${ORCHARDIA_RSVG_CONVERT} -P ${CMAKE_SOURCE_DIR}/packaging/web/stage_page.cmake
  COMMENT "Staging the page in ${ORCHARDIA_WEB_OUT}")
