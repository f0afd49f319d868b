#!/usr/bin/env bash
# Runs a test on a display of its own (a private Xvfb server, so parallel tests
# never share one) and with a private /opt: JUCE keeps the settings that the
# plug-in's editor shares between all users there, and the bundle's editor
# must not write into the machine's own.
set -euo pipefail

if [ -z "${OSTERLIND_PRIVATE_OPT:-}" ]; then
    export OSTERLIND_PRIVATE_OPT=1
    exec unshare --map-root-user --mount "$0" "$@"
fi

mount -t tmpfs tmpfs /opt

fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server"; wait "$server" 2>/dev/null || true' EXIT
read -r number < "$fifo"
rm -f "$fifo"

DISPLAY=":$number" "$@"
