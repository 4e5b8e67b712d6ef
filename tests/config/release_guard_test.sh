#!/usr/bin/env bash
# A release configuration refuses development secrets and plain-http server URLs unless the
# development switch is on. Usage: release_guard_test.sh CMAKE SOURCE_DIR [BUILD_TYPE]
# With a build type, it checks that type alone, in every spelling CMake accepts for it.
set -uo pipefail
cmake_bin=$1 source=$2 only_type=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Release values made up for this test only.
release=(-DKZ_TIME_SERVER_URL=https://time.example.test -DKZ_PARTNER_SERVER_URL=https://kvg.example.test
         -DKZ_TIME_HASH_SALT=relTimeSalt0123456789XY -DKZ_PARTNER_SHARED_SECRET=relPartnerSecret9
         -DKZ_STORE_INTEGRITY_KEY=relStoreKey99
         -DKZ_AD_APP_SIGNATURE_IOS=1111111111111111111111111111111111111111
         -DKZ_AD_APP_SIGNATURE_ANDROID=2222222222222222222222222222222222222222)
quick=(-DBUILD_TESTING=OFF -DKZ_BENCH=OFF)
failures=0
n=0

# expect NAME accepted|refused TEXT... -- cmake arguments
expect() {
  local name=$1 outcome=$2; shift 2
  local texts=()
  while [ "$1" != "--" ]; do texts+=("$1"); shift; done
  shift
  n=$((n + 1))
  local log="$work/$n.log"
  # A clean environment: a sanitizer's preloaded runtime or its options must not reach the compiler
  # checks of this fresh configuration.
  env -i PATH="$PATH" HOME="${HOME:-/tmp}" "$cmake_bin" -S "$source" -B "$work/build$n" "$@" > "$log" 2>&1
  local rc=$?
  if [ "$outcome" = accepted ] && [ $rc -ne 0 ]; then
    echo "FAIL $name: configure refused"; cat "$log"; failures=$((failures + 1)); return
  fi
  if [ "$outcome" = refused ] && [ $rc -eq 0 ]; then
    echo "FAIL $name: configure accepted"; failures=$((failures + 1)); return
  fi
  local squeezed
  squeezed=$(tr -s ' \n' ' ' < "$log")
  for t in "${texts[@]}"; do
    if ! grep -qF -- "$t" <<< "$squeezed"; then
      echo "FAIL $name: no '$t' in the output"; cat "$log"; failures=$((failures + 1)); return
    fi
  done
  # The secrets themselves are never printed.
  if grep -qE 'devTimeSalt|devPartnerSecret|devStoreKey|relTimeSalt|relPartnerSecret|relStoreKey' "$log"; then
    echo "FAIL $name: a secret value was printed"; failures=$((failures + 1)); return
  fi
  echo "ok   $name"
}

# CMake takes a build type in any letter case ("release" builds with Release's flags): every
# spelling of a release type, with every development value, is refused.
if [ -n "$only_type" ]; then
  inverted=$(tr 'a-zA-Z' 'A-Za-z' <<< "$only_type")
  for spelling in "$only_type" "${only_type,,}" "${only_type^^}" "$inverted"; do
    expect "$spelling with every development value" refused \
      "KZ_TIME_HASH_SALT is the development value" "KZ_TIME_SERVER_URL is not an https URL" \
      -- -DCMAKE_BUILD_TYPE="$spelling" "${quick[@]}"
  done
  [ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
  exit 0
fi

expect "release with every development value" refused \
  "KZ_TIME_HASH_SALT is the development value" "KZ_PARTNER_SHARED_SECRET is the development value" \
  "KZ_STORE_INTEGRITY_KEY is the development value" "KZ_TIME_SERVER_URL is not an https URL" \
  "KZ_PARTNER_SERVER_URL is not an https URL" "-DKZ_DEV_SETTINGS=ON" \
  -- -DCMAKE_BUILD_TYPE=Release "${quick[@]}"
expect "no build type means release" refused "KZ_TIME_HASH_SALT is the development value" \
  -- "${quick[@]}"
expect "relwithdebinfo too" refused "KZ_STORE_INTEGRITY_KEY is the development value" \
  -- -DCMAKE_BUILD_TYPE=RelWithDebInfo "${quick[@]}"
expect "release values but one http URL" refused "KZ_PARTNER_SERVER_URL is not an https URL" \
  -- -DCMAKE_BUILD_TYPE=Release "${quick[@]}" "${release[@]}" -DKZ_PARTNER_SERVER_URL=http://kvg.example.test
expect "release values but the development store key" refused "KZ_STORE_INTEGRITY_KEY is the development value" \
  -- -DCMAKE_BUILD_TYPE=Release "${quick[@]}" "${release[@]}" -DKZ_STORE_INTEGRITY_KEY=devStoreKey13
expect "release with release values" accepted \
  -- -DCMAKE_BUILD_TYPE=Release "${quick[@]}" "${release[@]}"
expect "release with the development switch" accepted \
  -- -DCMAKE_BUILD_TYPE=Release -DKZ_DEV_SETTINGS=ON "${quick[@]}"
expect "debug keeps the development values" accepted \
  -- -DCMAKE_BUILD_TYPE=Debug "${quick[@]}"
expect "debug in capitals too" accepted \
  -- -DCMAKE_BUILD_TYPE=DEBUG "${quick[@]}"

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
