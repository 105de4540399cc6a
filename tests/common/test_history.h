// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the runs of kalvento-cli that a test starts are stored: a history of the test program's
// own, removed when the program ends, so that no test fills the build's history.sqlite beside
// the executable, and the storing still happens after every run as it does for a user.

#include <QStringList>
#include <QTemporaryDir>

inline QStringList TestHistoryArguments() {
    static QTemporaryDir folder;
    return {QStringLiteral("--history-db"), folder.filePath(QStringLiteral("history.sqlite"))};
}
