# Sourced by the JACK bench scripts: starts a JACK server of the script's own
# with the caller's options (its mode and driver among them) and waits until
# it answers. The server is named NAME, or what BENCH_JACK_SERVER says when
# set; a name already running ends the script, since it would not be the
# script's own server. Its output goes to LOG, own_jackd_pid holds its
# process, and stop_own_jackd ends it.
#
#   start_own_jackd NAME LOG OPTIONS...   (for example --sync -d dummy)
own_jackd_pid=""
start_own_jackd() {
  local name=${BENCH_JACK_SERVER:-$1} log=$2
  shift 2
  if JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=$name timeout 5 jack_lsp >/dev/null 2>&1; then
    echo "a JACK server named $name already runs" >&2
    exit 2
  fi
  export JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER=$name
  setsid jackd --name "$name" "$@" >"$log" 2>&1 </dev/null &
  own_jackd_pid=$!
  for _ in $(seq 100); do
    timeout 5 jack_lsp >/dev/null 2>&1 && return 0
    kill -0 "$own_jackd_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "jackd did not start: $(cat "$log")" >&2
  exit 2
}
stop_own_jackd() {
  [ -n "$own_jackd_pid" ] || return 0
  kill "$own_jackd_pid" 2>/dev/null || true
  wait "$own_jackd_pid" 2>/dev/null || true
  own_jackd_pid=""
}
