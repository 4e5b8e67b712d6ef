#!/usr/bin/env bash
# The release path on one machine: the browser build with release settings (throw-away secrets
# made here for this machine, the servers at https://127.0.0.1), served by nginx with the game's
# configuration (deploy/nginx) and a test authority made for the run, the time answer on a port of
# its own. Prints the address and how to open it in a browser that trusts the authority.
#   scripts/run-release-local.sh <folder> [--check]
# --check plays it once in headless Chromium (tests/deploy/nginx_web_test.py) and stops.
# KZ_RELEASE_SITE_PORT (8443) and KZ_RELEASE_TIME_PORT (8444) choose the ports, which the build
# holds: another port builds the site again.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
folder="${1:-build-release-local}" check="${2:-}"
site_port="${KZ_RELEASE_SITE_PORT:-8443}" time_port="${KZ_RELEASE_TIME_PORT:-8444}"
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"

# Release values for this machine alone, made once and kept (a saved game is read with the store
# key it was written with); never printed. The partner's web service is not part of this: its
# address is the time server's, which answers it 404.
secrets="$folder/secrets"
mkdir -p "$secrets"
chmod 700 "$secrets"
secret() {  # name, characters, length
  [ -s "$secrets/$1" ] && return 0
  (umask 077 && /usr/bin/python3 -c 'import secrets, sys
print("".join(secrets.choice(sys.argv[1]) for _ in range(int(sys.argv[2]))), end="")' "$2" "$3" > "$secrets/$1")
}
alnum=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789
secret time-salt "$alnum" 23
secret partner-secret "$alnum" 17
secret store-key "$alnum" 13
secret ad-signature-ios 0123456789abcdef 40
secret ad-signature-android 0123456789abcdef 40
# The secrets reach cmake in an initial-cache file, never on a command line.
(umask 077 && cat > "$secrets/settings.cmake" << EOF
set(KZ_TIME_HASH_SALT "$(cat "$secrets/time-salt")" CACHE STRING "" FORCE)
set(KZ_PARTNER_SHARED_SECRET "$(cat "$secrets/partner-secret")" CACHE STRING "" FORCE)
set(KZ_STORE_INTEGRITY_KEY "$(cat "$secrets/store-key")" CACHE STRING "" FORCE)
set(KZ_AD_APP_SIGNATURE_IOS "$(cat "$secrets/ad-signature-ios")" CACHE STRING "" FORCE)
set(KZ_AD_APP_SIGNATURE_ANDROID "$(cat "$secrets/ad-signature-android")" CACHE STRING "" FORCE)
EOF
)
servers="https://127.0.0.1:$time_port"
KZ_WEB_CMAKE_ARGS="-C $secrets/settings.cmake -DKZ_DEV_SETTINGS=OFF -DKZ_TIME_SERVER_URL=$servers
  -DKZ_PARTNER_SERVER_URL=$servers" "$here/build-web.sh" "$folder/web"

# A new authority each run: nothing outlives the run that could be trusted by mistake.
rm -rf "$folder/tls"
site="https://127.0.0.1:$site_port"
nginx=(/usr/bin/python3 "$here/nginx_local.py" --folder "$folder/nginx" --tls-folder "$folder/tls"
       --salt-file "$secrets/time-salt" --site "$folder/web/site" --site-port "$site_port" --time-port "$time_port")

if [ "$check" = --check ]; then
  "${nginx[@]}" > "$folder/nginx.out" &
  pid=$!
  trap 'kill $pid 2> /dev/null || true; wait $pid 2> /dev/null || true' EXIT
  for _ in $(seq 1 600); do
    grep -q '^site ' "$folder/nginx.out" && break
    kill -0 $pid 2> /dev/null || { echo "nginx did not start on ports $site_port and $time_port" >&2; exit 1; }
    sleep 0.05
  done
  offset=$(sed -n 's/^KZ_SCRAMBLER_OFFSET:STRING=//p' "$folder/web/CMakeCache.txt")
  /usr/bin/python3 "$here/../tests/deploy/nginx_web_test.py" --page "$site/index.html" --time "$servers" \
    --cert "$folder/tls/server.pem" --ca "$folder/tls/ca.pem" --offset "$offset" "$folder/check"
  exit 0
fi

"${nginx[@]}" | while read -r _ _ _ _ _ ca; do
  spki=$(/usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import nginx_local
print(nginx_local.spki_hash(sys.argv[2]))' "$here" "$folder/tls/server.pem")
  echo "The release site: $site/ (its time server: $servers)"
  echo "Its certificate is signed by a test authority made for this run ($ca). Open it with a Chromium"
  echo "that trusts that certificate:"
  echo "  chromium --user-data-dir=\$(mktemp -d) --ignore-certificate-errors-spki-list=$spki $site/"
  echo "or add the authority to a browser's own. Ctrl-C stops."
done
