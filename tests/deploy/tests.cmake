# The release's servers on nginx (deploy/nginx), started by scripts/nginx_local.py on free ports with
# a test authority made for the run: the configuration's HTTP behaviour over a small site
# (deploy.nginx_site), and the browser build served by it with its time answer on another origin
# (deploy.nginx_web, label web, on the site `make web` built). The game's own client against it is
# test_deploy (tests/deploy/*_test.cpp). Logs and screenshots: <build>/deploy-artifacts/.
set(KZ_WEB_BUILD "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "Folder of the web build (make web)")
# nginx, python and openssl are not ours to check: a sanitizer's preloaded runtime stays out of them.
add_test(NAME deploy.nginx_site
         COMMAND env -u LD_PRELOAD /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/nginx_site_test.py ${CMAKE_BINARY_DIR}/deploy-artifacts/site)
set_tests_properties(deploy.nginx_site PROPERTIES TIMEOUT 120)
add_test(NAME deploy.nginx_web
         COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/nginx_web_test.py ${KZ_WEB_BUILD}
                 ${CMAKE_BINARY_DIR}/deploy-artifacts/web)
set_tests_properties(deploy.nginx_web PROPERTIES LABELS web TIMEOUT 300)
