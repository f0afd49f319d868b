#!/usr/bin/env bash
# Runs a test on an X display of its own, seen by nothing else: a private
# Xvfb server that listens only on an abstract socket of a private network
# namespace, so that parallel tests (JUCE tries ":0.0" when DISPLAY is unset)
# never reach it. /tmp stays the machine's own, as the checkout may live
# there. /var is private once the server is up: JUCE keeps the settings that
# the plug-in's editor shares between all users there, and the bundle's editor
# must not write into the machine's own.
set -euo pipefail

if [ -z "${OSTERLIND_PRIVATE_DISPLAY:-}" ]; then
    export OSTERLIND_PRIVATE_DISPLAY=1
    exec unshare --map-root-user --mount --net "$0" "$@"
fi

fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -nolisten unix -screen 0 1280x1024x24 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server"; wait "$server" 2>/dev/null || true' EXIT
read -r number < "$fifo"
rm -f "$fifo"
mount -t tmpfs tmpfs /var

DISPLAY=":$number" "$@"
