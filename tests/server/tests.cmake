# The card server tests in tarot_tests start the real tarot-card-server program; the tests of its
# parts link its library.
add_dependencies(tarot_tests tarot-card-server)
target_compile_definitions(tarot_tests PRIVATE TAROT_CARD_SERVER="$<TARGET_FILE:tarot-card-server>")
target_link_libraries(tarot_tests PRIVATE tarot_server)

# The card server stands apart from the engine and the app (docs/layers.md): of our libraries it links
# only the card text rules and the cipher, so none of the shared libraries the engine needs.
add_test(NAME server.links_no_engine_beyond_the_cipher
  COMMAND bash -c "needed=$(readelf -d \"$0\") || exit 2
                   if grep -E 'lib(SDL2|curl|sqlite3|png16|vpx)' <<<\"$needed\"; then
                     echo \"$0 links a library of the engine\"; exit 1
                   fi" $<TARGET_FILE:tarot-card-server>)
