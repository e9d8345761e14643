# Every shipped level must pass the lint: a broken level file would be refused in play.
file(GLOB SHIPPED_LEVEL_FILES LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*)
list(FILTER SHIPPED_LEVEL_FILES EXCLUDE REGEX "/\\.[^/]*$")
if(SHIPPED_LEVEL_FILES)
  list(SORT SHIPPED_LEVEL_FILES COMPARE NATURAL)
  add_test(NAME lint_shipped_levels COMMAND $<TARGET_FILE:orchardia-lab> lint ${SHIPPED_LEVEL_FILES})
endif()
