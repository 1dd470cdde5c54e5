# tarot-db as a program: against the openssl command line, on the shipped files, and its exits.
find_program(OPENSSL_PROGRAM openssl REQUIRED)
foreach(case openssl_enciphers_tarot_db_deciphers tarot_db_enciphers_openssl_deciphers
             empty_text_under_shipped_pass_phrase check_counts_and_dumps_records check_failures_exit_1
             check_refuses_an_incomplete_database
             cipher_failures_exit_1 input_files_are_capped_and_must_be_files pass_phrase_from_settings_or_key_file help_on_every_command
             reading_prints_one_reading verify_prints_the_draw verify_checks_the_commitment
             verify_agrees_with_the_documented_scheme)
  add_test(NAME tarot_db.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tarot_db_test.sh ${case} $<TARGET_FILE:tarot-db> ${OPENSSL_PROGRAM})
endforeach()

# tarot-db publish against a real tarot-card-server, from tarot_tests (tests/tools/db_publish_test.cpp).
add_dependencies(tarot_tests tarot-db)
target_compile_definitions(tarot_tests PRIVATE TAROT_DB_PROGRAM="$<TARGET_FILE:tarot-db>")

# tarot-db journal on a store the app filled, in every format.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(case csv_parses_back_to_the_rows json_and_text_show_the_same_rows
             no_store_fails_and_bad_formats_are_usage_errors unreadable_store_texts_fail_naming_them
             formulas_and_control_characters_stay_harmless)
  add_test(NAME tarot_db.journal_${case}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/journal_test.py ${case}
                   $<TARGET_FILE:tarot> $<TARGET_FILE:tarot-db>)
endforeach()
