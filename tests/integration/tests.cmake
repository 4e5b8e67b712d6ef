# The integration tests run the game against the dev server on a free loopback port.
if(TARGET test_integration AND TARGET devserver)
  target_compile_definitions(test_integration PRIVATE KZ_DEVSERVER_PATH="$<TARGET_FILE:devserver>")
  add_dependencies(test_integration devserver)
  target_link_libraries(test_integration PRIVATE OpenSSL::Crypto)
  gtest_discover_tests(test_integration DISCOVERY_TIMEOUT 60 TEST_PREFIX "integration:"
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endif()
