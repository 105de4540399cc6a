#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build "${KALVENTO_BUILD_DIR:-build}" "$@"
ctest --test-dir "${KALVENTO_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
