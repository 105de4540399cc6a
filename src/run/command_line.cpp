#include "command_line.h"

#include "placeholders.h"

#include <QProcess>

namespace {

// The words of one cell: split first, so that a folder path with spaces stays one word.
QStringList ExpandedWords(const QString& cell, const QString& folderPath,
                          const QString& folderName) {
    QStringList words = QProcess::splitCommand(cell);
    for (QString& word : words)
        word = ExpandPlaceholders(word, folderPath, folderName);
    return words;
}

} // namespace

ArchiverCommand BuildCommand(const CommandRow& row, const QString& archivePath,
                             const QString& folderPath, const QString& folderName) {
    const auto expand = [&](const QString& cell) {
        return ExpandPlaceholders(cell, folderPath, folderName);
    };
    const auto words = [&](const QString& cell) {
        return ExpandedWords(cell, folderPath, folderName);
    };
    const QChar space(u' ');

    ArchiverCommand command;
    if (row.to.isEmpty()) {
        command.words = words(row.exe) + words(row.option) + words(row.from);
        command.shown = expand(row.exe) + space + expand(row.option) + space + expand(row.from);
        return command;
    }
    QStringList tail = words(row.option);
    tail << archivePath;
    tail += words(row.from);
    QString shownTail = expand(row.option) + space + archivePath + space + expand(row.from);
    if (row.runsInLibrary()) {
        command.words = tail;
        command.shown = shownTail;
    } else {
        command.words = words(row.exe) + tail;
        command.shown = expand(row.exe) + space + shownTail;
    }
    return command;
}
