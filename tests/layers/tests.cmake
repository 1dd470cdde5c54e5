# The layer rules of docs/layers.md: every include of src/ (and of the tests of one layer) keeps to
# the table, and so does every symbol an engine or app library takes from another; a tree that
# breaks them fails, naming each file and line or library and symbol, and the rule.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LAYERS_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_includes.py)
set(LINKS_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_links.py)
set(LAYERS_TABLE ${CMAKE_SOURCE_DIR}/docs/layers.md)
add_test(NAME Layers.IncludeRules COMMAND ${Python3_EXECUTABLE} ${LAYERS_CHECK} ${CMAKE_SOURCE_DIR})
add_test(NAME Layers.AStrayIncludeFailsNamingFileLineAndRule
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${Python3_EXECUTABLE}"
          "-DARGS=${LAYERS_CHECK};${CMAKE_CURRENT_LIST_DIR}/fixtures/stray;--table;${LAYERS_TABLE}"
          -DEXPECT_CODE=1
          "-DEXPECT_OUTPUT=src/data/leak.cpp:3: `data` includes \"engine/core/engine_state.h\".*private to the engine: include the platform/ header.*src/data/leak.cpp:4: `data` includes \"menu/.*may include only data, dbtext, platform, present.*src/engine/core/up.cpp:2: .*engine/host/engine.h.*src/menu/peek.cpp:3: .*menu and reading never include each other.*7 stray include"
          -P ${CMAKE_SOURCE_DIR}/tests/engine/core/run_and_check.cmake)
add_test(NAME Layers.APlatformHeaderOfAFolderAboveFailsNamingFileLineAndRule
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${Python3_EXECUTABLE}"
          "-DARGS=${LAYERS_CHECK};${CMAKE_CURRENT_LIST_DIR}/fixtures/stray;--table;${LAYERS_TABLE}"
          -DEXPECT_CODE=1
          "-DEXPECT_OUTPUT=src/engine/video/shows.cpp:2: `engine/video` includes \"platform/ads.h\" of `engine/ads`, which is not below it; `engine/video` may include only the platform headers of engine/core, .*src/platform/gadget.h: has no row in the platform header table.*src/platform/input.h:4: `engine/input` includes \"platform/ui.h\" of `engine/ui`.*checked 5 files: 7 stray include"
          -P ${CMAKE_SOURCE_DIR}/tests/engine/core/run_and_check.cmake)

# The libraries as this build makes them: name, folder, archive and LINKS (those among them).
#   layer_library_list(FILE NAME=FOLDER...)
function(layer_library_list file)
  set(names "")
  foreach(entry ${ARGN})
    string(REGEX REPLACE "=.*" "" name ${entry})
    list(APPEND names ${name})
  endforeach()
  set(lines "")
  foreach(entry ${ARGN})
    string(REGEX REPLACE "=.*" "" name ${entry})
    string(REGEX REPLACE "^[^=]*=" "" folder ${entry})
    get_target_property(type ${name} TYPE)
    set(archive "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set(archive "$<TARGET_FILE:${name}>")
    endif()
    get_target_property(links ${name} INTERFACE_LINK_LIBRARIES)
    set(own "")
    foreach(link ${links})
      if(link IN_LIST names)
        list(APPEND own ${link})
      endif()
    endforeach()
    string(APPEND lines "${name}\t${folder}\t${archive}\t${own}\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${lines}")
endfunction()

get_property(layer_libraries GLOBAL PROPERTY TAROT_LAYER_LIBRARIES)
layer_library_list(${CMAKE_BINARY_DIR}/layers/libraries.txt ${layer_libraries})
add_test(NAME Layers.LinkRules
  COMMAND ${Python3_EXECUTABLE} ${LINKS_CHECK} ${CMAKE_BINARY_DIR}/layers/libraries.txt --table ${LAYERS_TABLE}
          --nm ${CMAKE_NM})

# Small libraries for the check to fail on: video calls the UI toolkit without linking it, core calls
# the video player, which is above it, and input links the UI toolkit, also above it.
set(LINK_FIXTURES ${CMAKE_CURRENT_LIST_DIR}/fixtures/links/src/engine)
add_library(layers_fixture_ui STATIC ${LINK_FIXTURES}/ui/widgets.cpp)
add_library(layers_fixture_video STATIC ${LINK_FIXTURES}/video/player.cpp)
add_library(layers_fixture_core STATIC ${LINK_FIXTURES}/core/scene.cpp)
add_library(layers_fixture_input STATIC ${LINK_FIXTURES}/input/input.cpp)
target_link_libraries(layers_fixture_input PUBLIC layers_fixture_ui)
layer_library_list(${CMAKE_BINARY_DIR}/layers/fixture_libraries.txt layers_fixture_ui=engine/ui
  layers_fixture_video=engine/video layers_fixture_core=engine/core layers_fixture_input=engine/input)
add_test(NAME Layers.ASymbolFromALibraryNotLinkedFailsNamingSymbolAndRule
  COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${Python3_EXECUTABLE}"
          "-DARGS=${LINKS_CHECK};${CMAKE_BINARY_DIR}/layers/fixture_libraries.txt;--table;${LAYERS_TABLE};--nm;${CMAKE_NM}"
          -DEXPECT_CODE=1
          "-DEXPECT_OUTPUT=layers_fixture_input: `engine/input` links layers_fixture_ui of `engine/ui`, which is not below it; its row uses engine/math.*liblayers_fixture_video.a.player.cpp.o.: `engine/video` takes engine::UIWidget::ui_corners.. const from layers_fixture_ui of `engine/ui`, which layers_fixture_video does not link; .*its row allows `engine/ui`: add layers_fixture_ui to its LINKS.*liblayers_fixture_core.a.scene.cpp.o.: `engine/core` takes engine::video_frames.. from layers_fixture_video of `engine/video`, which layers_fixture_core does not link; .*move the code that needs `engine/video` up to a folder that uses it.*checked 4 libraries: 3 fault"
          -P ${CMAKE_SOURCE_DIR}/tests/engine/core/run_and_check.cmake)
set_tests_properties(Layers.IncludeRules Layers.AStrayIncludeFailsNamingFileLineAndRule
  Layers.APlatformHeaderOfAFolderAboveFailsNamingFileLineAndRule Layers.LinkRules
  Layers.ASymbolFromALibraryNotLinkedFailsNamingSymbolAndRule PROPERTIES LABELS layers)
