# The scripts behind `make run`: without a display they say so and stop.
add_test(NAME scripts.run_game_needs_a_display
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_game_test.sh ${CMAKE_SOURCE_DIR}/scripts/run-game.sh)
