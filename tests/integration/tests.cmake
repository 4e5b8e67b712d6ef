# The integration tests run the game against the dev server on a free loopback port.
if(TARGET test_integration AND TARGET devserver)
  gtest_discover_tests(test_integration DISCOVERY_TIMEOUT 60 TEST_PREFIX "integration:"
    PROPERTIES LABELS integration ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endif()
