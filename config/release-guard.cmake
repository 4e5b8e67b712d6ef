# A release build must not ship the development secrets or talk to a server without TLS. The project's
# own development and test builds say so with -DKZ_DEV_SETTINGS=ON. Messages name the setting, never
# its value: the values are secrets.
option(KZ_DEV_SETTINGS "Allow development secrets and http server URLs in a release build" OFF)

# CMake reads build types without regard to case ("release" builds with Release's flags), so the
# guard does too.
set(KZ_RELEASE_TYPES RELEASE RELWITHDEBINFO MINSIZEREL)
string(TOUPPER "${CMAKE_BUILD_TYPE}" kz_build_type)
if(kz_build_type IN_LIST KZ_RELEASE_TYPES AND NOT KZ_DEV_SETTINGS)
  set(kz_refused "")
  foreach(secret KZ_TIME_HASH_SALT KZ_PARTNER_SHARED_SECRET KZ_STORE_INTEGRITY_KEY
                 KZ_AD_APP_SIGNATURE_IOS KZ_AD_APP_SIGNATURE_ANDROID)
    if("${${secret}}" STREQUAL "${KZ_DEV_DEFAULT_${secret}}")
      string(APPEND kz_refused "\n  ${secret} is the development value: pass the release value with -D${secret}=...")
    endif()
  endforeach()
  foreach(url KZ_TIME_SERVER_URL KZ_PARTNER_SERVER_URL)
    if(NOT "${${url}}" MATCHES "^https://[^/]")
      string(APPEND kz_refused "\n  ${url} is not an https URL: production servers must be reached over https")
    endif()
  endforeach()
  if(kz_refused)
    message(FATAL_ERROR "A ${CMAKE_BUILD_TYPE} build refuses development settings:${kz_refused}\n"
                        "For a development or test build, configure with -DKZ_DEV_SETTINGS=ON (or a Debug build type).")
  endif()
endif()
