#!/usr/bin/env bash
# Runs a test on an X display of its own, seen by nothing else: a private
# Xvfb server whose sockets live in a private /tmp and network namespace, so
# that parallel tests (JUCE tries ":0.0" when DISPLAY is unset) never reach
# it. /var is private too once the server is up: JUCE keeps the settings that
# the plug-in's editor shares between all users there, and the bundle's editor
# must not write into the machine's own.
set -euo pipefail

if [ -z "${OSTERLIND_PRIVATE_DISPLAY:-}" ]; then
    export OSTERLIND_PRIVATE_DISPLAY=1
    exec unshare --map-root-user --mount --net "$0" "$@"
fi

mount -t tmpfs tmpfs /tmp

fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$fifo" 2>/dev/null &
server=$!
trap 'kill "$server"; wait "$server" 2>/dev/null || true' EXIT
read -r number < "$fifo"
rm -f "$fifo"
mount -t tmpfs tmpfs /var

DISPLAY=":$number" "$@"
