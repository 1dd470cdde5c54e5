# scripts/run.sh on this build: local card server, app without a display, server stopped at the end.
add_test(NAME run_sh.starts_a_seeded_local_server_runs_the_app_and_stops_the_server
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_sh_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(run_sh.starts_a_seeded_local_server_runs_the_app_and_stops_the_server PROPERTIES TIMEOUT 600)
