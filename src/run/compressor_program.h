// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The program that a row's GNU tar (a program named tar or gtar) runs to compress its archive, as
// tar reads its arguments (argv: the program first, as run): the first word of -I PROG or
// --use-compress-program=PROG ("xz" of -I "xz -9 -T0"); gzip for -z, bzip2 for -j, xz for -J,
// compress for -Z and their long names, zstd, lzma, lzip and lzop for --zstd, --lzma, --lzip and
// --lzop (Debian's tar runs xz for --lzma); with -a (--auto-compress) the one the archive's suffix
// names (.tar.xz, .tgz, .tzst, ...), where it names one. Short options may be clustered (-cJf) or
// given old-style (cJf ARCHIVE). Empty for another program, a tar that compresses nothing, and one
// given two different compressors (-z -j), which tar refuses to run.
QString CompressorProgram(const QStringList& argv);
