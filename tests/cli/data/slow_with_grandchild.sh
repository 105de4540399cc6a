#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A slow archiver with a descendant: slow_with_grandchild.sh PIDS ARCHIVE. Writes "partial" into
# ARCHIVE, starts a background sleep of its own, puts its own pid and the sleep's into PIDS (one
# line, there only once both are known) and then sleeps far longer than any test.
echo partial > "$2"
sleep 1000 &
echo "$$ $!" > "$1.tmp"
mv "$1.tmp" "$1"
exec sleep 1000
