# The intro, fly-through and menu tests in tarot_tests run the built app and the card server
# (tests/data and tests/server give tarot_tests their paths). The offscreen run below shows the
# fly-through's screenshot file itself.
set(MENU_RUN_DIR ${CMAKE_BINARY_DIR}/menu-runs)
add_test(NAME Offscreen.TheFlyThroughSavesRoomScreenshotInTheDataFolder
  COMMAND ${CMAKE_COMMAND} -DCOMMAND=$<TARGET_FILE:tarot>
          "-DARGS=--offscreen;--scene;room;--size;180x320;--script;${CMAKE_CURRENT_LIST_DIR}/scripts/room.tarot;--data-dir;${MENU_RUN_DIR}/room"
          -DEXPECT_CODE=0 "-DEXPECT_OUTPUT=\\[t=25\\.[0-9]+ f=15[0-9][0-9]\\] \\[engine\\] screenshot .*/room/room_screenshot.png"
          -DEXPECT_FILE=${MENU_RUN_DIR}/room/room_screenshot.png
          -P ${CMAKE_SOURCE_DIR}/tests/engine/core/run_and_check.cmake)
set_tests_properties(Offscreen.TheFlyThroughSavesRoomScreenshotInTheDataFolder PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;LP_NUM_THREADS=0" TIMEOUT 240)
