# A new player's journey through the real executable, headless and by touches only: start screen,
# map, level 1 played to its end, the next level offered, back to the map; then a restart on the
# same save that finds the same progress; the back key on each screen; and, on assets cut to one
# move a level, level 1 won and level 2 lost with its offer declined, back on the map.
set(E2E_OUT ${CMAKE_BINARY_DIR}/e2e)
foreach(mode first_level restart back_key lose_level)
  add_test(NAME e2e_${mode}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets -DOUT=${E2E_OUT}
            -DSCRIPTS=${CMAKE_SOURCE_DIR}/tests/e2e -DMODE=${mode} -P ${CMAKE_SOURCE_DIR}/tests/support/e2e_check.cmake)
endforeach()
# The restart reads what the first level's run saved.
set_tests_properties(e2e_restart PROPERTIES DEPENDS e2e_first_level)
