# The window build under an X server (xvfb-run -a): a click on a button, the window's close button
# (a WM_DELETE_WINDOW message, as window managers send it) and a script's quit each end the run
# cleanly with exit code 0, and a resized window's layout follows. The click comes once the probe
# says it is ready, while the probe is stopped as on a loaded machine (SDL drops a click that it
# reads together with the window's first focus event). Skipped (77) without xvfb-run or python3-xlib.
add_executable(tarot-window-probe ${CMAKE_CURRENT_LIST_DIR}/window_probe.cpp)
target_link_libraries(tarot-window-probe PRIVATE tarot_engine)
target_compile_definitions(tarot-window-probe PRIVATE TAROT_TEST_DIR="${CMAKE_SOURCE_DIR}/tests")

set(WINDOW_DRIVER ${CMAKE_CURRENT_LIST_DIR}/window_driver.py)
set(WINDOW_RUN_DIR ${CMAKE_BINARY_DIR}/window-runs)
# LP_NUM_THREADS=0 as for the unit tests (tests/CMakeLists.txt).
set(WINDOW_ENV "SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")

function(add_window_test name)
  add_test(NAME ${name}
    COMMAND sh -c "command -v xvfb-run >/dev/null || { echo 'xvfb-run is missing: skipped'; exit 77; }; exec xvfb-run -a -s '-screen 0 720x1280x24' /usr/bin/python3 \"$@\"" sh
            ${WINDOW_DRIVER} ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 ENVIRONMENT "${WINDOW_ENV}")
endfunction()

add_window_test(Window.AClickOnAButtonRunsItsHandler
  --title "tarot window probe" --ready "probe ready" --busy --action click --expect "button tapped: /ui/button"
  -- $<TARGET_FILE:tarot-window-probe> --data-dir ${WINDOW_RUN_DIR}/click)
add_window_test(Window.TheCloseButtonEndsTheRunCleanly
  --title tarot --action close --expect "scene \"test\" loaded"
  -- $<TARGET_FILE:tarot> --scene test --data-dir ${WINDOW_RUN_DIR}/close)
# The menu's window made taller (540 x 960 to 540 x 1170) as a user drags its border: a click where
# the close button then shows opens the quit dialog (the script prints it and ends the run).
add_window_test(Window.AResizedWindowPlacesTheMenusTopBarAnewWhereClicksReachIt
  --title tarot --ready "> wait 8" --resize 540x1170 --action click --at 485,30
  --expect "/ui/exit_dialog active=true pos=(0, 0, 0) rot=(0, 0, 0) lpos=(0, 0, 0) lrot=(0, 0, 0) lscale=(1, 1, 1)"
  -- $<TARGET_FILE:tarot> --scene 3_select --size 540x960
     --script ${CMAKE_CURRENT_LIST_DIR}/resized_menu.tarot --data-dir ${WINDOW_RUN_DIR}/resized)
add_window_test(Window.AScriptsQuitEndsTheRunCleanly
  --title tarot --action none --expect "> quit"
  -- $<TARGET_FILE:tarot> --scene test --script ${CMAKE_CURRENT_LIST_DIR}/quit.tarot --data-dir ${WINDOW_RUN_DIR}/quit)

# The runner's `screenshot` under --offscreen: a PNG in the data folder, no display needed.
add_test(NAME Offscreen.AScriptsScreenshotLandsInTheDataFolder
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot>
          "-DARGS=--offscreen;--scene;test;--script;${CMAKE_CURRENT_LIST_DIR}/screenshot.tarot;--data-dir;${WINDOW_RUN_DIR}/offscreen"
          -DEXPECT_CODE=0 "-DEXPECT_OUTPUT=\\[engine\\] screenshot .*/offscreen/shot.png"
          -DEXPECT_FILE=${WINDOW_RUN_DIR}/offscreen/shot.png
          -P ${CMAKE_CURRENT_LIST_DIR}/../core/run_and_check.cmake)
set_tests_properties(Offscreen.AScriptsScreenshotLandsInTheDataFolder PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0")
