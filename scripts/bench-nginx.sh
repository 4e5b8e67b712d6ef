#!/usr/bin/env bash
# The time answer under load, for scripts/bench-report.sh: wrk on loopback with 64 connections
# against nginx with the game's configuration (deploy/nginx: https, one worker) and against the dev
# server (http), each server held to one CPU of its own (taskset) and wrk to the others, so that the
# two are compared per core however busy the shared machine is. Three runs of each, alternated; the
# median run by requests per second counts. Written as <out>/nginx.json in the benchmark programs'
# JSON form: requests per second, p99 latency, errors (socket errors and answers that are not 2xx),
# and the dev server's throughput over nginx's.
#   scripts/bench-nginx.sh <native build> <out folder>
# Sourced instead, it defines nginx_bench_rows, the table's rows for these figures.

nginx_bench_rows() {
  row nginx time_answer_nginx_rps real_time req/s - "time answer under load: nginx (https, one core), requests/s"
  row nginx time_answer_devserver_rps real_time req/s - "time answer under load: dev server (http, one core), requests/s"
  row nginx time_answer_dev_over_nginx real_time x 0.2 "time answer, dev server's throughput / nginx's (nginx 5x or more)"
  row nginx time_answer_nginx_p99 real_time ms 5 "time answer, nginx, p99 at 64 connections"
  row nginx time_answer_devserver_p99 real_time ms - "time answer, dev server, p99 at 64 connections"
  row nginx time_answer_nginx_errors real_time errors 0 "time answer, nginx: errors under load"
  row nginx time_answer_devserver_errors real_time errors 0 "time answer, dev server: errors under load"
}
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

set -euo pipefail
cd "$(dirname "$0")/.."
native=$1 out=$2
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cmake --build "$native" --target devserver > "$out/nginx-build.log" 2>&1

# One CPU for the server under load, the others for wrk (all of them on a machine of one).
read -r -a cpus <<< "$(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))')"
pin_server=() pin_wrk=() nginx_cpu=()
if [ ${#cpus[@]} -ge 2 ]; then
  pin_server=(taskset -c "${cpus[-1]}")
  nginx_cpu=(--cpu "${cpus[-1]}")
  pin_wrk=(taskset -c "$(IFS=,; echo "${cpus[*]:0:${#cpus[@]}-1}")")
fi

# Waits until `file` has a line matching `pattern` and prints it.
line_of() {
  local file=$1 pattern=$2 i
  for i in $(seq 1 600); do
    grep -m1 -E "$pattern" "$file" 2> /dev/null && return 0
    sleep 0.05
  done
  echo "no '$pattern' in $file" >&2
  return 1
}

salt="$work/time-salt"
(umask 077 && sed -n 's/^KZ_TIME_HASH_SALT:STRING=//p' "$native/CMakeCache.txt" > "$salt")
"${pin_server[@]}" "$native/tools/devserver/devserver" --port 0 > "$work/dev.out" 2> "$out/devserver.log" &
pids+=($!)
python3 scripts/nginx_local.py --folder "$work/nginx" --salt-file "$salt" --workers 1 "${nginx_cpu[@]}" \
  > "$work/nginx.out" 2> "$out/nginx.log" &
pids+=($!)
dev_url=$(line_of "$work/dev.out" '^listening on ' | sed 's/^listening on //')
nginx_url=$(line_of "$work/nginx.out" '^site ' | awk '{print $4}')
path=/zorvix/appTimestamp.php
for url in "$dev_url" "$nginx_url"; do
  curl -sfk "$url$path" | grep -q '"hash":"' || { echo "no time answer from $url" >&2; exit 1; }
done

# One run of wrk: its JSON line.
load() {
  "${pin_wrk[@]}" wrk --threads 4 --connections 64 --duration "$2" --script scripts/wrk-summary.lua "$1$path" |
    grep '^{"requests"'
}
runs_dev=() runs_nginx=()
for i in 1 2 3; do  # alternated, so that the machine's load falls on both alike
  [ "$i" -gt 1 ] || { load "$dev_url" 1s > /dev/null; load "$nginx_url" 1s > /dev/null; }  # warm
  runs_dev+=("$(load "$dev_url" 3s)")
  runs_nginx+=("$(load "$nginx_url" 3s)")
done
printf '%s\n' "${runs_dev[@]}" > "$out/nginx-load-devserver.jsonl"
printf '%s\n' "${runs_nginx[@]}" > "$out/nginx-load-nginx.jsonl"

jq -s --slurpfile dev "$out/nginx-load-devserver.jsonl" '
  def median: map(. + {rps: (.requests / (.duration_us / 1e6))}) | sort_by(.rps) | .[(length / 2 | floor)];
  (. | median) as $n | ($dev | median) as $d
  | def fig(name; v; unit): {name: name, real_time: v, cpu_time: v, time_unit: unit};
  {benchmarks: [
    fig("time_answer_nginx_rps"; $n.rps; "req/s"),
    fig("time_answer_devserver_rps"; $d.rps; "req/s"),
    fig("time_answer_dev_over_nginx"; $d.rps / $n.rps; "x"),
    fig("time_answer_nginx_p99"; $n.p99_us / 1000; "ms"),
    fig("time_answer_devserver_p99"; $d.p99_us / 1000; "ms"),
    fig("time_answer_nginx_errors"; [.[] | .socket_errors + .status_errors] | add; "errors"),
    fig("time_answer_devserver_errors"; [$dev[] | .socket_errors + .status_errors] | add; "errors")]}' \
  "$out/nginx-load-nginx.jsonl" > "$out/nginx.json"
