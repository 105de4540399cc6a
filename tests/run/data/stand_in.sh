#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A stand-in archiver: stand_in.sh STATUS TEXT ARCHIVE [OTHER]. Writes TEXT into ARCHIVE, and
# "theirs" into OTHER when one is given, prints a line and ends with STATUS.
status=$1
echo "$2" > "$3"
if [ -n "$4" ]; then
    echo theirs > "$4"
fi
echo "stand_in.sh: wrote $3"
exit "$status"
