# The WebAssembly build (emcmake cmake -DKZ_WEB_DEPS=<folder>): the game linked against the
# libraries scripts/web-deps.sh built from Debian's sources, written as a site into <build>/site.
# The libraries are linked by file: emcc reads "-lSDL2" and the like as ports it would download.
if(NOT KZ_WEB_DEPS OR NOT EXISTS "${KZ_WEB_DEPS}/.ready")
  message(FATAL_ERROR "KZ_WEB_DEPS must name the folder scripts/web-deps.sh printed")
endif()

include(config/dev-settings.cmake)
include(config/release-guard.cmake)
configure_file(config/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/config/build_settings.h @ONLY)

set(KZ_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# A phone downloads the code: optimised for size, but for the engine's code, which runs in every
# frame: optimised for speed it costs the page's main thread a sixth less a frame for 0.13 MB more
# (bench: the web rows).
set(CMAKE_CXX_FLAGS_RELEASE "-Os")
set(KZ_WEB_INCLUDES ${KZ_WEB_DEPS}/include ${KZ_WEB_DEPS}/include/SDL2)
set(KZ_WEB_LIBS
  ${KZ_WEB_DEPS}/lib/libSDL2_ttf.a ${KZ_WEB_DEPS}/lib/libfreetype.a ${KZ_WEB_DEPS}/lib/libSDL2_image.a
  ${KZ_WEB_DEPS}/lib/libSDL2.a
  ${KZ_WEB_DEPS}/lib/libsqlite3.a ${KZ_WEB_DEPS}/lib/libcrypto.a)

# The game's rules alone: what the number tests run under node.
file(GLOB KZ_WEB_MODEL CONFIGURE_DEPENDS model/*.cpp)
# Everything the game is made of, with the browser's HTTP client instead of libcurl and the page's
# Web Audio instead of SDL_mixer.
file(GLOB KZ_WEB_GAME CONFIGURE_DEPENDS
  engine/*.cpp engine/sdl/*.cpp engine/headless/*.cpp engine/storage/*.cpp toolkit/*.cpp
  engine/net/network_client.cpp engine/net/no_network.cpp engine/audio/null_audio.cpp
  engine/web/*.cpp core/*.cpp app/*.cpp scenes/*.cpp scenes/*/*.cpp persistence/*.cpp services/*.cpp services/*/*.cpp)
list(FILTER KZ_WEB_GAME EXCLUDE REGEX ".*/app/main\\.cpp$")
# EVP digests would link all of OpenSSL's default provider: engine/web/digest.cpp stands in.
list(FILTER KZ_WEB_GAME EXCLUDE REGEX ".*/engine/storage/digest\\.cpp$")
# The browser keeps the store in IndexedDB (engine/web/web_store.cpp), not in the SQLite file.
list(FILTER KZ_WEB_GAME EXCLUDE REGEX ".*/engine/storage/store\\.cpp$")
file(GLOB KZ_WEB_ENGINE CONFIGURE_DEPENDS engine/*.cpp engine/sdl/*.cpp engine/web/*.cpp)
set_source_files_properties(${KZ_WEB_ENGINE} PROPERTIES COMPILE_OPTIONS -O2)

# The same sources give the same site wherever they are built: no path of the build machine in it.
# Programs run under node find the assets from the working folder, the clone's root (its assets/).
function(kz_web_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated ${KZ_WEB_INCLUDES})
  target_compile_definitions(${name} PUBLIC KZ_ASSET_DIR="assets")
  target_compile_options(${name} PUBLIC -ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${KZ_WEB_DEPS}/=)
endfunction()
kz_web_library(kz_web_model ${KZ_WEB_MODEL})
kz_web_library(kz_web_game ${KZ_WEB_GAME})
target_link_libraries(kz_web_game PUBLIC kz_web_model ${KZ_WEB_LIBS})

set(KZ_WEB_PAGE ${CMAKE_SOURCE_DIR}/web)
add_executable(kenzuli app/main.cpp)
target_link_libraries(kenzuli PRIVATE kz_web_game)
# The link writes the game under its plain names into game/; the site takes them from there.
set(KZ_GAME_DIR ${CMAKE_BINARY_DIR}/game)
set_target_properties(kenzuli PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KZ_GAME_DIR})
# Lists of JavaScript library names start with "$", which make would eat: they go in files.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")
file(WRITE ${CMAKE_BINARY_DIR}/web-exports.json "[\"_main\", \"_malloc\", \"_free\", \"_kzCanvasPixelRatio\"]\n")
set(KZ_WEB_LINK -O2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  -sEXPORTED_FUNCTIONS=@${CMAKE_BINARY_DIR}/web-exports.json
  "SHELL:--pre-js ${KZ_WEB_PAGE}/one_tab.js" "SHELL:--pre-js ${KZ_WEB_PAGE}/saved_state.js"
  "SHELL:--pre-js ${KZ_WEB_PAGE}/page_pre.js" "SHELL:--pre-js ${KZ_WEB_PAGE}/page_phone.js"
  "SHELL:--js-library ${KZ_WEB_PAGE}/pixel_ratio.js")
# Each asset named on its own, in the glob's sorted order: a whole folder would be packed in the order
# the file system lists it, which differs from one clone to the next. A plain picture with a "@2x"
# twin stays out of the package: a phone never draws it (two pixels a point or more), and where a
# screen would, the display takes the twin instead.
file(GLOB_RECURSE KZ_WEB_PACKED CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
  assets/graphics/* assets/fonts/* assets/sounds/* assets/themes/*)
foreach(f ${KZ_WEB_PACKED})
  string(REGEX REPLACE "\\.png$" "@2x.png" twin ${f})
  if(f MATCHES "\\.png$" AND NOT f MATCHES "@[0-9]x\\.png$" AND EXISTS ${CMAKE_SOURCE_DIR}/assets/${twin})
    continue()
  endif()
  string(REPLACE "@" "@@" at "${f}")  # the packager's "src@dst" takes "@@" for an "@" of a name
  list(APPEND KZ_WEB_LINK "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/${at}@/assets/${at}")
endforeach()
target_link_options(kenzuli PRIVATE ${KZ_WEB_LINK})
# The link writes the .data and the step after it copies the page: a changed asset or page file
# must link again.
file(GLOB_RECURSE KZ_WEB_ASSETS CONFIGURE_DEPENDS assets/graphics/* assets/fonts/* assets/sounds/* assets/themes/* web/*)
set_property(TARGET kenzuli APPEND PROPERTY LINK_DEPENDS ${KZ_WEB_ASSETS})

# The site (cmake/web-site.cmake): the game's files under names that carry the build's key, the
# page that loads them, the manifest, the icons and a service worker.
add_custom_command(TARGET kenzuli POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DGAME=${KZ_GAME_DIR} -DSITE=${KZ_SITE_DIR} -DPAGE=${KZ_WEB_PAGE}
          -P ${CMAKE_SOURCE_DIR}/cmake/web-site.cmake
  VERBATIM)

# The number rules under node: the model's own tests, built with GoogleTest from Debian's sources.
if(EXISTS /usr/src/googletest/googletest/src/gtest-all.cc)
  set(gt /usr/src/googletest/googletest)
  set(gm /usr/src/googletest/googlemock)
  add_library(kz_web_gtest STATIC ${gt}/src/gtest-all.cc ${gm}/src/gmock-all.cc ${gt}/src/gtest_main.cc)
  target_include_directories(kz_web_gtest SYSTEM PUBLIC ${gt}/include ${gm}/include PRIVATE ${gt} ${gm})
  file(GLOB KZ_WEB_MODEL_TESTS CONFIGURE_DEPENDS tests/model/*_test.cpp)
  add_executable(test_model_web ${KZ_WEB_MODEL_TESTS})
  target_link_libraries(test_model_web PRIVATE kz_web_model kz_web_gtest)
  target_include_directories(test_model_web PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_options(test_model_web PRIVATE -O2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  # The store's and the digests' own tests on the browser build's SQLite and digests, the files
  # on node's real file system.
  # The desktop's SQLite store is linked as an object of its own, so the game library's browser
  # store (an archive member defining the same functions) is never pulled in.
  add_executable(test_storage_web tests/storage/digest_test.cpp tests/storage/store_test.cpp
                                  tests/storage/store_damage_test.cpp tests/storage/store_seal_test.cpp
                                  engine/storage/store.cpp)
  target_link_libraries(test_storage_web PRIVATE kz_web_game kz_web_gtest)
  target_include_directories(test_storage_web PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_options(test_storage_web PRIVATE -O2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1
                      -sEXIT_RUNTIME=1)
endif()

# The model's number rules over a table of inputs, to compare with the native build's lines.
add_executable(model_digest tests/web/model_digest.cpp)
target_link_libraries(model_digest PRIVATE kz_web_model)
target_link_options(model_digest PRIVATE -O2 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

# The digests over a table of texts and keys, to compare with the native build's lines.
add_executable(digest_lines tests/web/digest_lines.cpp)
target_link_libraries(digest_lines PRIVATE kz_web_game)
target_link_options(digest_lines PRIVATE -O2 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
