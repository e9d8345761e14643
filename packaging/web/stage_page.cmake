# Stages the page: the game's code and data from BUILD, the page files from PAGE, the icons
# rendered from ICON, and sw.js, whose version is a digest of everything it caches so that a
# new build replaces the old one in players' browsers.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/icons)
foreach(f orchardia.js orchardia.wasm orchardia.data)
  file(COPY ${BUILD}/${f} DESTINATION ${OUT})
endforeach()
foreach(f index.html manifest.webmanifest)
  file(COPY ${PAGE}/${f} DESTINATION ${OUT})
endforeach()
foreach(size 192 512)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${OUT}/icons/icon-${size}.png ${ICON}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "rsvg-convert could not render the ${size} px icon")
  endif()
endforeach()

set(files index.html manifest.webmanifest orchardia.js orchardia.wasm orchardia.data icons/icon-192.png
    icons/icon-512.png)
set(digests "")
set(list "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} digest)
  string(APPEND digests ${digest})
  string(APPEND list "  './${f}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 12 VERSION)
set(FILES "  './',\n${list}")
configure_file(${PAGE}/sw.js.in ${OUT}/sw.js @ONLY)
