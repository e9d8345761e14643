# Runs one end-to-end journey (cmake -P; EXE, DATA, OUT, SCRIPTS, MODE). Each run is headless with
# seed 7 in OUT/MODE (screenshots land there); the first level's save folder is OUT/player.
set(player ${OUT}/player)
set(dir ${OUT}/${MODE})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

function(play script save)
  execute_process(COMMAND ${EXE} --headless --data ${DATA} --seed 7 --save ${save} --script ${SCRIPTS}/${script}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(log "${out}${err}")
  file(WRITE ${dir}/run.log "${log}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "orchardia exited with ${rc} on ${script}; log in ${dir}/run.log")
  endif()
  set(log "${log}" PARENT_SCOPE)
endfunction()

function(expect_line pattern why)
  if(NOT log MATCHES "${pattern}")
    message(FATAL_ERROR "${why}: no log line matching \"${pattern}\" (log in ${dir}/run.log)")
  endif()
endfunction()

function(expect_no_line pattern why)
  if(log MATCHES "${pattern}")
    message(FATAL_ERROR "${why}: a log line matches \"${pattern}\" (log in ${dir}/run.log)")
  endif()
endfunction()

function(expect_screenshots)
  foreach(png ${ARGN})
    if(NOT EXISTS ${dir}/${png})
      message(FATAL_ERROR "the script wrote no ${png}")
    endif()
  endforeach()
endfunction()

# The store as the game left it, when the sqlite3 tool is there to read it.
function(expect_stored key value)
  expect_stored_matching(${key} "^${value}$")
endfunction()

# Stars depend on the level's thresholds, which playtests retune: a win stores 1 to 3.
function(expect_stored_matching key pattern)
  find_program(SQLITE3 sqlite3)
  if(NOT SQLITE3)
    return()
  endif()
  execute_process(COMMAND ${SQLITE3} ${player}/orchardia.db "select coalesce(ivalue, fvalue, svalue) from kv where key = '${key}'"
                  OUTPUT_VARIABLE stored OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT stored MATCHES "${pattern}")
    message(FATAL_ERROR "stored ${key} is '${stored}', expected to match '${pattern}'")
  endif()
endfunction()

if(MODE STREQUAL "first_level")
  file(REMOVE_RECURSE ${player})
  file(MAKE_DIRECTORY ${player})
  play(first_level.script ${player})
  expect_line("open level initscript 1" "level 1's node did not open its menu")
  expect_line("Level Click play" "the pre-level menu's play was not pressed")
  expect_line("CloseMenu - PrePlay" "the goal banner did not close")
  expect_line("hint: the piece at" "the board never offered a move")
  expect_line("Stars count [123] of level 1 saved" "level 1 was not won by the scripted swaps")
  expect_line("CloseMenu - MenuComplete" "the complete menu was not closed by Next")
  expect_line("From complete level - 1" "the next level's menu was not closed back to the map")
  expect_screenshots(start.png map_fresh.png menu_play.png goal_banner.png tutorial_hand.png cascade.png
                     menu_complete.png next_level.png map_after.png)
  # The exit path saved: the life spent came back, the stars paid gems, level 2 is open.
  expect_stored(Lifes 5)
  expect_stored_matching(Level.001.StarsCount "^[123]$")
  expect_stored(LastUnlock 1)
  expect_stored(Coins 15)

elseif(MODE STREQUAL "restart")
  if(NOT EXISTS ${player}/orchardia.db)
    message(FATAL_ERROR "no save from e2e_first_level in ${player}")
  endif()
  play(restart.script ${player})
  # Level 2 opens only when the first run's unlock survived the restart.
  expect_line("open level initscript 2" "level 2 was not unlocked after the restart")
  expect_no_line("Can't|locked level" "a locked level was tapped")
  expect_screenshots(restart_map.png restart_level2.png)
  expect_stored(Lifes 5)
  expect_stored_matching(Level.001.StarsCount "^[123]$")
  expect_stored(Coins 15)

elseif(MODE STREQUAL "back_key")
  play(back_key.script ${dir})
  expect_line("CloseMenu - MenuPlay" "the back key did not close the pre-level menu")
  expect_screenshots(back_start_quit_asked.png back_menu_play_closed.png back_level_paused.png back_map_home.png)
endif()
