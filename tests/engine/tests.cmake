# Program tests of the engine's folders: every tests/engine/<folder>/tests.cmake.
file(GLOB ENGINE_TEST_CMAKE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/tests.cmake)
foreach(f ${ENGINE_TEST_CMAKE_FILES})
  include(${f})
endforeach()
