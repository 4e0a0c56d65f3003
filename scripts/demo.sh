#!/bin/sh
# Builds the module and orb-host, then runs the main job on the bundled data.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j "$(nproc 2>/dev/null || echo 2)" --target orb-host >/dev/null
exec build/linux/tools/orb-host/orb-host demo
