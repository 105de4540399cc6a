// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// What reading a row's archive back and comparing it with the folder found. The verifier makes
// it, the row carries it (the run itself never checks an archive), the exports write it. Facts
// only: the front ends and the exports make the texts.
struct Verification {
    enum class Result {
        NotChecked,  // the row failed, made no archive, or nothing was installed to check it
        Match,       // every entry of the folder is in the archive as it is, and nothing else
        Differs,     // read to the end, and something does not agree: see differences
        Unsupported, // encrypted, several volumes, or a format that cannot be read back
        Error,       // damaged, or the reading ran into the time limit or a cancel
    };
    enum class Kind {
        Missing,      // in the folder, not in the archive
        Extra,        // in the archive, not in the folder
        Changed,      // a file with other bytes (or unreadable ones), a link with another target
        LinkFollowed, // the folder has a link where the archive has a file or a folder
        TypeChanged,  // a file where the folder has a folder, and the like
        NameChanged,  // the entry is in the archive under another name (encoding, normalisation)
    };
    // One thing that does not agree.
    struct Difference {
        Kind kind = Kind::Missing;
        QString path;        // relative to the folder; Extra: the archive's name
        QString archiveName; // NameChanged: the name the archive holds it under
    };

    Result result = Result::NotChecked;
    QList<Difference> differences; // the first ones, in path order
    int differenceCount = 0;       // all of them
    QString reason;                // Unsupported and Error: why, as the reader said it
    // Names were compared after the same Unicode normalisation (NFC) on both sides, because the
    // format's reader normalises the names it reads: a name stored in another normalisation than
    // the folder's would not show. Set only where a name was not plain ASCII.
    bool namesNormalised = false;
    qint64 extractNs = -1;    // spent reading the archive back (its library's calls); -1: unknown
    qint64 extractCpuUs = -1; // the reading thread's CPU time, the calls' share of it; -1: unknown
    qint64 extractedBytes = -1; // the entries' data bytes read; -1: unknown
};
