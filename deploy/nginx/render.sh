#!/usr/bin/env bash
# Writes the game's nginx configuration from the templates beside this script, for one machine:
#   deploy/nginx/render.sh --out DIR --cert FILE --key FILE --salt-file FILE
#                          [--site DIR --site-port N [--site-name NAME]]
#                          [--time-port N [--time-name NAME]] [--site-origin ORIGIN]...
#                          [--address ADDR]... [--state DIR] [--user USER] [--workers N|auto]
#                          [--access-log FILE|off] [--js-module FILE] [--mime-types FILE]
# then: nginx -c DIR/nginx.conf (add -g 'daemon off;' under a service manager that wants it).
# At least one of --site-port (the site, which answers the time too) and --time-port (the time
# answer alone, on an origin of its own) is given. Every value is checked before it is written, so
# no setting can add a directive. The salt file is never read here: only nginx's workers read it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

die() { echo "render.sh: $*" >&2; exit 2; }
out="" cert="" key="" salt_file="" site="" site_port="" time_port="" state=""
site_name="_" time_name="_" user="" workers="auto" access_log=""
js_module=/usr/lib/nginx/modules/ngx_http_js_module.so mime_types=/etc/nginx/mime.types
addresses=() origins=()
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || die "$1 needs a value"
  case $1 in
    --out) out=$2 ;;
    --cert) cert=$2 ;;
    --key) key=$2 ;;
    --salt-file) salt_file=$2 ;;
    --site) site=$2 ;;
    --site-port) site_port=$2 ;;
    --site-name) site_name=$2 ;;
    --time-port) time_port=$2 ;;
    --time-name) time_name=$2 ;;
    --site-origin) origins+=("$2") ;;
    --address) addresses+=("$2") ;;
    --state) state=$2 ;;
    --user) user=$2 ;;
    --workers) workers=$2 ;;
    --access-log) access_log=$2 ;;
    --js-module) js_module=$2 ;;
    --mime-types) mime_types=$2 ;;
    *) die "unknown setting $1" ;;
  esac
  shift 2
done
[ ${#addresses[@]} -gt 0 ] || addresses=("*")
state=${state:-$out}
access_log=${access_log:-$state/logs/access.log}

# Paths are absolute and plain: no space, quote, semicolon, brace or other character nginx or sed
# would read as syntax.
path() { [[ "$2" =~ ^/[A-Za-z0-9._/+@-]*$ && "$2" != *..* ]] || die "$1 must be an absolute path of letters, digits and ._/+@-"; }
port() { [[ "$2" =~ ^[0-9]{1,5}$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] || die "$1 must be a port number"; }
[ -n "$out" ] || die "--out is required"
path --out "$out"
for s in cert key salt_file; do
  [ -n "${!s}" ] || die "--${s//_/-} is required"
  path "--${s//_/-}" "${!s}"
done
path --state "$state"
path --js-module "$js_module"
path --mime-types "$mime_types"
[ "$access_log" = off ] || path --access-log "$access_log"
[ -n "$site_port$time_port" ] || die "give --site-port, --time-port or both"
if [ -n "$site_port" ]; then
  port --site-port "$site_port"
  [ -n "$site" ] || die "--site is required with --site-port"
  path --site "$site"
fi
[ -z "$time_port" ] || port --time-port "$time_port"
for n in "$site_name" "$time_name"; do
  [[ "$n" =~ ^[A-Za-z0-9.*_-]+$ ]] || die "server names are letters, digits and .*_-"
done
for o in "${origins[@]}"; do
  [[ "$o" =~ ^https?://([A-Za-z0-9.-]+|\[[0-9A-Fa-f:]+\])(:[0-9]{1,5})?$ ]] ||
    die "--site-origin must be scheme://host[:port], without a path: $o"
done
for a in "${addresses[@]}"; do
  [[ "$a" =~ ^(\*|[0-9.]+|\[[0-9A-Fa-f:]+\])$ ]] || die "--address must be *, an IPv4 address or [IPv6]"
done
[[ -z "$user" || "$user" =~ ^[a-z_][a-z0-9_-]*$ ]] || die "--user must be a user name"
[[ "$workers" =~ ^(auto|[1-9][0-9]{0,2})$ ]] || die "--workers must be auto or a count"

listen_lines() {
  local a lines=""
  for a in "${addresses[@]}"; do lines+="    listen $a:$1 ssl http2;\\n"; done
  printf '%s' "${lines%\\n}"
}
# Buffered, so that a busy time server does not write once per answer.
log_line=off
[ "$access_log" = off ] || log_line="$access_log combined buffer=64k flush=1s"
user_line=""
[ -z "$user" ] || user_line="user $user;"
origin_list="${origins[*]:-}"

# One template to one file: every @NAME@ replaced by its checked value.
render() {
  sed -e "s|@OUT@|$out|g" -e "s|@STATE@|$state|g" -e "s|@CERT@|$cert|g" -e "s|@KEY@|$key|g" \
      -e "s|@SALT_FILE@|$salt_file|g" -e "s|@SITE@|$site|g" -e "s|@SITE_SERVER_NAME@|$site_name|g" \
      -e "s|@TIME_SERVER_NAME@|$time_name|g" -e "s|@SITE_ORIGINS@|$origin_list|g" \
      -e "s|@USER_LINE@|$user_line|g" -e "s|@WORKERS@|$workers|g" -e "s|@ACCESS_LOG@|$log_line|g" \
      -e "s|@JS_MODULE@|$js_module|g" -e "s|@MIME_TYPES@|$mime_types|g" \
      -e "s|@SITE_LISTEN@|$(listen_lines "$site_port")|g" -e "s|@TIME_LISTEN@|$(listen_lines "$time_port")|g" \
      "$here/$1.in" > "$2"
}

mkdir -p "$out/servers" "$state/logs" "$state/tmp"
rm -f "$out/servers/"*.conf
render nginx.conf "$out/nginx.conf"
render time-answer.conf "$out/time-answer.conf"
[ -z "$site_port" ] || render site.conf "$out/servers/site.conf"
[ -z "$time_port" ] || render time.conf "$out/servers/time.conf"
cp "$here/time.js" "$out/time.js"
