# Completes the site after the game is linked (cmake -DSITE=<site> -DPAGE=<web folder> -P this):
# copies the page, the manifest and the icons, and writes the service worker with the list of files
# and a cache name made from their contents.
foreach(f index.html manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
  configure_file(${PAGE}/${f} ${SITE}/${f} COPYONLY)
endforeach()
set(files index.html manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png kenzuli.js kenzuli.wasm
          kenzuli.data)
set(list "\"./\"")
set(digests "")
foreach(f ${files})
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "site file missing: ${f}")
  endif()
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digests ${h})
  string(APPEND list ", \"${f}\"")
endforeach()
string(SHA256 key "${digests}")
string(SUBSTRING ${key} 0 16 KZ_SITE_KEY)
set(KZ_SITE_FILES ${list})
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
