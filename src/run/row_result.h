// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/command_table.h"
#include "run/verification.h"

#include <QList>

#include <QString>
#include <QStringList>
#include <optional>

// One run of a row's command: what the launcher (or the library call) measured.
struct RowSample {
    qint64 wallNs = -1;
    qint64 userCpuUs = -1;
    qint64 sysCpuUs = -1;
    qint64 peakRssKb = -1;
    qint64 sizeBytes = -1;
    bool warmup = false; // run before the counted ones; kept out of the statistics
};

// What a row's own extraction command (its unpack cell) did with the archive: facts and numbers
// of its counted runs, and what the folder it extracted into held against the dropped folder.
struct UnpackResult {
    enum class Status {
        Ok,             // it extracted something, and wrote nowhere else
        StartFailed,    // the program could not be found or started
        ExitFailed,     // it ended with a non-zero status
        Crashed,        // it died of a signal
        TimedOut,       // still running at the time limit; ended
        Cancelled,      // the run was stopped while it ran
        LauncherFailed, // our launcher could not be started or died
        NoOutput,       // it ended well and extracted nothing
        WroteOutside,   // something appeared beside its folder or in the dropped folder
        NoFolder,       // no folder could be made to extract into
    };

    QString commandLine; // the unpack cell with its values in
    QStringList argv;    // as run: the program's path first
    Status status = Status::Ok;
    QString detail;
    qint64 wallNs = -1; // the last run's, as the launcher measured it
    qint64 userCpuUs = -1;
    qint64 sysCpuUs = -1;
    qint64 peakRssKb = -1;
    int exitCode = -1;
    int termSignal = 0;
    QList<RowSample> samples; // its counted runs, in order (sizeBytes unknown)
    // What the extractor gave back, compared with the folder after its last counted run;
    // NotChecked when checking is off or the extraction failed.
    Verification verification;

    bool failed() const { return status != Status::Ok; }
};

// What one executed row of a run yields: facts and numbers only. Texts and units are made of them
// by the front ends and the report.
struct RowResult {
    enum class Status {
        Ok,             // an archive was made (and moved, where asked)
        StartFailed,    // the program could not be found or started
        LibraryFailed,  // the archiver library or its entry could not be loaded
        NoArchive,      // the archiver ended but no archive is at its path
        ExitFailed,     // the archiver ended with a non-zero status; the archive may exist
        Crashed,        // the archiver died of a signal
        TimedOut,       // still running at the time limit; ended, partial archive removed
        Cancelled,      // the run was stopped during the row; ended, partial archive removed
        MoveFailed,     // the archive was made but could not be moved; it stays where it was made
        LauncherFailed, // our launcher could not be started or died during the row
        BadRow,         // the table's row is malformed; nothing was run
        NotRepeated,    // ran once only: its archive name was taken before the run
        SizeChanged,    // the archive's size differed between repeats
        NameHeld,       // the archive's own name was held by another run to the time limit
    };

    int ordinal = 0;        // counts the run's rows from 1
    int tableRow = 0;       // the table's row it came from, from 1; a sweep's rows share theirs
    QString ext;            // the row's ext cell: the format
    SweepValues parameters; // a sweep's row: the values it ran with
    bool library = false;
    QStringList argv;    // as run: program rows the program's path first; library rows the words
    QString commandLine; // the command as the results show it, placeholders expanded
    QString shownPath;   // the archive as the results name it (ArchivePath or MovedPath)
    QString archivePath; // where the archive is now, absolute; empty when there is none
    // Nothing was at the archive's path before the row ran: the archive is the row's own (a
    // self-named archive that the command changed is the user's file). Only such a one may go.
    bool archiveMade = false;
    // Removed once measured and checked (RunOptions::removeArchives); archivePath still names it.
    bool archiveRemoved = false;

    Status status = Status::Ok;
    QString detail; // why it failed, the archiver's last lines, what was cleaned up

    qint64 sizeBytes = -1; // -1: no archive
    qint64 wallNs = -1;    // -1: nothing ran
    qint64 userCpuUs = -1; // -1: unknown
    qint64 sysCpuUs = -1;
    qint64 peakRssKb = -1; // -1: unknown (always for a library row, which runs in our process)
    int exitCode = -1;     // program rows: the exit status; library rows: the entry's result
    int termSignal = 0;
    int descendantsEnded = 0; // processes the archiver left running, ended after it

    // Every run of the command, warm-ups first, in the order they ran; the fields above are the
    // last one's.
    QList<RowSample> samples;

    // The row's own extraction, for a row with an unpack cell whose compression succeeded.
    std::optional<UnpackResult> unpack;

    // What the after-row step found reading the archive back; NotChecked unless one checked it.
    // A row whose archive differs keeps its status: it is marked by this, not failed.
    Verification verification;

    // A row that ran once where repeats were asked still succeeded.
    bool failed() const { return status != Status::Ok && status != Status::NotRepeated; }

    // This run's measures as one sample.
    RowSample sample() const {
        RowSample one;
        one.wallNs = wallNs;
        one.userCpuUs = userCpuUs;
        one.sysCpuUs = sysCpuUs;
        one.peakRssKb = peakRssKb;
        one.sizeBytes = sizeBytes;
        return one;
    }
};
