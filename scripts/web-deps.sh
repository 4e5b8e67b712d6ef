#!/usr/bin/env bash
# Builds the WebAssembly libraries the web build links (SDL2 and its image, mixer and font
# libraries, FreeType, SQLite, OpenSSL's libcrypto) from Debian's source packages, into a cache
# folder outside the clone that later builds reuse. The folder's name is a key over the source
# versions, the toolchain and this script, so a new version builds a new folder. Prints the folder.
# Usage: scripts/web-deps.sh [--print-key]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/web-env.sh"
jobs="${JOBS:-6}"
sources=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype sqlite3 openssl)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt-get source needs a deb-src entry for the suites the binary packages come from.
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 2>/dev/null | grep -q '\.dsc'; then return; fi
  local list=/etc/apt/sources.list.d/kenzuli-deb-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" > /dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/kenzuli-deb-src.list > /dev/null
  fi
  $sudo apt-get update -qq
}

ensure_deb_src
dscs="$(for p in "${sources[@]}"; do apt-get source --print-uris -qq "$p" | grep -o "'[^']*\.dsc'" | sed -e "s/.*\///" -e "s/'//g"; done)"
key="$( (echo "$dscs"; dpkg-query -W -f='${Version}' emscripten; sha256sum "$0" | cut -c1-64) | sha256sum | cut -c1-16)"
if [ "${1:-}" = "--print-key" ]; then echo "$key"; exit 0; fi
prefix="$kz_cache_root/web-deps/$key"
if [ -f "$prefix/.ready" ]; then echo "$prefix"; exit 0; fi

mkdir -p "$kz_cache_root/web-deps"
exec 9>"$kz_cache_root/web-deps/.lock"
flock 9
if [ -f "$prefix/.ready" ]; then echo "$prefix"; exit 0; fi

work="$kz_cache_root/web-deps/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
log="$work/build.log"
echo "Building the WebAssembly libraries into $prefix (log: $log)" >&2
trap 'rc=$?; [ $rc -eq 0 ] || { echo "web-deps: build failed, see $log" >&2; tail -30 "$log" >&2; }' EXIT

# A mirror may lag its own index: fall back to the suite's other versions of a source package.
fetch_source() {
  local p="$1" v
  apt-get source -qq "$p" && return 0
  for v in $(apt-cache showsrc "$p" | awk -v p="$p" '/^Package:/{ok=($2==p)} ok&&/^Version:/{print $2}' | sort -rV); do
    apt-get source -qq "$p=$v" && return 0
  done
  return 1
}

# FreeType with the TrueType and CFF drivers alone (the game ships .ttf and CFF .otf fonts, drawn
# anti-aliased), and without the features of font files it does not ship: compressed, Mac, variable,
# colour, SVG and bitmap-strike fonts. Glyphs of the game's fonts come out the same.
trim_freetype() {
  local src="$1"
  cat > "$src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  local option
  for option in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_MAC_FONTS \
    FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG \
    TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_GX_VAR_SUPPORT \
    TT_CONFIG_OPTION_BDF; do
    grep -q "^#define $option\b" "$src/include/freetype/config/ftoption.h"
    sed -i -e "s|^#define $option\b.*|/* #undef $option */|" "$src/include/freetype/config/ftoption.h"
  done
}

build_all() {
  cd "$work/src"
  for p in "${sources[@]}"; do fetch_source "$p"; done
  srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
  cmake_dep() { # name source-dir options...
    local name="$1" src="$2"; shift 2
    emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$work/build-$name" -j "$jobs"
    cmake --install "$work/build-$name"
  }
  # Only what the game uses goes into the .wasm a phone downloads: no joysticks, haptics, sensors or
  # power state, no YUV textures, no RLE-coded surfaces (an encoding of colour-keyed blits, which draw
  # the same without it); PNG alone of SDL_image's formats, MP3 alone of SDL_mixer's; FreeType with
  # the drivers of the game's own fonts only (below); SQLite without the features the store never uses.
  cmake_dep sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
    "-DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
  trim_freetype "$(srcdir freetype)"
  cmake_dep freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_dep image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  cmake_dep mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF
  cmake_dep ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF

  # SQLite's amalgamation is generated by its own configure (needs tclsh). SQLite's omit options
  # must reach its parser generator and keyword table too, so the amalgamation is made with them.
  # The store needs tables, WAL, PRAGMA quick_check and the pragma_table_info function (a virtual
  # table); nothing else below.
  local sqlite_omit="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_JSON -DSQLITE_OMIT_DEPRECATED
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_ALTERTABLE
    -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_AUTOINCREMENT
    -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_BLOB_LITERAL -DSQLITE_OMIT_COMPILEOPTION_DIAGS -DSQLITE_OMIT_COMPLETE
    -DSQLITE_OMIT_CTE -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_LOCALTIME -DSQLITE_OMIT_DESERIALIZE
    -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_GENERATED_COLUMNS -DSQLITE_OMIT_GET_TABLE
    -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_TRACE
    -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_VIEW -DSQLITE_OMIT_WINDOWFUNC"
  mkdir -p "$work/build-sqlite"
  # shellcheck disable=SC2086
  (cd "$work/build-sqlite" && "$(srcdir sqlite3)/configure" > /dev/null &&
    make -j "$jobs" sqlite3.c OPTS="$(echo $sqlite_omit)")
  # shellcheck disable=SC2086
  emcc -Os -c "$work/build-sqlite/sqlite3.c" -o "$work/build-sqlite/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 $sqlite_omit
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/build-sqlite/sqlite3.o"
  cp "$work/build-sqlite/sqlite3.h" "$(srcdir sqlite3)/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$work/build-sqlite/sqlite3.h" "$prefix/include/"

  # OpenSSL: only libcrypto, no assembly, no threads (not under emconfigure, which renames the compiler).
  # The browser build calls the SHA-1 and SHA-512 cores directly (platform/web/digest.cpp), which
  # OpenSSL declares only with its deprecated interfaces on; the rest stays out of the build's time.
  local openssl_unused="no-des no-rc2 no-rc4 no-rc5 no-idea no-bf no-cast no-camellia no-seed no-aria no-sm2
    no-sm3 no-sm4 no-whirlpool no-mdc2 no-md4 no-rmd160 no-blake2 no-siphash no-poly1305 no-chacha no-ec no-dh
    no-dsa no-ocsp no-cms no-ts no-ct no-srp no-psk no-cmac no-scrypt no-comp no-ssl no-tls no-dtls no-srtp
    no-legacy no-err no-autoerrinit no-filenames no-ocb no-siv no-gost no-rfc3779 no-async"
  (cd "$(srcdir openssl)" &&
    CC=emcc AR=emar RANLIB=emranlib CROSS_COMPILE= ./Configure linux-generic32 no-asm no-threads \
      no-shared no-dso no-engine no-tests no-sock no-ui-console no-afalgeng -static $openssl_unused &&
    make -j "$jobs" build_generated && make -j "$jobs" libcrypto.a &&
    cp libcrypto.a "$prefix/lib/" && cp -r include/openssl "$prefix/include/")

  # nlohmann-json is header-only: the Debian header, copied so the web build sees no other host header.
  cp -r /usr/include/nlohmann "$prefix/include/"
  ls -d "$work/src"/*/ | xargs -n1 basename > "$prefix/sources.txt"
}
build_all > "$log" 2>&1
touch "$prefix/.ready"
rm -rf "$work/build-"* "$work/src"
echo "$prefix"
