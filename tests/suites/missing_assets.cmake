# A damaged install: the designer values and one piece's sprite are gone. The game still
# plays, on the built-in values and a placeholder, and says which files it missed.
add_test(NAME missing_assets_named
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets
          -DWORK=${CMAKE_BINARY_DIR}/missing_assets -P ${CMAKE_SOURCE_DIR}/tests/support/missing_assets_check.cmake)
set_tests_properties(missing_assets_named PROPERTIES TIMEOUT 60 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
