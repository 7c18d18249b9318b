#!/usr/bin/env bash
# Sets up, builds what changed and runs the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target colourbus -j"$(nproc)"
exec ./build/colourbus "$@"
