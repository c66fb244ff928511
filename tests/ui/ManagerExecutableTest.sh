#!/usr/bin/env bash
# Runs the built manager the way a player does: copied into a game folder and started from another
# working folder, on a real (virtual) X display. It checks that the program finds the game beside
# its own file, answers the start-up question with the keyboard and closes the manager with Ctrl+Q.
# Usage: ManagerExecutableTest.sh MANAGER MAKE_DEMO_FOLDER
set -euo pipefail
manager=$1
make_demo_folder=$2

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (make deps installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export QT_QPA_PLATFORM=xcb
# The system's D-Bus library keeps a buffer to the end of the process; not a leak of ours.
printf 'leak:libdbus-1.so\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() {
    echo "FAIL: $*"
    [[ -f "$work/manager.log" ]] && sed 's/^/  manager: /' "$work/manager.log"
    exit 1
}

# lays out a game folder with the manager (and its read-me) in it; the game's resource file is
# grown by $2 bytes when given
make_game() {
    local game=$1 grow=${2:-0}
    "$make_demo_folder" "$game" >/dev/null
    cp "$manager" "$game/"
    if ((grow > 0)); then
        head -c "$grow" /dev/zero >>"$game/resources.assets.resS"
    fi
}

manager_pid=""
start_manager() {
    local game=$1
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && exec "$game/SoundtrackManager") >"$work/manager.log" 2>&1 &
    manager_pid=$!
}

# waits for a shown window titled exactly $1 and sets $window to its id
wait_window() {
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1 || true)
    [[ -n "$window" ]] || fail "no window \"$1\""
}

press() {
    local window=$1 keys=$2
    xdotool windowfocus --sync "$window"
    xdotool key "$keys"
}

# waits for the manager to end by itself and checks that it ended normally
wait_exit() {
    local status=0
    for _ in $(seq 200); do
        kill -0 "$manager_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$manager_pid" 2>/dev/null && { kill "$manager_pid"; fail "the manager did not end"; }
    wait "$manager_pid" || status=$?
    ((status == 0)) || fail "the manager ended with status $status"
}

echo "1. A clean game: the backup is taken beside the executable, no question; Ctrl+Q ends it."
make_game "$work/clean"
start_manager "$work/clean"
wait_window "Velmorian Soundtrack Manager"
[[ -f "$work/clean/CustomSoundtracks/backup/clean_res_file.backup" ]] || fail "no backup in the executable's folder"
[[ -z "$(xdotool search --onlyvisible --name '^Error$' || true)" ]] || fail "a question was asked for a clean game"
press "$window" ctrl+q
wait_exit
echo "   ok"

echo "2. A resource file that is not clean: the question; Yes shows the manager; Ctrl+Q ends it."
make_game "$work/yes" 1
start_manager "$work/yes"
wait_window Error
press "$window" y
wait_window "Velmorian Soundtrack Manager"
[[ ! -e "$work/yes/CustomSoundtracks/backup/clean_res_file.backup" ]] || fail "a not clean file was backed up"
press "$window" ctrl+q
wait_exit
echo "   ok"

echo "3. The same question answered No: the program ends without showing the manager."
make_game "$work/no" 1
start_manager "$work/no"
wait_window Error
press "$window" n
wait_exit
echo "   ok"
