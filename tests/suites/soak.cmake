# A short soak of the whole game: the monkey plays for 20,000 frames (about five and a half
# minutes of game time) and every invariant must hold after every frame. Longer runs:
# orchardia-lab soak --frames 1000000 --seed S.
add_test(NAME soak_short
         COMMAND $<TARGET_FILE:orchardia-lab> soak --frames 20000 --seed 1 --shrink-seconds 30
                 --data ${CMAKE_BINARY_DIR}/assets)
set_tests_properties(soak_short PROPERTIES TIMEOUT 300)
