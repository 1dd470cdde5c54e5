# The headless runner on the shipped test scene: script steps, failures and their exit codes, and
# reproducible output.
set(CORE_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/scripts)
set(CORE_RUN_DIR ${CMAKE_BINARY_DIR}/core-runner)

add_test(NAME runner.test_scene_runs_its_script
  COMMAND tarot --headless --scene test --script ${CORE_SCRIPTS}/test_scene.tarot --data-dir ${CORE_RUN_DIR}/ok)
set_tests_properties(runner.test_scene_runs_its_script PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[t=10.000 f=600\\] > expect scene test.*/Main Camera active=true pos=\\(0, 0, -10\\).*greeting = \"안녕\\\\n하세요\""
  ENVIRONMENT "SDL_AUDIODRIVER=dummy")

add_test(NAME runner.failed_expect_prints_what_it_found_and_exits_1
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot> "-DARGS=--headless;--scene;test;--script;${CORE_SCRIPTS}/wrong_scene.tarot;--data-dir;${CORE_RUN_DIR}/wrong"
          -DEXPECT_CODE=1 "-DEXPECT_OUTPUT=FAILED at .*wrong_scene.tarot:2 `expect scene 3_select`: the scene is \"test\", not \"3_select\""
          -P ${CMAKE_CURRENT_LIST_DIR}/run_and_check.cmake)

add_test(NAME runner.until_times_out_with_exit_1
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot> "-DARGS=--headless;--scene;test;--script;${CORE_SCRIPTS}/until_timeout.tarot;--data-dir;${CORE_RUN_DIR}/until"
          -DEXPECT_CODE=1 "-DEXPECT_OUTPUT=\\[t=1.000 f=60\\] FAILED .*the scene is still \"test\" after 1 s"
          -P ${CMAKE_CURRENT_LIST_DIR}/run_and_check.cmake)

add_test(NAME runner.script_faults_are_found_before_the_run
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot> "-DARGS=--headless;--scene;test;--script;${CORE_SCRIPTS}/bad_line.tarot;--data-dir;${CORE_RUN_DIR}/bad"
          -DEXPECT_CODE=2 "-DEXPECT_OUTPUT=bad_line.tarot:2: unknown command `wiat`"
          -P ${CMAKE_CURRENT_LIST_DIR}/run_and_check.cmake)

add_test(NAME runner.unknown_scene_and_option_are_errors
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot> "-DARGS=--headless;--scene;no_such_scene;--data-dir;${CORE_RUN_DIR}/none"
          -DEXPECT_CODE=1 "-DEXPECT_OUTPUT=no scene file assets/scenes/no_such_scene.json"
          -P ${CMAKE_CURRENT_LIST_DIR}/run_and_check.cmake)
add_test(NAME runner.unknown_option_exits_2
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot> "-DARGS=--headless;--sceen;test"
          -DEXPECT_CODE=2 "-DEXPECT_OUTPUT=unknown option \"--sceen\""
          -P ${CMAKE_CURRENT_LIST_DIR}/run_and_check.cmake)

add_test(NAME runner.same_seed_and_script_give_the_same_output
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot> "-DARGS=--headless;--scene;test_read;--seed;7;--script;${CORE_SCRIPTS}/test_scene_read.tarot;--data-dir;${CORE_RUN_DIR}/twice"
          -DEXPECT_CODE=0 -DTWICE=ON "-DEXPECT_OUTPUT=\\[t=0.017 f=1\\] 44"
          -P ${CMAKE_CURRENT_LIST_DIR}/run_and_check.cmake)
