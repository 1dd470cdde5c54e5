# The committed art: every card face reads differently turned 180 degrees, and every free-standing
# interface piece fades to nothing at its edges (art/check_art.py, which names each failing file).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME Art.FacesSingleEndedAndEdgesFade
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/art/check_art.py ${CMAKE_SOURCE_DIR}/assets)
