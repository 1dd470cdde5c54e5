# tarot-db as a program: against the openssl command line, on the shipped files, and its exits.
find_program(OPENSSL_PROGRAM openssl REQUIRED)
foreach(case OpensslEnciphersTarotDbDeciphers TarotDbEnciphersOpensslDeciphers
             EmptyTextUnderShippedPassPhrase CheckCountsAndDumpsRecords CheckFailuresExit1
             CheckRefusesAnIncompleteDatabase
             CipherFailuresExit1 InputFilesAreCappedAndMustBeFiles PassPhraseFromSettingsOrKeyFile HelpOnEveryCommand
             ReadingPrintsOneReading VerifyPrintsTheDraw VerifyChecksTheCommitment
             VerifyAgreesWithTheDocumentedScheme)
  add_test(NAME TarotDb.${case}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tarot_db_test.sh ${case} $<TARGET_FILE:tarot-db> ${OPENSSL_PROGRAM})
endforeach()

# tarot-db publish against a real tarot-card-server, from tarot_tests (tests/tools/db_publish_test.cpp).
add_dependencies(tarot_tests tarot-db)
target_compile_definitions(tarot_tests PRIVATE TAROT_DB_PROGRAM="$<TARGET_FILE:tarot-db>")

# tarot-db journal on a store the app filled, in every format.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(case CsvParsesBackToTheRows JsonAndTextShowTheSameRows
             NoStoreFailsAndBadFormatsAreUsageErrors UnreadableStoreTextsFailNamingThem
             FormulasAndControlCharactersStayHarmless)
  add_test(NAME TarotDb.Journal${case}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/journal_test.py ${case}
                   $<TARGET_FILE:tarot> $<TARGET_FILE:tarot-db>)
endforeach()
