#!/usr/bin/env bash
# `make run`: lays out the demo game folder under the build folder and shows it.
set -euo pipefail
build=${1:-build}
demo="$build/demo-game"
"$build/bin/stm_make_demo_folder" "$demo"
