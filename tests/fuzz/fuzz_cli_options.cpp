// SPDX-License-Identifier: GPL-3.0-or-later
// Parses any argument list as kalvento-cli does, before it reads a table or runs anything.
//
// Input: the arguments after the program's name, each ended by a NUL byte (the last one need not
// be), read as UTF-8. An "@" inside an argument stands for a folder the target makes once, so
// that command lines that run are reached as often as those that are refused.
//
// Rule: every argument list gives Run, Help, Version or BadUsage; BadUsage, and only BadUsage, says
// why. Run gives options within their bounds: the plan's counts within
// MeasurePlan::InBounds(), a time limit above zero, an existing folder (not the root) by its clean
// absolute path (none only for --list), the table and the output by absolute paths when given
// (never "-"), the exports' files by absolute paths, each named once, with at most one result (an
// export's or --format's) on stdout, and formats for --only that are trimmed, not empty and named
// once.

#include "cli/cli_parser.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool rule, const char* what) {
    if (!rule) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

QStringList Arguments(const uint8_t* data, size_t size, const QString& folder) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList arguments{QStringLiteral("kalvento-cli")};
    if (size == 0)
        return arguments;
    for (const QByteArray& argument : bytes.split('\0'))
        arguments << QString::fromUtf8(argument).replace(u'@', folder);
    return arguments;
}

bool IsCleanAbsolute(const QString& path) {
    return QDir::isAbsolutePath(path) && QDir::cleanPath(path) == path;
}

void CheckRun(const CliOptions& options) {
    Check(options.plan.InBounds(), "the plan's counts are within their bounds");
    Check(options.waitLimitMs > 0, "the time limit is above zero");
    Check(!options.folderPath.isEmpty() || options.list, "only a listing runs without a folder");
    if (!options.folderPath.isEmpty()) {
        Check(IsCleanAbsolute(options.folderPath), "the folder is a clean absolute path");
        Check(QFileInfo(options.folderPath).isDir(), "the folder is there");
        Check(options.folderPath != QLatin1String("/"), "the folder is not the root");
    }
    Check(options.tablePath.isEmpty() || IsCleanAbsolute(options.tablePath),
          "a table is given by its absolute path");
    Check(options.outputPath.isEmpty() || IsCleanAbsolute(options.outputPath),
          "an output is given by its absolute path");
    int toStdout = options.format && options.outputPath.isEmpty() ? 1 : 0;
    QStringList files{options.outputPath};
    for (const ExportTarget& target : options.exports) {
        if (target.path.isEmpty()) {
            ++toStdout;
            continue;
        }
        Check(IsCleanAbsolute(target.path), "an export is given by its absolute path");
        Check(!files.contains(target.path), "no two results are written to one file");
        files << target.path;
    }
    Check(toStdout <= 1, "stdout carries one result at most");
    for (qsizetype i = 0; i < options.only.size(); ++i) {
        const QString& format = options.only[i];
        Check(!format.isEmpty() && format.trimmed() == format, "--only formats are trimmed");
        Check(options.only.indexOf(format) == i, "--only names each format once");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString folder = [] {
        QDir().mkpath(dir.filePath(QStringLiteral("photos")));
        return dir.filePath(QStringLiteral("photos"));
    }();
    CliParser parser;
    const CliParser::Outcome outcome = parser.Parse(Arguments(data, size, folder));
    switch (outcome) {
    case CliParser::Outcome::BadUsage:
        Check(!parser.errorString().isEmpty(), "a refusal says why");
        return 0;
    case CliParser::Outcome::Run:
        CheckRun(parser.options());
        [[fallthrough]];
    case CliParser::Outcome::Help:
    case CliParser::Outcome::Version:
        Check(parser.errorString().isEmpty(), "only a refusal has a reason");
        return 0;
    }
    Check(false, "one of the four outcomes");
    return 0;
}
