#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no test, no benchmark) and starts it; extra
# arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh zarvik
exec build/src/zarvik "$@"
