# End-to-end tests: the real game in a real window under Xvfb with openbox, clicked with xdotool,
# read from screenshots and from its store; they start their own X server and the dev server on the
# build's dev port. Screenshots and logs are kept in <build>/e2e-artifacts/<test>/.
if(TARGET kenzuli AND TARGET devserver)
  foreach(scenario first_session hostile_inputs resize suspended_requests transfer_kill)
    add_test(NAME e2e.${scenario}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/${scenario}_e2e.sh $<TARGET_FILE:kenzuli> $<TARGET_FILE:devserver>
                     ${KZ_DEV_PORT} ${CMAKE_BINARY_DIR}/e2e-artifacts/${scenario})
    set_tests_properties(e2e.${scenario} PROPERTIES LABELS e2e RUN_SERIAL TRUE TIMEOUT 600
                         ENVIRONMENT "SCRAMBLER_OFFSET=${KZ_SCRAMBLER_OFFSET}")
  endforeach()
  # `cmake --install` into a temporary prefix: a game that starts from another folder.
  add_test(NAME e2e.installed
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installed_e2e.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                   ${CMAKE_INSTALL_FULL_DATADIR}/kenzuli $<TARGET_FILE:devserver> ${KZ_DEV_PORT}
                   ${CMAKE_BINARY_DIR}/e2e-artifacts/installed)
  set_tests_properties(e2e.installed PROPERTIES LABELS e2e RUN_SERIAL TRUE TIMEOUT 300)
endif()

# Fuzz corpora and old findings, replayed with the build's own compiler.
include(${CMAKE_SOURCE_DIR}/fuzz/replay.cmake)
