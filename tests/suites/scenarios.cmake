# Every scenario file under tests/scenarios is one CTest: the board plays it headless through
# orchardia-lab and every EXPECT must hold.
file(GLOB SCENARIO_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.scn)
foreach(scenario ${SCENARIO_FILES})
  get_filename_component(scenario_name ${scenario} NAME_WE)
  add_test(NAME scenario_${scenario_name}
           COMMAND $<TARGET_FILE:orchardia-lab> scenario ${scenario} --data ${CMAKE_BINARY_DIR}/assets)
endforeach()
