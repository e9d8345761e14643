# Runs orchardia headless with --startup-stats through the start screen to the map (cmake -P;
# EXE, DATA, OUT) and checks the report.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/save)
set(script ${OUT}/start.script)
# Close the start-up interstitial, press Play, stay a moment on the map.
file(WRITE ${script} "at 7.2 tap 650 80\nat 8.2 tap 360 840\nat 9.5 move 360 640\n")
execute_process(COMMAND ${EXE} --headless --data ${DATA} --save ${OUT}/save --seed 1 --script ${script} --startup-stats
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orchardia exited with ${rc}: ${err}")
endif()
set(number "[0-9]+\\.[0-9]")
foreach(line
    "startup: first frame of \"main\" drawn ${number} ms after the process started; CPU main thread ${number} ms, all threads ${number} ms; peak resident ${number} MB"
    "startup: scene \"game\" drawn ${number} ms after the start of the frame that asked for it"
    "startup: at exit CPU all threads ${number} ms; peak resident ${number} MB"
    "loads: [0-9]+ file reads of [0-9]+ files"
    "loads: nothing loaded twice")
  if(NOT out MATCHES "${line}")
    message(FATAL_ERROR "no line matching \"${line}\" in the report:\n${out}")
  endif()
endforeach()
