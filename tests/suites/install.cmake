# The installed game: `cmake --install` lays out the binaries, assets, launcher, metadata and
# icons, and the installed binary finds its assets without --data.
add_test(NAME install_layout_and_run
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install_check
          -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/tests/support/install_check.cmake)
set_tests_properties(install_layout_and_run PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
