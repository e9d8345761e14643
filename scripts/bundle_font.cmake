# Copies the OFL Comfortaa font from Debian's fonts-comfortaa into the build's assets, with its
# licence beside it: the OFL asks that every copy of the font carries it.
file(MAKE_DIRECTORY ${OUT})
foreach(style Regular Bold)
  set(src /usr/share/fonts/truetype/comfortaa/Comfortaa-${style}.ttf)
  if(EXISTS ${src})
    file(COPY ${src} DESTINATION ${OUT})
  else()
    message(WARNING "Font ${src} is missing: install fonts-comfortaa")
  endif()
endforeach()
file(COPY ${LICENCE} DESTINATION ${OUT})
