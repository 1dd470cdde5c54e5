# The default data folder follows the XDG rules and is the folder SDL's preference path names: with
# XDG_DATA_HOME, and with only HOME (each in a fresh folder of its own, since both make it).
add_executable(tarot-data-dir-probe ${CMAKE_CURRENT_LIST_DIR}/data_dir_probe.cpp)
target_link_libraries(tarot-data-dir-probe PRIVATE tarot_engine_system SDL2::SDL2)

set(DATA_DIR_RUNS ${CMAKE_BINARY_DIR}/data-dir-runs)
foreach(case xdg home)
  if(case STREQUAL xdg)
    set(env XDG_DATA_HOME=${DATA_DIR_RUNS}/xdg/share HOME=${DATA_DIR_RUNS}/xdg/home)
    set(expected ${DATA_DIR_RUNS}/xdg/share/Brontal/Tarot/)
    set(name Paths.TheDataFolderIsInXdgDataHomeWhereSdlPutsIt)
  else()
    set(env --unset=XDG_DATA_HOME HOME=${DATA_DIR_RUNS}/home)
    set(expected ${DATA_DIR_RUNS}/home/.local/share/Brontal/Tarot/)
    set(name Paths.WithoutXdgDataHomeTheDataFolderIsInLocalShareWhereSdlPutsIt)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} "-DCOMMAND=${CMAKE_COMMAND}"
            "-DARGS=-E;env;--unset=TAROT_DATA_DIR;${env};$<TARGET_FILE:tarot-data-dir-probe>"
            -DEXPECT_CODE=0 "-DEXPECT_OUTPUT=^data folder: ${expected}\nSDL's preference folder: ${expected}\n$"
            -DFRESH_DIR=${DATA_DIR_RUNS}/${case} -P ${CMAKE_SOURCE_DIR}/tests/engine/core/run_and_check.cmake)
endforeach()
