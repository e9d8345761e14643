# The restart test in orchardia_tests starts the real executable, so it needs it built and its path.
target_compile_definitions(orchardia_tests PRIVATE ORCHARDIA_EXE="$<TARGET_FILE:orchardia>")
add_dependencies(orchardia_tests orchardia)
