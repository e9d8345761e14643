# The scenario reader (orchardia-lab scenario FILE) and the level reader it calls for LEVEL.
add_fuzz_target(scenario_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/scenario_fuzz.cpp
                ${ROOT}/game/board/scenario/scenario_script.cpp ${LEVEL_SOURCES})
