#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# An archiver that keeps a temporary file while it works and removes it on SIGTERM, as zip does:
# cleans_up_on_term.sh PIDS. Writes PIDS.tmp, then its pid into PIDS, then waits far longer than
# any test.
trap 'rm -f "$1.tmp"; exit 143' TERM
echo partial > "$1.tmp"
echo $$ > "$1.new"
mv "$1.new" "$1"
sleep 1000 &
wait
