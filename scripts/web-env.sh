# Sourced by the web scripts: a writable copy of Debian's frozen Emscripten cache and a config that
# points at it, so emcc can add the system libraries it has not prebuilt. Never downloads anything.
kz_cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/kenzuli"
kz_em_version="$(dpkg-query -W -f='${Version}' emscripten)"
kz_em_dir="$kz_cache_root/emscripten/$kz_em_version"
if [ ! -f "$kz_em_dir/.ready" ]; then
  mkdir -p "$kz_cache_root/emscripten"
  (
    flock 9
    if [ ! -f "$kz_em_dir/.ready" ]; then
      rm -rf "$kz_em_dir.partial"
      mkdir -p "$kz_em_dir.partial"
      cp -a /usr/share/emscripten/cache "$kz_em_dir.partial/cache"
      sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten \
        > "$kz_em_dir.partial/emscripten.config"
      printf '\nCACHE = %s\n' "'$kz_em_dir/cache'" >> "$kz_em_dir.partial/emscripten.config"
      rm -rf "$kz_em_dir"
      mv "$kz_em_dir.partial" "$kz_em_dir"
      touch "$kz_em_dir/.ready"
    fi
  ) 9>"$kz_cache_root/emscripten/.lock"
fi
export EM_CONFIG="$kz_em_dir/emscripten.config"
export EM_CACHE="$kz_em_dir/cache"
export NODE_PATH=/usr/share/nodejs
