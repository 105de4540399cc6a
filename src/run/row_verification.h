// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// What reading a row's archive back found, set by a front end's after-row step (the run itself
// never checks an archive). Facts only: the front ends and the exports make the texts.
struct RowVerification {
    enum class Result {
        NotChecked,  // the row failed, made no archive, or nothing was installed to check it
        Match,       // the archive holds the folder as it is
        Differs,     // read to the end, and something does not agree: see differences
        Unsupported, // encrypted, several volumes, or a format that cannot be read back
        Error,       // damaged, or the reading ran into the time limit or a cancel
    };

    // One thing that does not agree. kind is a machine word, one of: missing, extra, changed,
    // link_followed, type_changed, name_changed. path is relative to the folder (for extra, the
    // archive's name); archiveName is, for name_changed, the name the archive holds it under.
    struct Difference {
        QString kind;
        QString path;
        QString archiveName;
    };

    Result result = Result::NotChecked;
    QList<Difference> differences; // the first ones, in path order
    int differenceCount = 0;       // all of them
    QString reason;                // Unsupported and Error: why, as the reader said it
    qint64 extractNs = -1;      // spent reading the archive back (its library's calls); -1: unknown
    qint64 extractCpuUs = -1;   // the reading thread's CPU time in those calls; -1: unknown
    qint64 extractedBytes = -1; // the entries' data bytes read; -1: unknown
};
