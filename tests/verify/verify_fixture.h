// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the verifier's tests share: a folder with the names and entries that archivers get wrong,
// and the real archivers run on it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Bytes that do not compress: a linear congruential sequence.
inline QByteArray Noise(int size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return bytes;
}

// A hidden file, a Japanese folder and a name that has a decomposed form, an empty folder, a
// nested file, incompressible and compressible bytes, and links to a file and to a folder.
inline bool MakeVerifyTree(const QString& folder) {
    QDir dir;
    return dir.mkpath(folder + QStringLiteral("/日本語")) &&
           dir.mkpath(folder + QStringLiteral("/empty")) &&
           dir.mkpath(folder + QStringLiteral("/sub/deep")) &&
           WriteBytes(folder + QStringLiteral("/.hidden"), "hidden\n") &&
           WriteBytes(folder + QStringLiteral("/日本語/ガイド.txt"), "案内です\n") &&
           WriteBytes(folder + QStringLiteral("/sub/deep/file.txt"), "deep\n") &&
           WriteBytes(folder + QStringLiteral("/noise.bin"), Noise(300000, 7)) &&
           WriteBytes(folder + QStringLiteral("/text.txt"),
                      QByteArray("compressible ").repeated(20000)) &&
           symlink("text.txt", QFile::encodeName(folder + QStringLiteral("/link")).constData()) ==
               0 &&
           symlink("sub", QFile::encodeName(folder + QStringLiteral("/sublink")).constData()) == 0;
}

// Runs an archiver in a folder, its output to stdoutFile when given; empty when it ended with 0,
// else what it said.
inline QString RunArchiver(const QString& folder, const QStringList& command,
                           const QString& stdoutFile = QString()) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    process.start(command.first(), command.mid(1));
    if (!process.waitForFinished(120000))
        return QStringLiteral("did not end: ") + command.join(u' ');
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return command.join(u' ') + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError() +
                                      process.readAllStandardOutput());
    return QString();
}
