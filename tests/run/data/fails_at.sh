#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# An archiver that fails on one of its runs: fails_at.sh COUNTER N ARCHIVE. Adds a line to the file
# COUNTER (kept outside the folder) and writes ARCHIVE; on the Nth run it ends with status 3.
echo x >> "$1"
echo made > "$3"
[ "$(wc -l < "$1")" -ne "$2" ] || exit 3
exit 0
