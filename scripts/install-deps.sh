#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing the game need; installs nothing
# that is already there.
set -euo pipefail
packages=(
  g++ cmake make pkg-config clang
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev sqlite3
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils
  curl jq clang-format clang-tidy
  emscripten chromium python3-websocket tcl dpkg-dev xz-utils
  zopfli
  nginx libnginx-mod-http-js wrk openssl
  firefox-esr webkit2gtk-driver pulseaudio
)
no_recommends=(openbox wmctrl)
missing=()
for p in "${packages[@]}" "${no_recommends[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
for p in "${missing[@]}"; do
  if printf '%s\n' "${no_recommends[@]}" | grep -qx "$p"; then
    $sudo apt-get install -y -qq --no-install-recommends "$p"
  else
    $sudo apt-get install -y -qq "$p"
  fi
done
