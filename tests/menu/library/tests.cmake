# The card library "6_library" from its shipped scene file, headless, driven by the scripts beside
# this file: pages, orientations, swipes, the search, and a store without a database.
set(LIBRARY_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/scripts)
set(LIBRARY_RUN_DIR ${CMAKE_BINARY_DIR}/library-runs)

# Library.NAME: `tarot --headless --scene 6_library --script scripts/SCRIPT.tarot` in a fresh data
# folder, with the arguments after ARGS; it must exit 0 and print what matches OUTPUT.
function(add_library_test name script)
  cmake_parse_arguments(PARSE_ARGV 2 RUN "" "OUTPUT" "ARGS")
  set(dir ${LIBRARY_RUN_DIR}/${name})
  add_test(NAME Library.${name}
    COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot>
            "-DARGS=--headless;--scene;6_library;--script;${LIBRARY_SCRIPTS}/${script}.tarot;--data-dir;${dir};${RUN_ARGS}"
            -DFRESH_DIR=${dir} -DEXPECT_CODE=0 "-DEXPECT_OUTPUT=${RUN_OUTPUT}"
            -P ${CMAKE_SOURCE_DIR}/tests/engine/core/run_and_check.cmake)
  set_tests_properties(Library.${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()

add_library_test(APageShowsBothOrientationsAndSwipesWrap page ARGS --size 1080x1920
  OUTPUT "/ui/page/face active=true [^\n]* lrot=\\(0, 0, 0\\)[^\n]*\n.*/ui/page/face active=true [^\n]* lrot=\\(0, 0, 180\\)")
add_library_test(SearchFiltersByNameAndMeaning search
  OUTPUT "face_7 active=true [^\n]* lpos=\\(70, 346, 0\\).*face_7 active=true [^\n]* lpos=\\(210, 118, 0\\)")
add_library_test(WithoutADatabasePagesSaySo no_data
  OUTPUT "library: no card database yet")
