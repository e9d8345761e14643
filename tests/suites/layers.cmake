# The include graph of game/ points one way: each folder includes only those before it in the
# folder order of scripts/check_layers.sh, and engine/ nothing of game/.
add_test(NAME game_folders_include_only_folders_above COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check_layers.sh)
