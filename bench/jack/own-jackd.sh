# Sourced by the JACK bench scripts: starts a JACK server of this script's own
# in its default asynchronous mode (the caller's options, the driver among
# them) and waits until it answers. The caller has set `work` (a scratch folder, where jackd.log goes)
# and `pids` (the processes its cleanup stops). The server is named NAME, or
# what BENCH_JACK_SERVER says when set (a name already running ends the
# measurement: it would not be this script's own server).
#
#   start_async_jackd NAME JACKD OPTIONS...   (for example -d dummy)
start_async_jackd() {
  local name=${BENCH_JACK_SERVER:-$1}
  shift
  if JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=$name timeout 5 jack_lsp >/dev/null 2>&1; then
    echo "a JACK server named $name already runs" >&2
    exit 2
  fi
  export JACK_NO_AUDIO_RESERVATION=1
  export JACK_DEFAULT_SERVER=$name
  setsid jackd --name "$name" "$@" >"$work/jackd.log" 2>&1 </dev/null &
  pids+=($!)
  for _ in $(seq 100); do
    timeout 5 jack_lsp >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "jackd did not start: $(cat "$work/jackd.log")" >&2
  exit 2
}
