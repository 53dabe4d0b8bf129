# The WebAssembly build (the `web` preset, Debian's emscripten). SDL2, SDL2_ttf, SDL2_mixer,
# FreeType and Box2D come from build/web-deps, which scripts/build_web_deps.sh fills once from
# Debian's source packages; fmt, spdlog, nlohmann-json and CLI11 are used header-only from the
# system's include folder.

set(EB_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps/prefix)
if(NOT EXISTS ${EB_WEB_DEPS}/.stamp)
  message(STATUS "web: building the libraries of the web version once (a few minutes)")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build_web_deps.sh RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "web: scripts/build_web_deps.sh failed; run ./scripts/setup.sh --web first")
  endif()
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${EB_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${EB_WEB_DEPS})
# Emscripten's own folder has an SDL2 package that would fetch its port: name ours outright.
foreach(pkg SDL2 SDL2_ttf SDL2_mixer box2d freetype)
  set(${pkg}_DIR ${EB_WEB_DEPS}/lib/cmake/${pkg} CACHE PATH "" FORCE)
endforeach()

find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# Header-only libraries: only their own folders of /usr/include, never the system's C headers.
set(EB_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir fmt spdlog nlohmann CLI)
  if(NOT EXISTS ${EB_WEB_HEADERS}/${dir})
    file(MAKE_DIRECTORY ${EB_WEB_HEADERS})
    file(CREATE_LINK /usr/include/${dir} ${EB_WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(eb_web_headers INTERFACE)
target_include_directories(eb_web_headers SYSTEM INTERFACE ${EB_WEB_HEADERS})
add_library(fmt::fmt ALIAS eb_web_headers)
target_compile_definitions(eb_web_headers INTERFACE FMT_HEADER_ONLY=1 SPDLOG_HEADER_ONLY=1
  SPDLOG_FMT_EXTERNAL=1 SPDLOG_NO_THREAD_ID=1)
add_library(spdlog::spdlog ALIAS eb_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS eb_web_headers)
add_library(CLI11::CLI11 ALIAS eb_web_headers)

# libc++ 13 has its coroutines under std::experimental (platform/Portable.h picks them).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# eb_web_page(TARGET): links TARGET as the game's page in build/web/page: emberblade.js and
# .wasm, emberblade.data (content/ and the font, mounted where the game looks for them), the
# web app manifest and its icons; then web/finish_page.mjs stamps the build's version into
# index.html and the service worker (sw.js) and writes brotli and gzip copies of the files.
function(eb_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/web)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  # The page carries the font cut down to the characters the game shows (a fifth of the bytes).
  set(small_font ${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf)
  file(GLOB_RECURSE content_json CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json
       ${PROJECT_SOURCE_DIR}/content/*.po)
  add_custom_command(OUTPUT ${small_font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
    COMMAND python3 ${web}/subset_font.py ${font} ${small_font} ${PROJECT_SOURCE_DIR}/content
    DEPENDS ${web}/subset_font.py ${font} ${content_json}
    COMMENT "the font's characters the game shows")
  add_custom_target(web_font DEPENDS ${small_font})
  add_dependencies(${target} web_font)
  # CMake would mangle the '$' of these names on the command line: they go through a file.
  file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0 -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json
    -sEXPORTED_FUNCTIONS=[_main,_emberblade_probe] -sEXPORTED_RUNTIME_METHODS=[ccall]
    -lidbfs.js "SHELL:--pre-js ${web}/pre.js" "SHELL:--js-library ${web}/library.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${small_font}@${font}"
    "SHELL:--exclude-file *README.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/pre.js ${web}/library.js
                                                            ${small_font})
  # The page is rebuilt when content changes (the packager takes the whole folder).
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content})

  add_custom_command(OUTPUT ${page}/manifest.webmanifest ${page}/icon-192.png ${page}/icon-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/manifest.webmanifest ${page}
    COMMAND python3 ${web}/make_icon.py ${PROJECT_SOURCE_DIR}/content ${page}/icon-192.png 192
    COMMAND python3 ${web}/make_icon.py ${PROJECT_SOURCE_DIR}/content ${page}/icon-512.png 512
    DEPENDS ${web}/manifest.webmanifest ${web}/make_icon.py
    COMMENT "web app manifest and icons")
  add_custom_target(web_icons DEPENDS ${page}/manifest.webmanifest ${page}/icon-512.png)
  add_dependencies(${target} web_icons)

  find_program(EB_WEB_NODE node REQUIRED)
  add_custom_command(OUTPUT ${page}/index.html ${page}/sw.js
    COMMAND ${EB_WEB_NODE} ${web}/finish_page.mjs ${page}
    DEPENDS ${target} ${web}/finish_page.mjs ${web}/index.html ${web}/sw.js
            ${page}/manifest.webmanifest ${page}/icon-192.png ${page}/icon-512.png
    COMMENT "web page: version, service worker and compressed copies")
  add_custom_target(web_page ALL DEPENDS ${page}/index.html ${page}/sw.js)
endfunction()
