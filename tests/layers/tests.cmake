# The layer rules of docs/layers.md: every include of src/ (and of the tests of one layer) keeps to
# the table; a tree with stray includes fails, naming each file, line and rule.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LAYERS_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_includes.py)
add_test(NAME layers.include_rules COMMAND ${Python3_EXECUTABLE} ${LAYERS_CHECK} ${CMAKE_SOURCE_DIR})
add_test(NAME layers.a_stray_include_fails_naming_file_line_and_rule
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${Python3_EXECUTABLE}"
          "-DARGS=${LAYERS_CHECK};${CMAKE_CURRENT_LIST_DIR}/fixtures/stray;--table;${CMAKE_SOURCE_DIR}/docs/layers.md"
          -DEXPECT_CODE=1
          "-DEXPECT_OUTPUT=src/data/leak.cpp:3: `data` includes \"engine/core/engine_state.h\".*private to the engine: include the platform/ header.*src/data/leak.cpp:4: `data` includes \"menu/.*may include only data, dbtext, platform, present.*src/engine/core/up.cpp:2: .*engine/host/engine.h.*src/menu/peek.cpp:3: .*menu and reading never include each other.*4 stray include"
          -P ${CMAKE_SOURCE_DIR}/tests/engine/core/run_and_check.cmake)
