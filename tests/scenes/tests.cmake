# The scene tests run the balance tool to check it agrees with the game's own labels.
if(TARGET test_scenes AND TARGET balance)
  target_compile_definitions(test_scenes PRIVATE KZ_BALANCE_TOOL="$<TARGET_FILE:balance>")
  add_dependencies(test_scenes balance)
endif()
