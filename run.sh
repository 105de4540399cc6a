#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts Kalvento.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build build
exec build/bin/kalvento "$@"
