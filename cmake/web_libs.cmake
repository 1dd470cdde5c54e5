# The libraries of the web build, for a configure with the Emscripten toolchain (the web preset):
# scripts/web_libs.sh builds them from Debian's source packages into a cache outside the tree, and this
# puts that cache's prefix on every search path, so find_package and pkg_check_modules find them there
# and never the desktop's. Sets TAROT_WEB_PREFIX.
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/web_libs.sh --prefix
                OUTPUT_VARIABLE TAROT_WEB_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/web_libs.sh --is-built RESULT_VARIABLE missing)
if(missing)
  message(FATAL_ERROR "The web libraries are not all built in ${TAROT_WEB_PREFIX}: run bash scripts/web_libs.sh")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${TAROT_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${TAROT_WEB_PREFIX})
# pkg-config reads only the cache's files (emcmake sets the same, a bare toolchain file does not).
set(ENV{PKG_CONFIG_LIBDIR} ${TAROT_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# emcc's links run Node scripts that need Debian's node-acorn, outside the module path of a Node that
# is not Debian's own.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# SDL2 built outside Emscripten's ports: link in the page functions its audio calls, as the port would.
# The names start with "$", which CMake's link rules do not pass through intact: they go in a file.
file(WRITE ${CMAKE_BINARY_DIR}/sdl2_page_functions.txt "$autoResumeAudioContext\n$dynCall\n")
add_link_options(-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl2_page_functions.txt)
