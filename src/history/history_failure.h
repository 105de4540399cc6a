// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Why a history could not do what it was asked: a fact, for each front end to put in its own
// words (HistoryFailureText gives the window's).
struct HistoryFailure {
    enum class Kind {
        None,
        BadAddress,        // a URL that cannot be read (detail: why, or its path)
        UnknownScheme,     // a URL of another kind than postgresql:// (detail: its scheme)
        PasswordInAddress, // a URL that holds a password
        NoDriver,          // Qt's driver for the database is not installed (detail: its name)
        NoFolder,          // the file's folder is not there
        ReadOnly,          // the file, or its folder, cannot be written
        NotADatabase,      // not an SQLite file, or a damaged one
        Foreign,           // another program's database: tables of its own, none of ours
        Newer,             // made by a newer Kalvento (detail: its layout's version)
        Busy,              // another program holds it locked past the wait
        NotConnected,      // the server could not be reached, or refused the login
        UnknownRun,        // no run has that number (detail: the number)
        Failed,            // a statement failed (detail: the driver's words)
    };

    Kind kind = Kind::None;
    QString where;  // the file's path or the URL, as the user gave it
    QString detail; // the driver's own words where they tell more

    explicit operator bool() const { return kind != Kind::None; }
};

// The failure in the window's words (Japanese, English through the translation).
QString HistoryFailureText(const HistoryFailure& failure);
