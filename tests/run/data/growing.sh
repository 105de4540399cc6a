#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# An archiver whose output grows each time: growing.sh COUNTER ARCHIVE. Adds a line to the file
# COUNTER (kept outside the folder) and writes the whole of it into ARCHIVE.
echo x >> "$1"
cat "$1" > "$2"
