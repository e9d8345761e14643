# Bad flags, files and folders given to orchardia and orchardia-lab: each gets its exit status
# and a message that names the problem (tests/support/bad_input_check.cmake has the table).
add_test(NAME bad_input_table
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:orchardia> -DLAB=$<TARGET_FILE:orchardia-lab>
          -DDATA=${CMAKE_BINARY_DIR}/assets -DOUT=${CMAKE_BINARY_DIR}/bad_input
          -P ${CMAKE_SOURCE_DIR}/tests/support/bad_input_check.cmake)
