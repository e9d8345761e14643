# Runs orchardia headless with --audio on level 1 and checks what the disk driver wrote
# (cmake -P; EXE, DATA, OUT, RAW; SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=RAW in the environment).
file(MAKE_DIRECTORY ${OUT})
file(REMOVE ${RAW})
set(script ${OUT}/swaps.script)
# Level 1 at seed 1: cells are 64 px from (160, 440). Two swaps (a match and a move that may
# swap back), then taps on the pause button and its menu, so clicks and swishes play too.
file(WRITE ${script} "\
at 4.5 down 288 440\nat 4.55 move 288 470\nat 4.6 move 288 504\nat 4.65 up 288 504\n\
at 6 down 224 696\nat 6.05 move 256 696\nat 6.1 move 288 696\nat 6.15 up 288 696\n\
at 7.5 tap 70 1210\nat 8.5 tap 360 640\n")
execute_process(COMMAND ${EXE} --headless --audio --data ${DATA} --seed 1 --level 1 --frames 600 --script ${script}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE ${OUT}/orchardia.log "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "orchardia exited with ${rc}:\n${out}${err}")
endif()

# SDL announces the disk driver on stderr; anything the game or the mixer reports about sound is a fault.
string(REGEX MATCH "[^\n]*(error:|No audio|not loaded)[^\n]*" problem "${out}${err}")
if(problem)
  message(FATAL_ERROR "audio problem in the log: ${problem}")
endif()
string(FIND "${err}" "Writing to file [${RAW}]" diskDriver)
if(diskDriver EQUAL -1)
  message(FATAL_ERROR "the disk audio driver was not used (is SDL_AUDIODRIVER=disk set?):\n${err}")
endif()

if(NOT EXISTS ${RAW})
  message(FATAL_ERROR "the disk audio driver wrote no ${RAW}")
endif()
file(SIZE ${RAW} bytes)
if(bytes EQUAL 0)
  message(FATAL_ERROR "${RAW} is empty: the mixer never ran")
endif()
file(READ ${RAW} samples HEX)
string(REGEX MATCH "[1-9a-f]" audible "${samples}")
if(NOT audible)
  message(FATAL_ERROR "${RAW} holds ${bytes} bytes of silence: no sound was played")
endif()
message(STATUS "${RAW}: ${bytes} bytes with sound")
