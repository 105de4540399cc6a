// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// What reading an archive back and comparing it with the folder found.
struct Verification {
    enum class Result {
        Match,       // every entry of the folder is in the archive as it is, and nothing else
        Differs,     // read to the end; differences lists what does not agree
        Unsupported, // encrypted, several volumes, or a format that cannot be read here
        Error,       // the archive is damaged, or the time limit or a cancel ended the reading
    };
    enum class Kind {
        Missing,      // in the folder, not in the archive
        Extra,        // in the archive, not in the folder
        Changed,      // a file with other bytes (or unreadable ones), a link with another target
        LinkFollowed, // the folder has a link where the archive has a file or a folder
        TypeChanged,  // a file where the folder has a folder, and the like
        NameChanged,  // the entry is in the archive under another name (encoding, normalisation)
    };
    struct Difference {
        Kind kind = Kind::Missing;
        QString path;        // relative to the folder; Extra: the archive's name
        QString archiveName; // NameChanged: the name the archive holds it under
    };

    Result result = Result::Error;
    QList<Difference> differences; // the first ones, by path
    int differenceCount = 0;       // all of them
    QString reason;                // Unsupported and Error: why
    qint64 extractNs = 0;          // spent inside libarchive's read calls
    qint64 extractCpuUs = 0;       // the thread's CPU time inside those calls
    qint64 extractedBytes = 0;     // the entries' data bytes read
};

// The kind as a machine word: missing, extra, changed, link_followed, type_changed, name_changed.
QString DifferenceKindWord(Verification::Kind kind);
