# Installs BUILD into a fresh PREFIX, checks the layout a Linux desktop expects and runs the
# installed game headless with no --data, so it must find share/orchardia/assets by itself.
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(id io.orchardia.Orchardia)
set(expected
  bin/orchardia
  bin/orchardia-lab
  share/orchardia/assets/config/game.cfg
  share/orchardia/assets/levels/1
  share/orchardia/assets/sprites/pieces/fruit_0.svg
  share/orchardia/assets/fonts/Comfortaa-Regular.ttf
  share/orchardia/assets/fonts/Comfortaa-OFL.txt
  share/doc/orchardia/LICENSE
  share/doc/orchardia/Comfortaa-OFL.txt
  share/doc/orchardia/copyright
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/icons/hicolor/256x256/apps/${id}.png
  share/icons/hicolor/scalable/apps/${id}.svg)
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "cmake --install left out ${PREFIX}/${path}")
  endif()
endforeach()
# Nothing from the build tree or the sources beside the assets may leak into the package.
if(EXISTS ${PREFIX}/bin/assets OR EXISTS ${PREFIX}/share/orchardia/assets/assets)
  message(FATAL_ERROR "the assets are installed in the wrong place under ${PREFIX}")
endif()

# The desktop file's Exec and Icon must name what was installed.
file(STRINGS ${PREFIX}/share/applications/${id}.desktop desktop)
if(NOT "Exec=orchardia" IN_LIST desktop OR NOT "Icon=${id}" IN_LIST desktop)
  message(FATAL_ERROR "${id}.desktop: Exec or Icon does not name the installed orchardia and ${id}")
endif()

find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${PREFIX}/share/applications/${id}.desktop
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects ${id}.desktop:\n${out}${err}")
  endif()
else()
  message(STATUS "desktop-file-validate not installed: launcher not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/${id}.metainfo.xml
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli rejects ${id}.metainfo.xml:\n${out}${err}")
  endif()
else()
  message(STATUS "appstreamcli not installed: metainfo not validated")
endif()

# The installed game, run from outside the build tree.
file(MAKE_DIRECTORY ${PREFIX}/save)
set(shot ${PREFIX}/shot.png)
execute_process(COMMAND ${PREFIX}/bin/orchardia --headless --frames 30 --screenshot ${shot} --save ${PREFIX}/save
  WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed orchardia failed (${rc}):\n${out}\n${err}")
endif()
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "the installed orchardia wrote no screenshot ${shot}:\n${out}\n${err}")
endif()
file(SIZE ${shot} shotSize)
if(shotSize LESS 1000)
  message(FATAL_ERROR "the installed orchardia's screenshot ${shot} is only ${shotSize} bytes")
endif()
