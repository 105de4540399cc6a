// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// Reads and checks the command line. Nothing is run and nothing is read but the folder's and the
// output's place: the table is the caller's.
class CliParser {
public:
    CliParser();

    enum class Outcome { Run, Help, Version, BadUsage };

    // arguments: the program's name first.
    Outcome Parse(const QStringList& arguments);

    const CliOptions& options() const { return m_options; }
    QString helpText() const { return m_parser.helpText(); }
    // Why the command line was refused, in one line; empty unless Parse said BadUsage.
    QString errorString() const { return m_errorString; }

private:
    bool Fail(const QString& reason);
    QString Suggestion() const;
    bool CheckNumbers();
    bool CheckModes();
    bool CheckSweeps();
    bool CheckFolder();
    bool CheckPaths();
    // The absolute path of the file an option names to be written, whose folder must be there.
    bool CheckOutputFile(const QString& option, QString& path);
    bool CheckExports();
    bool CheckHistory();

    QCommandLineParser m_parser;
    QStringList m_longNames; // every option's names of more than one letter
    CliOptions m_options;
    QString m_errorString;
};
