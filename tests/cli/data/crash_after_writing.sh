#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# An archiver that dies half way: crash_after_writing.sh ARCHIVE truncates ARCHIVE, writes a
# little into it and crashes, as an archiver that was handed another run's archive would.
printf 'partial' > "$1"
kill -SEGV $$
