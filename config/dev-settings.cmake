# Development build settings. Every value here points at the local dev servers on loopback or is a
# throw-away secret for development only; a release build passes its own values with -D on the
# cmake command line (config/release-guard.cmake refuses these in a release build). None of these is
# ever printed or logged.

# A cache setting with its development default; the default is remembered for the release guard.
macro(kz_dev_setting name value doc)
  set(KZ_DEV_DEFAULT_${name} "${value}")
  set(${name} "${value}" CACHE STRING "${doc}")
endmacro()

kz_dev_setting(KZ_DEV_PORT "8787" "Port of the local dev server")
kz_dev_setting(KZ_TIME_SERVER_URL "http://127.0.0.1:${KZ_DEV_PORT}" "Scheme and host of the time server")
kz_dev_setting(KZ_TIME_HASH_SALT "devTimeSalt0123456789AB" "23-character salt shared with the time server")
kz_dev_setting(KZ_PARTNER_SERVER_URL "http://127.0.0.1:${KZ_DEV_PORT}" "Scheme and host of the partner web service")
kz_dev_setting(KZ_PARTNER_SHARED_SECRET "devPartnerSecret7" "17-character secret shared with the partner server")
kz_dev_setting(KZ_AD_APP_ID_IOS "0123456789abcdef01234567" "Ad network app id (iOS), 24 hex digits")
kz_dev_setting(KZ_AD_APP_SIGNATURE_IOS "0123456789abcdef0123456789abcdef01234567" "Ad network app signature (iOS), 40 hex digits")
kz_dev_setting(KZ_AD_APP_ID_ANDROID "fedcba9876543210fedcba98" "Ad network app id (Android), 24 hex digits")
kz_dev_setting(KZ_AD_APP_SIGNATURE_ANDROID "fedcba9876543210fedcba9876543210fedcba98" "Ad network app signature (Android), 40 hex digits")
kz_dev_setting(KZ_FB_APP_ID "100000000000001" "Social network application id")
kz_dev_setting(KZ_STORE_INTEGRITY_KEY "devStoreKey13" "13-character integrity key of the saved state")
kz_dev_setting(KZ_SCRAMBLER_OFFSET "4711" "Scrambler offset K, a whole number from 1000 to 9999")
