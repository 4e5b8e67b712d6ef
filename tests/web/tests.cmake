# The web build's tests (label "web"): the game in headless Chromium at a phone's viewport, and the
# model's number rules, the store and the digests compiled to WebAssembly under node. They use the
# site `make web` built in KZ_WEB_BUILD; screenshots are kept in <build>/web-artifacts/.
set(KZ_WEB_BUILD "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "Folder of the web build (make web)")
if(TARGET devserver)
  add_test(NAME web.phone
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/phone_web_test.py ${KZ_WEB_BUILD}/site
                   $<TARGET_FILE:devserver> ${CMAKE_BINARY_DIR}/web-artifacts/phone ${KZ_SCRAMBLER_OFFSET})
  set_tests_properties(web.phone PROPERTIES LABELS web TIMEOUT 300)
  add_test(NAME web.desktop_match
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/desktop_match_web_test.py ${KZ_WEB_BUILD}/site
                   $<TARGET_FILE:devserver> ${CMAKE_BINARY_DIR}/web-artifacts/desktop-match ${KZ_SCRAMBLER_OFFSET}
                   ${CMAKE_SOURCE_DIR}/tests/e2e/reference)
  set_tests_properties(web.desktop_match PROPERTIES LABELS web TIMEOUT 300)
  # Saves in the browser: each case a test of its own, so that they run side by side.
  foreach(case tabs kill reload faults keep)
    add_test(NAME web.saves_${case}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/saves_web_test.py ${case} ${KZ_WEB_BUILD}
                     $<TARGET_FILE:devserver> ${CMAKE_BINARY_DIR}/web-artifacts/saves-${case} ${KZ_SCRAMBLER_OFFSET})
    set_tests_properties(web.saves_${case} PROPERTIES LABELS web TIMEOUT 600)
  endforeach()
  add_test(NAME web.update
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/update_web_test.py ${KZ_WEB_BUILD} ${CMAKE_SOURCE_DIR}
                   $<TARGET_FILE:devserver> ${CMAKE_BINARY_DIR}/web-artifacts/update)
  set_tests_properties(web.update PROPERTIES LABELS web TIMEOUT 300)
  # The other engines a phone may bring, each a short smoke test in a virtual display of its own.
  foreach(engine firefox webkit)
    add_test(NAME web.${engine}
             COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/engines_web_test.py ${engine} ${KZ_WEB_BUILD}/site
                     $<TARGET_FILE:devserver> ${CMAKE_BINARY_DIR}/web-artifacts/${engine} ${KZ_SCRAMBLER_OFFSET})
    set_tests_properties(web.${engine} PROPERTIES LABELS web TIMEOUT 300)
  endforeach()
endif()
add_test(NAME web.model_node COMMAND node --no-experimental-fetch ${KZ_WEB_BUILD}/test_model_web.js)
set_tests_properties(web.model_node PROPERTIES LABELS web TIMEOUT 300)
# The browser's SQLite is built without triggers, which one case plants to make a row fail midway.
add_test(NAME web.storage_node COMMAND node --no-experimental-fetch ${KZ_WEB_BUILD}/test_storage_web.js
                                       --gtest_filter=-StoreTest.SetManyLandsWholeOrNotAtAll)
set_tests_properties(web.storage_node PROPERTIES LABELS web TIMEOUT 300)

# The same number rules on both builds, bit for bit: the native lines against node's.
if(TARGET kz_core)
  set(kz_rules_lib kz_core)
else()
  set(kz_rules_lib kz_model)
endif()
add_executable(model_digest ${CMAKE_CURRENT_LIST_DIR}/model_digest.cpp)
target_link_libraries(model_digest PRIVATE ${kz_rules_lib})
add_test(NAME web.model_same_as_native
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/same_lines.sh $<TARGET_FILE:model_digest> ${KZ_WEB_BUILD}/model_digest.js
                 ${CMAKE_BINARY_DIR}/web-artifacts/model)
set_tests_properties(web.model_same_as_native PROPERTIES LABELS web TIMEOUT 120)

# The digests on both builds: EVP natively, the hash cores with their own HMAC in the browser.
add_executable(digest_lines ${CMAKE_CURRENT_LIST_DIR}/digest_lines.cpp)
target_link_libraries(digest_lines PRIVATE kz_storage)
add_test(NAME web.digest_same_as_native
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/same_lines.sh $<TARGET_FILE:digest_lines> ${KZ_WEB_BUILD}/digest_lines.js
                 ${CMAKE_BINARY_DIR}/web-artifacts/digest)
set_tests_properties(web.digest_same_as_native PROPERTIES LABELS web TIMEOUT 120)
