# The real executable, headless: the game scene runs and writes a screenshot; a bad flag and a
# bad script line stop it with a message naming the problem; gem packs with and without the
# sandbox store.
set(APP_HEADLESS_OUT ${CMAKE_BINARY_DIR}/app_headless)
add_test(NAME app_headless_game_screenshot
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets -DOUT=${APP_HEADLESS_OUT}
          -DMODE=screenshot -P ${CMAKE_SOURCE_DIR}/tests/support/app_headless_check.cmake)
add_test(NAME app_headless_bad_flag
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets -DOUT=${APP_HEADLESS_OUT}
          -DMODE=bad_flag -P ${CMAKE_SOURCE_DIR}/tests/support/app_headless_check.cmake)
add_test(NAME app_headless_bad_script
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets -DOUT=${APP_HEADLESS_OUT}
          -DMODE=bad_script -P ${CMAKE_SOURCE_DIR}/tests/support/app_headless_check.cmake)
add_test(NAME app_headless_script_screenshots
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets -DOUT=${APP_HEADLESS_OUT}
          -DMODE=script -P ${CMAKE_SOURCE_DIR}/tests/support/app_headless_check.cmake)
add_test(NAME app_headless_gem_packs
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets -DOUT=${APP_HEADLESS_OUT}
          -DMODE=gem_packs -P ${CMAKE_SOURCE_DIR}/tests/support/app_headless_check.cmake)
