# Copies the assets without game.cfg and fruit_0.svg, plays level 1 headless with a
# screenshot, and checks the run ends well and names both missing files.
file(REMOVE_RECURSE ${WORK})
file(COPY ${DATA}/ DESTINATION ${WORK}/assets)
file(REMOVE ${WORK}/assets/config/game.cfg ${WORK}/assets/sprites/pieces/fruit_0.svg)
execute_process(COMMAND ${EXE} --headless --seed 1 --data ${WORK}/assets --level 1 --frames 200
                        --screenshot ${WORK}/level1.png
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the game failed (${status}) with assets missing:\n${log}")
endif()
foreach(missing "config/game.cfg: file not found" "sprites/pieces/fruit_0.svg")
  string(FIND "${log}" "${missing}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the log does not name ${missing}:\n${log}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/level1.png)
  message(FATAL_ERROR "no screenshot was written")
endif()
