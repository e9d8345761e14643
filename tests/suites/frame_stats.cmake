# --frame-stats: one line a frame in the file and the summary on stdout; an unwritable file is
# named and fails the run.
add_test(NAME frame_stats_written
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets
          -DOUT=${CMAKE_BINARY_DIR}/frame_stats -P ${CMAKE_SOURCE_DIR}/tests/support/frame_stats_check.cmake)
