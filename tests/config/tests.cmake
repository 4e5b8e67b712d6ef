# The release guard: configures the project afresh in a temporary folder, once per case.
add_test(NAME config.release_guard
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/release_guard_test.sh ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR})
set_tests_properties(config.release_guard PROPERTIES TIMEOUT 300)
