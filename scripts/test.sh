#!/usr/bin/env bash
# The one test command: installs every package, builds, starts the services
# the tests need and runs every test under CTest.
# Extra arguments go to the CMake configure step, e.g. -DQM_SANITIZE=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
QM_BUILD_DIR=$build "$root/scripts/build.sh" -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=ON "$@"

# Test services (each script starts its own on loopback and is a no-op when
# it is already running).
for service in "$root"/scripts/services/*.sh; do
  [ -e "$service" ] && bash "$service" start
done

cd "$build"
ctest --output-on-failure -j "$(nproc)"
