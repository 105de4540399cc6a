// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/command_line.h"

#include "run/placeholders.h"

#include <QProcess>

namespace {

// The words of one cell: split first, so that a folder path with spaces stays one word.
QStringList ExpandedWords(const QString& cell, const QString& folderPath, const QString& folderName,
                          const SweepValues* values) {
    QStringList words = QProcess::splitCommand(cell);
    for (QString& word : words)
        word = ExpandPlaceholders(word, folderPath, folderName, values);
    return words;
}

// A word as an archiver library splits it back: in double quotes when it holds a space or a quote
// or is empty, a quote inside written \". Backslashes at the end of a quoted word go after the
// closing quote, where no quote follows them to be escaped.
QString LibraryWord(const QString& word) {
    if (!word.isEmpty() && !word.contains(u' ') && !word.contains(u'"'))
        return word;
    qsizetype end = word.size();
    while (end > 0 && word[end - 1] == u'\\')
        --end;
    QString escaped = word.left(end);
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    return u'"' + escaped + u'"' + word.mid(end);
}

QString LibraryWords(const QStringList& words) {
    QStringList quoted;
    for (const QString& word : words)
        quoted << LibraryWord(word);
    return quoted.join(u' ');
}

} // namespace

ArchiverCommand BuildCommand(const CommandRow& row, const QString& archivePath,
                             const QString& folderPath, const QString& folderName) {
    const SweepValues* values = row.swept ? &row.parameters : nullptr;
    const auto expand = [&](const QString& cell) {
        return ExpandPlaceholders(cell, folderPath, folderName, values);
    };
    const auto words = [&](const QString& cell) {
        return ExpandedWords(cell, folderPath, folderName, values);
    };
    const QChar space(u' ');

    ArchiverCommand command;
    if (row.to.isEmpty()) {
        command.words = words(row.exe) + words(row.option) + words(row.from);
        command.shown = expand(row.exe) + space + expand(row.option) + space + expand(row.from);
        return command;
    }
    const QStringList option = words(row.option);
    const QStringList from = words(row.from);
    command.words = option + QStringList{archivePath} + from;
    if (row.runsInLibrary()) {
        // The library gets this line and splits it itself: a path with a space stays one word.
        command.shown =
            LibraryWords(option) + space + LibraryWord(archivePath) + space + LibraryWords(from);
        return command;
    }
    command.words = words(row.exe) + command.words;
    command.shown = expand(row.exe) + space + expand(row.option) + space + archivePath + space +
                    expand(row.from);
    return command;
}
