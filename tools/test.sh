#!/bin/bash
# Installs what is missing, builds and runs every test: the main build
# (unit, window, end-to-end and local-world tests, the soak against the chaos
# world), the Debian package made from it (checked, installed, run and
# removed), the unit tests and a part of the end-to-end tests (the soak
# included) with the client built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time each.
set -euo pipefail
source "$(dirname "$0")/common.sh"

th_install_packages
JOBS=$(nproc)

th_build "$TH_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$TH_ROOT/build" --output-on-failure -j"$JOBS"
"$TH_ROOT/tools/check_package.sh" "$TH_ROOT/build"

th_build "$TH_ROOT/build-asan" -DTH_SANITIZE=ON -DTH_BUILD_BENCH=OFF
ctest --test-dir "$TH_ROOT/build-asan" --output-on-failure -j"$JOBS" -L '^(unit|e2e)$'

th_build "$TH_ROOT/build-fuzz" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTH_FUZZ=ON -DTH_BUILD_UI=OFF -DTH_BUILD_BENCH=OFF
ctest --test-dir "$TH_ROOT/build-fuzz" --output-on-failure -L fuzz
