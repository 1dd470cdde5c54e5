# The web build's groundwork in headless Chromium (label web): the libraries built for the browser
# answer as Debian's do on the desktop, and the bare SDL2 + WebGL 2 page shows its first frame. Skipped
# until bash scripts/web_libs.sh has built the library cache.
foreach(check IN ITEMS "LibrariesBuiltForTheBrowserAnswerAsOnTheDesktop libraries"
                       "BareSdl2PageShowsItsFirstFrameOnWebgl2 bare_start")
  separate_arguments(check)
  list(GET check 0 name)
  list(GET check 1 mode)
  add_test(NAME Web.${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web_test.sh ${mode})
  set_tests_properties(Web.${name} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
