# Bad input to the executables, one table (cmake -P; GAME, LAB, DATA, OUT). Each row: the
# expected exit status, a text the message must contain, then the command (arguments split
# by commas). A row fails when
# the status differs, the text is missing or a sanitizer spoke.
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/not_a_folder "x")
file(WRITE ${OUT}/bad.scn "LEVEL\nMODE 0\nEND\nSWAP 99999999999 0 LEFT\n")
file(WRITE ${OUT}/bad_level.txt "MODE 9\nSIZE 0/0\n")
set(G "${GAME},--headless,--data,${DATA}")
set(rows
  "2|--seed|${G},--seed,-1"
  "2|--seed|${G},--seed,abc"
  "2|--seed|${G},--seed,99999999999999999999999"
  "2|--level|${G},--level,0"
  "2|--level|${G},--level,12abc"
  "2|--frames|${G},--frames,0"
  "2|--window|${G},--window,100000x1"
  "2|--window|${G},--window,-4x-4"
  "2|--scene|${G},--scene,../../etc/passwd"
  "2|is not a folder|${GAME},--headless,--data,${OUT}/not_a_folder"
  "2|cannot read|${G},--script,${OUT}/missing_script"
  "0|cannot be created|${G},--frames,3,--save,${OUT}/not_a_folder"
  "0|level file not found|${G},--frames,30,--level,99999"
  "2|unknown command|${LAB},frobnicate"
  "2|usage|${LAB}"
  "1|missing_level|${LAB},lint,${OUT}/missing_level"
  "1|bad_level.txt:1|${LAB},lint,${OUT}/bad_level.txt"
  "2|cannot be read|${LAB},scenario,${OUT}/missing.scn,--data,${DATA}"
  "2|bad.scn:4|${LAB},scenario,${OUT}/bad.scn,--data,${DATA}"
  "2|is not a folder|${LAB},scenario,${OUT}/bad.scn,--data,${OUT}/not_a_folder"
  "2|--frames|${LAB},soak,--frames,0,--data,${DATA}"
  "2|--seed|${LAB},soak,--seed,-3,--data,${DATA}"
  "2|--skip|${LAB},soak,--skip,4-2,--data,${DATA}"
  "2|unknown|${LAB},soak,--fast,--data,${DATA}"
)
set(failures "")
foreach(row ${rows})
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 want)
  list(GET parts 1 text)
  list(GET parts 2 args)
  string(REPLACE "," ";" command "${args}")
  string(REPLACE ";" " " shown "${command}")
  execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  set(all "${out}${err}")
  string(FIND "${all}" "${text}" at)
  string(REGEX MATCH "runtime error|AddressSanitizer|LeakSanitizer|terminate called" sanitizer "${all}")
  if(NOT rc STREQUAL want OR at EQUAL -1 OR sanitizer)
    string(APPEND failures "\n  ${shown}\n    exit ${rc} (want ${want}), message should contain '${text}'${sanitizer}:\n    ${all}")
  endif()
endforeach()
list(LENGTH rows count)
if(failures)
  message(FATAL_ERROR "bad input not handled as it should be:${failures}")
endif()
message(STATUS "${count} bad inputs refused with their messages")
