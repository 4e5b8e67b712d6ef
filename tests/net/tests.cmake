# The net tests start the development server as a child process (kz_test_devserver) and check
# digests themselves.
if(TARGET test_net AND TARGET devserver)
  target_link_libraries(test_net PRIVATE OpenSSL::Crypto nlohmann_json::nlohmann_json)
endif()
