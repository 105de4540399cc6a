// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The record of one run, carried by reference through every step: the dropped folder, and the
// current row's names and command line.
struct CompressJob {
    QString FolderName;  // bare name of the dropped folder
    QString CommandLine; // command line of the current row, as shown
    QString FolderPath;  // full path of the dropped folder
    QString Exe;         // exe cell (rows with a to template)
    QString Ext;         // ext cell; the format shown in the results
    bool Suffixed = false;
    QString OutputBase;
    QString ArchivePath;
    QString MovedPath;
};
