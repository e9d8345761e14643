# Runs orchardia headless with --frame-stats (cmake -P; EXE, DATA, OUT).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/save)
set(stats ${OUT}/stats.txt)
execute_process(COMMAND ${EXE} --headless --data ${DATA} --save ${OUT}/save --seed 7 --level 9 --frames 90
                        --frame-stats ${stats}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orchardia exited with ${rc}: ${err}")
endif()
set(number "[0-9]+\\.[0-9]+")
if(NOT out MATCHES "frames 90 cpu median ${number} ms p99 ${number} ms wall median ${number} ms p99 ${number} ms")
  message(FATAL_ERROR "no summary line for 90 frames on stdout: ${out}")
endif()
file(STRINGS ${stats} lines REGEX "^[0-9]+ ${number} ${number}$")
list(LENGTH lines count)
list(GET lines 0 first)
list(GET lines -1 last)
if(NOT count EQUAL 90 OR NOT first MATCHES "^1 " OR NOT last MATCHES "^90 ")
  message(FATAL_ERROR "${stats} should hold frames 1 to 90, one a line; it has ${count} (${first} ... ${last})")
endif()

execute_process(COMMAND ${EXE} --headless --data ${DATA} --save ${OUT}/save --frames 5
                        --frame-stats ${OUT}/no_such_folder/stats.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "--frame-stats: cannot write .*no_such_folder/stats.txt")
  message(FATAL_ERROR "an unwritable --frame-stats file should fail the run naming it (exit ${rc}): ${err}")
endif()
