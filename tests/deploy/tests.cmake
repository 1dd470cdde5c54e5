# nginx in front of tarot-card-server with the site config of deploy/nginx/ (skipped without nginx).
add_test(NAME Deploy.NginxSite COMMAND bash ${CMAKE_SOURCE_DIR}/deploy/run-nginx-test.sh $<TARGET_FILE:tarot-card-server>)
set_tests_properties(Deploy.NginxSite PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
