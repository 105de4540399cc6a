// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a row's command from cells and a folder, as the run does, and checks that no folder text
// adds, removes or joins a word.
//
// Input: exe, option, from, to, the folder's path and the archive's path, separated by the byte
// 0x1F, read as UTF-8. The folder is made absolute with a name of its own, as a drop gives it; its
// name is what follows the path's last "/". An empty archive path becomes the folder's + ".x".
//
// Rule: the words are those of each cell as QProcess::splitCommand splits it, each with "Directory"
// and "Archive" (any letter case) replaced by the folder's path and name, in the order the row's
// kind gives, with the archive's path as one word of its own where the row has a to. The number of
// words never depends on the folder. A library row's line, split as the library splits it (spaces
// separate words, double quotes group them, \" is a quote), gives back the same words.

#include "run/command_line.h"
#include "run/command_table.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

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

QList<QString> Fields(const uint8_t* data, size_t size) {
    QList<QString> fields;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& field : bytes.split('\x1F'))
        fields.append(QString::fromUtf8(field));
    while (fields.size() < 6)
        fields.append(QString());
    return fields;
}

// An expansion of our own, by regular expression, to check the run's scan against.
QString Expanded(const QString& word, const QString& folderPath, const QString& folderName) {
    static const QRegularExpression placeholder(QStringLiteral("Directory|Archive"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(word)) {
        result += word.mid(at, match.capturedStart() - at);
        result += match.captured().front().toLower() == u'd' ? folderPath : folderName;
        at = match.capturedEnd();
    }
    return result + word.mid(at);
}

QStringList CellWords(const QString& cell, const QString& folderPath, const QString& folderName) {
    QStringList words;
    for (const QString& word : QProcess::splitCommand(cell))
        words.append(Expanded(word, folderPath, folderName));
    return words;
}

QStringList ExpectedWords(const CommandRow& row, const QString& archivePath,
                          const QString& folderPath, const QString& folderName) {
    const auto cell = [&](const QString& text) { return CellWords(text, folderPath, folderName); };
    if (row.to.isEmpty())
        return cell(row.exe) + cell(row.option) + cell(row.from);
    QStringList words = row.runsInLibrary() ? QStringList() : cell(row.exe);
    return words + cell(row.option) + QStringList{archivePath} + cell(row.from);
}

// The library's side: runs of spaces separate words, double quotes group them, \" is a quote.
QStringList LibrarySplit(const QString& line) {
    QStringList words;
    qsizetype at = 0;
    while (true) {
        while (at < line.size() && line[at] == u' ')
            ++at;
        if (at == line.size())
            return words;
        QString word;
        bool quoted = false;
        for (; at < line.size() && (quoted || line[at] != u' '); ++at) {
            if (line[at] == u'\\' && at + 1 < line.size() && line[at + 1] == u'"')
                word += line[++at];
            else if (line[at] == u'"')
                quoted = !quoted;
            else
                word += line[at];
        }
        words.append(word);
    }
}

// An absolute path with a name at its end, as a dropped folder has.
QString FolderPathOf(QString text) {
    if (!text.startsWith(u'/'))
        text.prepend(u'/');
    while (text.size() > 1 && text.endsWith(u'/'))
        text.chop(1);
    return text == QLatin1String("/") ? QStringLiteral("/d") : text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QString> fields = Fields(data, size);
    const CommandRow row =
        MakeCommandRow(1, QStringLiteral("True"), QStringLiteral("ext"), fields[1], QString(),
                       fields[3], QStringLiteral("False"), fields[0], fields[2]);
    const QString folderPath = FolderPathOf(fields[4]);
    const QString folderName = folderPath.mid(folderPath.lastIndexOf(u'/') + 1);
    const QString archivePath = fields[5].isEmpty() ? folderPath + QStringLiteral(".x") : fields[5];

    const ArchiverCommand command = BuildCommand(row, archivePath, folderPath, folderName);
    Check(command.words == ExpectedWords(row, archivePath, folderPath, folderName),
          "each cell's words, expanded one by one, plus the archive as one word");

    if (row.runsInLibrary())
        Check(LibrarySplit(command.shown) == command.words,
              "the library's line splits back into the words");

    const ArchiverCommand plain =
        BuildCommand(row, archivePath, QStringLiteral("/f"), QStringLiteral("f"));
    Check(command.words.size() == plain.words.size(), "the folder never changes the word count");
    return 0;
}
