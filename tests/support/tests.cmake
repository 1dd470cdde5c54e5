# Test helpers shared by the unit tests: #include "support/temp_dir.h".
target_include_directories(tarot_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
