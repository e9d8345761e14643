# The game's scene and the rules core alone give the same playtest report for every shipped
# level, with both bots: the scene decides nothing of its own. The sanitizer build plays one run
# a level (its scene is several times slower); the Release build three.
if(ORCHARDIA_SANITIZE)
  set(IDENTITY_RUNS 1)
else()
  set(IDENTITY_RUNS 3)
endif()
foreach(bot random greedy)
  add_test(NAME playtest_scene_equals_core_${bot}
    COMMAND ${CMAKE_COMMAND} -DLAB=$<TARGET_FILE:orchardia-lab> -DDATA=${CMAKE_BINARY_DIR}/assets -DBOT=${bot}
            -DRUNS=${IDENTITY_RUNS} -P ${CMAKE_SOURCE_DIR}/tests/support/playtest_identity_check.cmake)
  set_tests_properties(playtest_scene_equals_core_${bot} PROPERTIES TIMEOUT 600)
endforeach()
