#!/usr/bin/env bash
# Builds Quillmere and starts it on its embedded default: the native database
# data_qmr.vnr beside the program. When there is none yet, the deployment
# tool creates a new installation there first (it asks for the administrator
# password).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QM_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
QM_BUILD_DIR=$build "$root/scripts/build.sh" -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF

bin="$build/bin"
if [ ! -e "$bin/data_qmr.vnr" ]; then
  echo "No installation beside the program yet: creating one in $bin"
  "$bin/quillmere-deploy" init --folder "$bin"
fi
exec "$bin/quillmere"
