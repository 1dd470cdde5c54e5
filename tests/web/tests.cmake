# The web build's groundwork in headless Chromium (label web): the libraries built for the browser
# answer as Debian's do on the desktop, and the bare SDL2 + WebGL 2 page shows its first frame. Skipped
# until bash scripts/web_libs.sh has built the library cache.
foreach(check IN ITEMS "libraries_built_for_the_browser_answer_as_on_the_desktop libraries"
                       "bare_sdl2_page_shows_its_first_frame_on_webgl2 bare_start")
  separate_arguments(check)
  list(GET check 0 name)
  list(GET check 1 mode)
  add_test(NAME web.${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web_test.sh ${mode})
  set_tests_properties(web.${name} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
