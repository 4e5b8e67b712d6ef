# The release guard: configures the project afresh in a temporary folder, once per case.
add_test(NAME config.release_guard
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/release_guard_test.sh ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR})
set_tests_properties(config.release_guard PROPERTIES TIMEOUT 300)
# Each release type on its own, in every spelling: a type dropped from the guard fails its own test.
# The shell is not ours to check: a sanitizer's preloaded runtime (make sanitize) stays out of it.
foreach(type Release RelWithDebInfo MinSizeRel)
  add_test(NAME config.release_guard.${type}
           COMMAND env -u LD_PRELOAD bash ${CMAKE_CURRENT_LIST_DIR}/release_guard_test.sh ${CMAKE_COMMAND} ${CMAKE_SOURCE_DIR} ${type})
  set_tests_properties(config.release_guard.${type} PROPERTIES TIMEOUT 300)
endforeach()
