# scripts/run.sh on this build: local card server, app without a display, server stopped at the end.
add_test(NAME RunSh.StartsASeededLocalServerRunsTheAppAndStopsTheServer
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_sh_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(RunSh.StartsASeededLocalServerRunsTheAppAndStopsTheServer PROPERTIES TIMEOUT 600)
