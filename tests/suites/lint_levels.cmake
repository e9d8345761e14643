# Every shipped level must pass the lint: a broken level file would be refused in play.
file(GLOB SHIPPED_LEVEL_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*)
list(FILTER SHIPPED_LEVEL_FILES EXCLUDE REGEX "/\\.[^/]*$")
if(SHIPPED_LEVEL_FILES)
  list(SORT SHIPPED_LEVEL_FILES COMPARE NATURAL)
  add_test(NAME lint_shipped_levels COMMAND $<TARGET_FILE:orchardia-lab> lint ${SHIPPED_LEVEL_FILES})
endif()

# The shipped files are what the generator writes from its tables and tuned overrides: a hand
# edit of a level file would be lost at the next re-tune.
find_program(PYTHON3_FOR_LEVELS python3)
if(PYTHON3_FOR_LEVELS)
  add_test(NAME shipped_levels_match_generator
           COMMAND ${PYTHON3_FOR_LEVELS} ${CMAKE_SOURCE_DIR}/tools/levels/generate_levels.py --check)
endif()
