# Bad input to the executables, one table (cmake -P; GAME, LAB, DATA, OUT). Each row: the
# expected exit status, a text the message must contain, then the command (arguments split
# by commas). A row fails when
# the status differs, the text is missing or a sanitizer spoke.
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/not_a_folder "x")
file(WRITE ${OUT}/bad.scn "LEVEL\nMODE 0\nEND\nSWAP 99999999999 0 LEFT\n")
file(WRITE ${OUT}/bad_level.txt "MODE 9\nSIZE 0/0\n")
# Assets folders that differ from the shipped one in one file: everything else is linked in.
function(assets_with name)
  set(root ${OUT}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/config ${root}/levels)
  file(GLOB tops RELATIVE ${DATA} ${DATA}/*)
  foreach(top ${tops})
    if(NOT top STREQUAL "config" AND NOT top STREQUAL "levels")
      file(CREATE_LINK ${DATA}/${top} ${root}/${top} SYMBOLIC)
    endif()
  endforeach()
  foreach(sub config levels)
    file(GLOB entries RELATIVE ${DATA}/${sub} ${DATA}/${sub}/*)
    foreach(entry ${entries})
      file(CREATE_LINK ${DATA}/${sub}/${entry} ${root}/${sub}/${entry} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()
# Past the 1 MiB cap on a text file: 2^21 bytes of comment.
set(past_cap "#")
foreach(i RANGE 20)
  string(APPEND past_cap "${past_cap}")
endforeach()
file(WRITE ${OUT}/big.txt "${past_cap}")
file(MAKE_DIRECTORY ${OUT}/a_folder)
file(WRITE ${OUT}/stars_overflow "MODE 0\nSIZE 2/2\nLIMIT 0/10\nCOLOR LIMIT 4\nSTARS 30000000/40000000/50000000\n10 10\n10 10\n")
foreach(case folder zero big missing)
  foreach(file config/ads.cfg config/game.cfg levels/1)
    string(REPLACE "/" "_" name "${case}_${file}")
    assets_with(${name})
    file(REMOVE ${OUT}/${name}/${file})
    if(case STREQUAL "folder")
      file(MAKE_DIRECTORY ${OUT}/${name}/${file})
    elseif(case STREQUAL "zero")
      file(CREATE_LINK /dev/zero ${OUT}/${name}/${file} SYMBOLIC)
    elseif(case STREQUAL "big")
      file(CREATE_LINK ${OUT}/big.txt ${OUT}/${name}/${file} SYMBOLIC)
    endif()
  endforeach()
endforeach()
foreach(line "squareHeight = nan" "squareWidth = inf" "maxCols = 99999" "Limit = -3")
  string(REGEX REPLACE "[^a-zA-Z0-9]" "_" name "cfg_${line}")
  assets_with(${name})
  file(REMOVE ${OUT}/${name}/config/game.cfg)
  file(WRITE ${OUT}/${name}/config/game.cfg "# one bad line\n${line}\n")
endforeach()
assets_with(ads_nan)
file(REMOVE ${OUT}/ads_nan/config/ads.cfg)
file(WRITE ${OUT}/ads_nan/config/ads.cfg "homeAdDelay = nan\n")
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
  "2|--clock|${G},--clock,yesterday"
  "2|--clock|${G},--clock,2026-02-30T10:00:00"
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
  "2|bad.scn:4|${LAB},scenario,${OUT}/bad.scn,--engine,core,--data,${DATA}"
  "2|--screenshot needs the scene|${LAB},scenario,${OUT}/bad.scn,--engine,core,--screenshot,${OUT}/x.png,--data,${DATA}"
  "2|is not a folder|${LAB},scenario,${OUT}/bad.scn,--data,${OUT}/not_a_folder"
  "2|--frames|${LAB},soak,--frames,0,--data,${DATA}"
  "2|--seed|${LAB},soak,--seed,-3,--data,${DATA}"
  "2|--skip|${LAB},soak,--skip,4-2,--data,${DATA}"
  "2|unknown|${LAB},soak,--fast,--data,${DATA}"
  # A text that is no regular file, or past the cap: the game goes on without it and says why.
  "0|ads.cfg:0: the file is a folder, not a file|${GAME},--headless,--frames,30,--data,${OUT}/folder_config_ads.cfg"
  "0|ads.cfg:0: the file is not a regular file|${GAME},--headless,--frames,30,--data,${OUT}/zero_config_ads.cfg"
  "0|ads.cfg:0: the file is larger than 1 MiB|${GAME},--headless,--frames,30,--data,${OUT}/big_config_ads.cfg"
  "0|game.cfg: the file is a folder, not a file|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/folder_config_game.cfg"
  "0|game.cfg: the file is not a regular file|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/zero_config_game.cfg"
  "0|game.cfg: the file is larger than 1 MiB|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/big_config_game.cfg"
  "0|levels/1: error: the level file is a folder, not a file|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/folder_levels_1"
  "0|levels/1: error: the level file is not a regular file|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/zero_levels_1"
  "0|levels/1: error: the level file is larger than 1 MiB|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/big_levels_1"
  "0|ads.cfg:0: file missing|${GAME},--headless,--frames,30,--data,${OUT}/missing_config_ads.cfg"
  "0|game.cfg: file not found|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/missing_config_game.cfg"
  "0|levels/1: error: level file not found|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/missing_levels_1"
  "2|a_folder is a folder, not a file|${G},--script,${OUT}/a_folder"
  "2|/dev/zero is not a regular file|${G},--script,/dev/zero"
  "2|big.txt is larger than 1 MiB|${G},--script,${OUT}/big.txt"
  "2|a_folder: cannot be read: it is a folder|${LAB},scenario,${OUT}/a_folder,--data,${DATA}"
  "2|/dev/zero: cannot be read: it is not a regular file|${LAB},scenario,/dev/zero,--data,${DATA}"
  "2|big.txt: cannot be read: it is larger than 1 MiB|${LAB},scenario,${OUT}/big.txt,--data,${DATA}"
  "1|a_folder: error: cannot read the level file: it is a folder|${LAB},lint,${OUT}/a_folder"
  "1|/dev/zero: error: cannot read the level file: it is not a regular file|${LAB},lint,/dev/zero"
  # Numbers past their range: refused on their line, never carried into arithmetic.
  "1|stars_overflow:5: error: STARS score 30000000 is outside the 0 to 10000000|${LAB},lint,${OUT}/stars_overflow"
  "0|game.cfg:2: squareHeight: nan is not a finite number|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/cfg_squareHeight___nan"
  "0|game.cfg:2: squareWidth: inf is not a finite number|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/cfg_squareWidth___inf"
  "0|game.cfg:2: maxCols: 99999 is outside the allowed 1 to 9|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/cfg_maxCols___99999"
  "0|game.cfg:2: Limit: -3 is outside the allowed 1 to 1000|${GAME},--headless,--frames,90,--level,1,--data,${OUT}/cfg_Limit____3"
  "0|ads.cfg:1: homeAdDelay: nan is not a finite number|${GAME},--headless,--frames,30,--data,${OUT}/ads_nan"
  # Every orchardia-lab subcommand parses its flags on one parser: exit 2 naming the flag.
  "2|--level: 'abc' is not a whole number|${LAB},letterbox,800x600,${OUT}/lb.png,--level,abc"
  "2|--frames: '-5' is not a whole number|${LAB},letterbox,800x600,${OUT}/lb.png,--frames,-5"
  "2|WxH: '0x0' is not WxH|${LAB},letterbox,0x0,${OUT}/lb.png"
  "2|OUT.png is required|${LAB},letterbox,800x600"
  "2|--runs: '0' is not a whole number|${LAB},playtest,--levels,1,--runs,0,--data,${DATA}"
  "2|--jobs: 'x' is not a whole number|${LAB},playtest,--levels,1,--jobs,x,--data,${DATA}"
  "2|--bot: 'clever' is not a bot|${LAB},playtest,--levels,1,--bot,clever,--data,${DATA}"
  "2|--engine: board not in|${LAB},playtest,--levels,1,--engine,board,--data,${DATA}"
  "2|--depth is for --bot lookahead|${LAB},playtest,--levels,1,--engine,core,--depth,2,--data,${DATA}"
  "2|--levels: '0' is not a level number|${LAB},playtest,--levels,0,--data,${DATA}"
  "2|--shrink-seconds: 'soon' is not a whole number|${LAB},soak,--shrink-seconds,soon,--data,${DATA}"
  "2|FILE is required|${LAB},lint"
  "2|FILE is required|${LAB},scenario,--data,${DATA}"
  "2|OUTDIR is required|${LAB},sounds"
  "2|unknown|${LAB},sounds,${OUT}/wav,extra"
  "2|unknown|${LAB},lint,--strict,${OUT}/stars_overflow"
  "2|--levels: 'x-1' is not a level N or a range A-B|${LAB},boards,${OUT}/boards,--levels,x-1"
  "2|OUTDIR is required|${LAB},boards"
  "2|--size: '500' is not a whole number|${LAB},pieces,${OUT}/pieces,--size,500"
  "0|25 pieces, 6 x 5 cells of 96 px|${LAB},pieces,${OUT}/pieces,--data,${DATA}"
)
foreach(command boards letterbox lint pieces playtest scenario soak sounds)
  list(APPEND rows "0|Usage: orchardia-lab ${command} |${LAB},${command},--help")
endforeach()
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
