# The reading screens as the runner drives them: scripted headless runs of the shipped scene files.
set(READING_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/scripts)
set(READING_RUN_DIR ${CMAKE_BINARY_DIR}/reading-runs)

add_test(NAME Runner.ATargetMayBeAPathUnderTheFirstObjectOfAName
  COMMAND tarot --headless --scene 4_cardPlay --script ${READING_SCRIPTS}/relative_target.tarot
          --data-dir ${READING_RUN_DIR}/relative_target)
set_tests_properties(Runner.ATargetMayBeAPathUnderTheFirstObjectOfAName PROPERTIES
  PASS_REGULAR_EXPRESSION "/ui/uis/btnX active=true.*/ui/uis/shuffle/btnShuffle/label active=true.*FAILED at .*relative_target.tarot:4 `print uis/no_such_child`: no object \"uis/no_such_child\""
  ENVIRONMENT "SDL_AUDIODRIVER=dummy")
