# The card server tests in tarot_tests start the real tarot-card-server program; the tests of its
# parts link its library.
add_dependencies(tarot_tests tarot-card-server)
target_compile_definitions(tarot_tests PRIVATE TAROT_CARD_SERVER="$<TARGET_FILE:tarot-card-server>")
target_link_libraries(tarot_tests PRIVATE tarot_server)
