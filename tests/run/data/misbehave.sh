#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# An archiver that leaves things behind: misbehave.sh MODE ARCHIVE [EXTRA]. Writes "partial" into
# ARCHIVE, and "extra" into EXTRA when one is given (as an archiver's temporary file would be),
# then: crash dies of SIGSEGV, exit ends with status 2, hang never ends, litter ends well.
mode=$1
echo partial > "$2"
if [ -n "$3" ]; then
    echo extra > "$3"
fi
case "$mode" in
crash) kill -SEGV $$ ;;
exit) exit 2 ;;
hang) exec sleep 1000 ;;
esac
exit 0
