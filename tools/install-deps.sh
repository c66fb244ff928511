#!/usr/bin/env bash
# Installs the Debian packages that the build needs and the machine lacks.
# Usage: tools/install-deps.sh [build] [windows]
# apt-get update runs only when something is missing, so a ready machine is not touched.
set -euo pipefail

declare -A groups=(
    [build]="cmake ninja-build g++ make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev googletest libcli11-dev fonts-dejavu-core clang-format fonts-liberation xvfb xdotool"
    [windows]="g++-mingw-w64-x86-64-posix wine wine64"
)

wanted=()
for group in "${@:-build}"; do
    [[ -n "${groups[$group]+set}" ]] || { echo "unknown package group: $group" >&2; exit 2; }
    read -r -a names <<<"${groups[$group]}"
    wanted+=("${names[@]}")
done

missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
