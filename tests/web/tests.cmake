# The web build in headless Chromium (label web): the libraries built for the browser answer as
# Debian's do on the desktop, the bare SDL2 + WebGL 2 page shows its first frame, and the app built
# for the browser (the fixture web_app: the web preset's build/web) plays a whole reading as the
# desktop does. Skipped until bash scripts/web_libs.sh has built the library cache.
foreach(check IN ITEMS "libraries_built_for_the_browser_answer_as_on_the_desktop libraries"
                       "bare_sdl2_page_shows_its_first_frame_on_webgl2 bare_start")
  separate_arguments(check)
  list(GET check 0 name)
  list(GET check 1 mode)
  add_test(NAME web.${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web_test.sh ${mode})
  set_tests_properties(web.${name} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()

add_test(NAME web.the_app_builds_for_the_browser COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web_test.sh app)
set_tests_properties(web.the_app_builds_for_the_browser PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 1200
                     FIXTURES_SETUP web_app)
add_test(NAME web.a_scripted_reading_in_the_page_ends_with_the_desktops_card_for_the_same_seed
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web_test.sh reading $<TARGET_FILE:tarot> $<TARGET_FILE:tarot-db>
                 $<TARGET_FILE:tarot-card-server>)
set_tests_properties(web.a_scripted_reading_in_the_page_ends_with_the_desktops_card_for_the_same_seed PROPERTIES
                     LABELS web SKIP_RETURN_CODE 77 TIMEOUT 900 FIXTURES_REQUIRED web_app)
add_test(NAME web.a_script_or_settings_that_does_not_load_or_a_server_down_is_said_plainly
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web_test.sh bad_input $<TARGET_FILE:tarot> $<TARGET_FILE:tarot-db>
                 $<TARGET_FILE:tarot-card-server>)
set_tests_properties(web.a_script_or_settings_that_does_not_load_or_a_server_down_is_said_plainly PROPERTIES
                     LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300 FIXTURES_REQUIRED web_app)
