#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and ends the server after it:
#
#   with-x-server.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]
#
# The server picks a free display itself (-displayfd) and names it once it
# listens, so runs side by side never meet on one display, as they could
# when each looked for a free number first and started a server on it after.
# The server takes only the clients that hold its cookie (x-cookie.sh). The
# command's exit status is the script's.
set -euo pipefail
. "$(dirname "$0")/x-cookie.sh"
screen=$1
shift
dir=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
# -noreset: the server stays as it is when its last client leaves, instead of
# starting afresh and refusing connections meanwhile.
write_x_cookie "$dir/cookie"
Xvfb -displayfd 3 -auth "$dir/cookie" -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/server.log" &
server=$!
for _ in $(seq 300); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$dir/display" ]; then
  echo "The virtual X server did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
DISPLAY=":$(head -1 "$dir/display")" XAUTHORITY="$dir/cookie" "$@"
