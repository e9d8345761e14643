# The greedy bot's win rate on a few representative shipped levels must stay inside a wide band
# (tests/playtest_bands.txt): a level generator or rule change that makes a level far harder or far
# easier than tuned shows up here before a full calibration run. About 30 s of CPU spread over
# worker processes, in the sanitizer build too.
add_test(NAME playtest_band
  COMMAND ${CMAKE_COMMAND} -DLAB=$<TARGET_FILE:orchardia-lab> -DDATA=${CMAKE_BINARY_DIR}/assets
          -DBANDS=${CMAKE_SOURCE_DIR}/tests/playtest_bands.txt -P ${CMAKE_SOURCE_DIR}/tests/support/playtest_band_check.cmake)
set_tests_properties(playtest_band PROPERTIES TIMEOUT 300)
