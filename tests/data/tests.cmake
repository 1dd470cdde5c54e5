# The synchronisation, download screen and upload tool tests run the built app and the card server.
add_dependencies(tarot_tests tarot tarot-card-server)
target_compile_definitions(tarot_tests PRIVATE TAROT_APP_PROGRAM="$<TARGET_FILE:tarot>")
