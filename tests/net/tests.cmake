# The net tests start the development server as a child process and check digests themselves.
if(TARGET test_net AND TARGET devserver)
  target_compile_definitions(test_net PRIVATE KZ_DEVSERVER_PATH="$<TARGET_FILE:devserver>")
  add_dependencies(test_net devserver)
  target_link_libraries(test_net PRIVATE OpenSSL::Crypto nlohmann_json::nlohmann_json)
endif()
# The https tests run cpp-httplib's TLS server in the test itself.
if(TARGET test_net)
  target_link_libraries(test_net PRIVATE PkgConfig::HTTPLIB)
endif()
