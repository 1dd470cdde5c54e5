# The installed layout and the packages' files: the installed programs find their assets, the
# desktop entry and the metainfo validate, the man pages render cleanly and name every option, the
# icons have their sizes, LICENSE lists what the notice panel lists, and the systemd unit verifies.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
set(packaging_test ${CMAKE_CURRENT_LIST_DIR}/packaging_test.sh)

foreach(case installed_programs_find_their_assets installed_programs_run man_pages_render_every_option
             systemd_unit_verifies_and_is_sandboxed)
  add_test(NAME packaging.${case}
           COMMAND bash ${packaging_test} ${case} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
endforeach()
set_tests_properties(packaging.systemd_unit_verifies_and_is_sandboxed PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME packaging.desktop_entry_validates
         COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/com.brontal.Tarot.desktop)
add_test(NAME packaging.metainfo_validates
         COMMAND ${APPSTREAMCLI} validate --no-net ${CMAKE_BINARY_DIR}/packaging/com.brontal.Tarot.metainfo.xml)
foreach(case licence_lists_the_notice_panels_fonts_and_libraries icons_have_their_sizes)
  add_test(NAME packaging.${case}
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/check_packaging.py ${case}
                   ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
endforeach()
