#pragma once

#include <QString>

// What the run measured and found for the row just executed, beyond the texts the grid shows.
struct RowOutcome {
    enum class Status {
        Ok,            // an archive was made (and moved, where asked)
        StartFailed,   // the program could not be started
        LibraryFailed, // the archiver library or its entry could not be loaded
        NoArchive,     // the archiver ended but no archive is at ArchivePath
        ExitFailed,    // the archiver ended with a non-zero status; the archive may exist
        Crashed,       // the archiver died of a signal
        TimedOut,      // still running at the time limit; ended, partial archive removed
        Cancelled,     // the window was closed during the row
        MoveFailed,    // the archive was made but could not be moved; it stays where it was made
    };
    Status status = Status::Ok;
    QString detail;    // exit status, last lines of the archiver's output, the reason
    QString shownPath; // what the grid's archive column shows
    qint64 sizeBytes = -1;
    qint64 wallMs = 0;
    qint64 userCpuUs = 0;
    qint64 sysCpuUs = 0;
    qint64 peakRssKb = 0;
    int exitCode = -1; // library rows: the entry's return value
    int termSignal = 0;

    bool failed() const { return status != Status::Ok; }
};

// The record of one run, carried by reference through every step.
struct CompressJob {
    QString FolderName;  // bare name of the dropped folder
    QString CommandLine; // command line of the current row, as shown
    QString FolderPath;  // full path of the dropped folder
    QString Exe;         // exe cell (rows with a to template)
    QString Ext;         // ext cell; the format shown in the results
    int ResultRow = 1;   // results-grid row that the next result fills
    bool Suffixed = false;
    QString SizeText;
    QString TimeText;
    QString OutputBase;
    QString ArchivePath;
    QString MovedPath;

    RowOutcome Outcome; // the current row's measurements and failure, if any
};
