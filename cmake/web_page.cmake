# The app for the browser (the web preset): build/web/site/ holds the page as it is served,
#   index.html   the page (src/engine/host/page/index.html): the canvas filling the viewport
#   page.js      its script (src/engine/host/page/page.js): the URL's automation, the console
#   tarot.js     Emscripten's loader, tarot.wasm the app, tarot.data the files of its file system:
#                assets/ (scenes, textures, sounds, the intro clip, texts, templates, settings; not the
#                card database's source, which the app downloads) at /assets and
#                the Nanum faces the scenes name, at the paths they name them by
#   tarot.js.gz, tarot.wasm.gz, tarot.data.gz   the same compressed, for a server that sends them
#                so where the browser accepts it (tarot-card-server --web-root)
set(site ${CMAKE_BINARY_DIR}/site)
set(page ${CMAKE_SOURCE_DIR}/src/engine/host/page)
set_target_properties(tarot PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
set(fonts ${TAROT_FONT_DIR})  # the page keeps them at the same path
set(preloads "")
foreach(folder scenes textures sounds video text resources)
  list(APPEND preloads "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/${folder}@/assets/${folder}")
endforeach()
list(APPEND preloads "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/settings.default.json@/assets/settings.default.json")
foreach(face NanumGothic NanumSquareRoundB NanumSquareRoundR)
  list(APPEND preloads "SHELL:--preload-file ${fonts}/${face}.ttf@${fonts}/${face}.ttf")
endforeach()
target_link_options(tarot PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -lidbfs.js "SHELL:-sEXPORTED_RUNTIME_METHODS=[FS,ENV,addRunDependency,removeRunDependency]" ${preloads})
set_property(TARGET tarot APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/assets/settings.default.json)
foreach(file index.html page.js)
  configure_file(${page}/${file} ${site}/${file} COPYONLY)
endforeach()
add_custom_command(TARGET tarot POST_BUILD COMMAND gzip -9 -k -f tarot.js tarot.wasm tarot.data
                   WORKING_DIRECTORY ${site} COMMENT "Compressing the page's files")
