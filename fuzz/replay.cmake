# Replays every fuzz target over its corpus and its regressions (inputs that once crashed) with the
# build's own compiler: plain programs, so `make test` and `make sanitize` keep old findings fixed.
include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
foreach(name ${KZ_FUZZ_TARGETS})
  add_executable(replay_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}_fuzz.cpp ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(replay_${name} PRIVATE kz_app kz_test_doubles SQLite::SQLite3)
  add_test(NAME fuzz_replay.${name}
           COMMAND replay_${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name} ${CMAKE_SOURCE_DIR}/fuzz/regressions/${name})
  set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS "fuzz-replay" TIMEOUT 300
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endforeach()
