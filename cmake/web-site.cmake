# Writes the site (cmake -DGAME=<linked game> -DSITE=<site> -DPAGE=<web folder> -P this) from the
# game's files as the link left them (kenzuli.js, .wasm, .data) and the page's own:
# - the game's files under names that carry the build's key, kenzuli.<key>.<ext>: 16 hex digits made
#   from their contents, so a host may cache them for good and a page never mixes two builds;
# - index.html, which loads those names, the manifest and the icons, under their plain names;
# - sw.js, whose cache is named after the contents of every file it keeps, so any change installs anew.
# The same game files give the same site, byte for byte: the packager's random package id is replaced
# by one made from the packed data.
file(READ ${GAME}/kenzuli.js js)
file(SHA256 ${GAME}/kenzuli.data data_digest)
string(SUBSTRING ${data_digest} 0 8 a)
string(SUBSTRING ${data_digest} 8 4 b)
string(SUBSTRING ${data_digest} 12 4 c)
string(SUBSTRING ${data_digest} 16 4 d)
string(SUBSTRING ${data_digest} 20 12 e)
string(REGEX MATCHALL "\"package_uuid\":\"[0-9a-f-]+\"" ids "${js}")
list(LENGTH ids count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "kenzuli.js: expected one package id, found ${count}")
endif()
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${a}-${b}-${c}-${d}-${e}\"" js "${js}")
string(SHA256 js_digest "${js}")
file(SHA256 ${GAME}/kenzuli.wasm wasm_digest)
string(SHA256 key "${js_digest}${wasm_digest}${data_digest}")
string(SUBSTRING ${key} 0 16 KZ_BUILD_KEY)

file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
file(WRITE ${SITE}/kenzuli.${KZ_BUILD_KEY}.js "${js}")
file(COPY_FILE ${GAME}/kenzuli.wasm ${SITE}/kenzuli.${KZ_BUILD_KEY}.wasm)
file(COPY_FILE ${GAME}/kenzuli.data ${SITE}/kenzuli.${KZ_BUILD_KEY}.data)
configure_file(${PAGE}/index.html ${SITE}/index.html @ONLY)
foreach(f manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
  configure_file(${PAGE}/${f} ${SITE}/${f} COPYONLY)
endforeach()

set(files index.html manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png
          kenzuli.${KZ_BUILD_KEY}.js kenzuli.${KZ_BUILD_KEY}.wasm kenzuli.${KZ_BUILD_KEY}.data)
set(list "\"./\"")
set(digests "")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digests ${h})
  string(APPEND list ", \"${f}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 KZ_SITE_VERSION)
set(KZ_SITE_FILES ${list})
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
