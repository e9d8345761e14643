# --startup-stats: the start screen's first frame, the map after Play, the peak resident size,
# and no asset loaded twice on the way.
add_test(NAME startup_stats_reported
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:orchardia> -DDATA=${CMAKE_BINARY_DIR}/assets
          -DOUT=${CMAKE_BINARY_DIR}/startup_stats -P ${CMAKE_SOURCE_DIR}/tests/support/startup_stats_check.cmake)
