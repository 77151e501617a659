#!/usr/bin/env bash
# Installs what is missing, builds Quiv Viewer in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIV_BUILD_TESTS=OFF
cmake --build build --parallel
exec build/bin/quivview "$@"
