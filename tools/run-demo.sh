#!/usr/bin/env bash
# `make run`: lays out the demo game folder under the build folder, places the manager and its
# read-me in it and opens the manager there. Without a display it runs the same demo through the
# command-line tool instead, printing each step.
set -euo pipefail
build=${1:-build}
demo="$build/demo-game"
"$build/bin/stm_make_demo_folder" "$demo"
cp "$build/bin/Tolvik_ReadMe.txt" "$demo/"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    cp "$build/bin/SoundtrackManager" "$demo/"
    echo
    echo "Opening the manager in $demo (it finds the game beside its own file)."
    cd "$demo"
    exec ./SoundtrackManager
fi

echo
echo "No display here (DISPLAY and WAYLAND_DISPLAY are empty), so the manager cannot open."
echo "Running the demo through the command-line tool instead, on the same folder:"
cli="$build/bin/soundtrack"
step() {
    echo
    echo "== $1"
    shift
    printf '$ soundtrack --game-dir %q' "$demo"
    printf ' %q' "$@"
    echo
    "$cli" --game-dir "$demo" "$@"
}
step "Take the clean-state backup, as the manager does when it starts" backup
step "List the saved soundtracks" list
step "Install \"Night Drive\"" install "Night Drive"
step "Put the game's own music back" restore
