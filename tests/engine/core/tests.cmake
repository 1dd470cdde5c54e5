# The headless runner on the shipped test scene: script steps, failures and their exit codes, and
# reproducible output.
set(CORE_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/scripts)
set(CORE_RUN_DIR ${CMAKE_BINARY_DIR}/core-runner)
set(CORE_RUN_AND_CHECK ${CMAKE_CURRENT_LIST_DIR}/run_and_check.cmake)

# Runner.NAME: `tarot --headless` with the arguments after ARGS must exit with CODE and print
# something that matches the regular expression OUTPUT; with TWICE, a second run must print the same.
function(add_runner_test name)
  cmake_parse_arguments(PARSE_ARGV 1 RUN "TWICE" "CODE;OUTPUT" "ARGS")
  set(twice)
  if(RUN_TWICE)
    set(twice -DTWICE=ON)
  endif()
  add_test(NAME Runner.${name}
    COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot> "-DARGS=--headless;${RUN_ARGS}"
            -DEXPECT_CODE=${RUN_CODE} ${twice} "-DEXPECT_OUTPUT=${RUN_OUTPUT}" -P ${CORE_RUN_AND_CHECK})
endfunction()

add_test(NAME Runner.TestSceneRunsItsScript
  COMMAND tarot --headless --scene test --script ${CORE_SCRIPTS}/test_scene.tarot --data-dir ${CORE_RUN_DIR}/ok)
set_tests_properties(Runner.TestSceneRunsItsScript PROPERTIES
  PASS_REGULAR_EXPRESSION "\\[t=10.000 f=600\\] > expect scene test.*/Main Camera active=true pos=\\(0, 0, -10\\).*greeting = \"안녕\\\\n하세요\""
  ENVIRONMENT "SDL_AUDIODRIVER=dummy")

add_runner_test(FailedExpectPrintsWhatItFoundAndExits1 CODE 1
  OUTPUT "FAILED at .*wrong_scene.tarot:2 `expect scene 3_select`: the scene is \"test\", not \"3_select\""
  ARGS --scene test --script ${CORE_SCRIPTS}/wrong_scene.tarot --data-dir ${CORE_RUN_DIR}/wrong)

add_runner_test(UntilTimesOutWithExit1 CODE 1
  OUTPUT "\\[t=1.000 f=60\\] FAILED .*the scene is still \"test\" after 1 s"
  ARGS --scene test --script ${CORE_SCRIPTS}/until_timeout.tarot --data-dir ${CORE_RUN_DIR}/until)

add_runner_test(ScriptFaultsAreFoundBeforeTheRun CODE 2
  OUTPUT "bad_line.tarot:2: unknown command `wiat`"
  ARGS --scene test --script ${CORE_SCRIPTS}/bad_line.tarot --data-dir ${CORE_RUN_DIR}/bad)

add_runner_test(BadNumbersAreFoundBeforeTheRun CODE 2
  OUTPUT "bad_number.tarot:3: `1e39` in `tap 1e39 5` is not a screen coordinate in pixels"
  ARGS --scene test --script ${CORE_SCRIPTS}/bad_number.tarot --data-dir ${CORE_RUN_DIR}/bad_number)

add_runner_test(StoreSetTakesTheValueAfterAQuotedKey CODE 0
  OUTPUT "\na b = \"c\"\n"
  ARGS --scene test --script ${CORE_SCRIPTS}/quoted_key.tarot --data-dir ${CORE_RUN_DIR}/quoted_key)

add_runner_test(UnknownSceneAndOptionAreErrors CODE 1
  OUTPUT "no scene file assets/scenes/no_such_scene.json"
  ARGS --scene no_such_scene --data-dir ${CORE_RUN_DIR}/none)

add_runner_test(UnknownOptionExits2 CODE 2
  OUTPUT "unknown option \"--sceen\""
  ARGS --sceen test)

add_runner_test(SameSeedAndScriptGiveTheSameOutput CODE 0 TWICE
  OUTPUT "\\[t=0.017 f=1\\] 44"
  ARGS --scene test_read --seed 7 --script ${CORE_SCRIPTS}/test_scene_read.tarot --data-dir ${CORE_RUN_DIR}/twice)

add_runner_test(StoreLoadStoresAWholeFileBesideTheScript CODE 0
  OUTPUT "greeting = \"첫 줄\\\\n둘째 줄\\\\n\""
  ARGS --scene test --script ${CORE_SCRIPTS}/store_load.tarot --data-dir ${CORE_RUN_DIR}/store_load)

add_runner_test(ExpectTextContainsFailsNamingTheMissingPart CODE 1
  OUTPUT "> expect text /ui/title contains \"데이터\".*FAILED at .*text_contains.tarot:3 .*shows \"카드 데이터 업로드\", without \"다운로드\""
  ARGS --scene upload --script ${CORE_SCRIPTS}/text_contains.tarot --data-dir ${CORE_RUN_DIR}/contains)

# A script or settings file that is no file, or is larger than 1 MiB, is refused before the run,
# naming the file and the limit: `--script .` once ran as an empty script, /dev/zero until killed.
file(MAKE_DIRECTORY ${CORE_RUN_DIR})
string(REPEAT "#" 1048577 one_byte_too_many)
file(WRITE ${CORE_RUN_DIR}/too_large.tarot "${one_byte_too_many}")
add_runner_test(AScriptThatIsAFolderIsRefused CODE 2
  OUTPUT "tarot: \\.: is a folder, not a file" ARGS --script .)
add_runner_test(AScriptThatIsADeviceIsRefused CODE 2
  OUTPUT "tarot: /dev/zero: is a character device, not a file" ARGS --script /dev/zero)
add_runner_test(AScriptLargerThan1MibIsRefused CODE 2
  OUTPUT "too_large.tarot: larger than 1 MiB, the limit for a script" ARGS --script ${CORE_RUN_DIR}/too_large.tarot)
add_runner_test(ASettingsFileThatIsADeviceIsRefused CODE 2
  OUTPUT "override settings file \"/dev/zero\": /dev/zero: is a character device, not a file"
  ARGS --settings /dev/zero)
