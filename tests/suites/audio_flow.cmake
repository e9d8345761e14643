# The real executable, headless with sound on SDL's disk driver: a level with a few swaps and
# taps plays, and the mixer's output file holds real sound with no audio errors in the log.
add_test(NAME audio_flow_disk_driver
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets
          -DOUT=${CMAKE_BINARY_DIR}/audio_flow -DRAW=${CMAKE_BINARY_DIR}/audio_flow.raw
          -P ${CMAKE_SOURCE_DIR}/tests/support/audio_flow_check.cmake)
set_tests_properties(audio_flow_disk_driver PROPERTIES TIMEOUT 60
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILE=${CMAKE_BINARY_DIR}/audio_flow.raw")
