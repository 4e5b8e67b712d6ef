# Development build settings. Every value here points at the local dev servers on loopback or is a
# throw-away secret for development only; a release build passes its own values with -D on the
# cmake command line (see docs/BUILD_SETTINGS.md). None of these is ever printed or logged.
set(KZ_DEV_PORT "8787" CACHE STRING "Port of the local dev server")
set(KZ_TIME_SERVER_URL "http://127.0.0.1:${KZ_DEV_PORT}" CACHE STRING "Scheme and host of the time server")
set(KZ_TIME_HASH_SALT "devTimeSalt0123456789AB" CACHE STRING "23-character salt shared with the time server")
set(KZ_PARTNER_SERVER_URL "http://127.0.0.1:${KZ_DEV_PORT}" CACHE STRING "Scheme and host of the partner web service")
set(KZ_PARTNER_SHARED_SECRET "devPartnerSecret7" CACHE STRING "17-character secret shared with the partner server")
set(KZ_AD_APP_ID_IOS "0123456789abcdef01234567" CACHE STRING "Ad network app id (iOS), 24 hex digits")
set(KZ_AD_APP_SIGNATURE_IOS "0123456789abcdef0123456789abcdef01234567" CACHE STRING "Ad network app signature (iOS), 40 hex digits")
set(KZ_AD_APP_ID_ANDROID "fedcba9876543210fedcba98" CACHE STRING "Ad network app id (Android), 24 hex digits")
set(KZ_AD_APP_SIGNATURE_ANDROID "fedcba9876543210fedcba9876543210fedcba98" CACHE STRING "Ad network app signature (Android), 40 hex digits")
set(KZ_FB_APP_ID "100000000000001" CACHE STRING "Social network application id")
set(KZ_STORE_INTEGRITY_KEY "devStoreKey13" CACHE STRING "13-character integrity key of the saved state")
set(KZ_SCRAMBLER_OFFSET "4711" CACHE STRING "Scrambler offset K, a whole number from 1000 to 9999")
