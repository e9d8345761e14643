# The scenario reader (orchardia-lab scenario FILE) and the level reader it calls for LEVEL.
add_fuzz_target(scenario_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/scenario_fuzz.cpp
                ${ROOT}/game/playtest/scenario_script.cpp ${ROOT}/game/board/board_dump_format.cpp
                ${LEVEL_SOURCES})
