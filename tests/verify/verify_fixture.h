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

#include <fcntl.h>
#include <sys/stat.h>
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

inline QByteArray Nfd(const QString& text) {
    return text.normalized(QString::NormalizationForm_D).toUtf8();
}

inline const QByteArray kLongFolder = Nfd(QStringLiteral("ながいなまえのフォルダ").repeated(4));
inline const QByteArray kLongFile = QByteArray(120, 'l') + ".txt";

inline bool WriteFile(const QByteArray& path, const QByteArray& bytes) {
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return close(fd) == 0 && written;
}

// The names archivers get wrong, as the bytes the file system has.
inline bool MakeNamesTree(const QByteArray& root) {
    const auto at = [&](const QByteArray& name) { return root + '/' + name; };
    return mkdir(root.constData(), 0755) == 0 &&
           WriteFile(at(Nfd(QStringLiteral("ガイド.txt"))), "nfd\n") &&
           WriteFile(at(Nfd(QStringLiteral("café.txt"))), "cafe\n") &&
           mkdir(at(Nfd(QStringLiteral("ディレクトリ"))).constData(), 0755) == 0 &&
           WriteFile(at(Nfd(QStringLiteral("ディレクトリ/ファイル"))), "in nfd\n") &&
           WriteFile(at("caf\xe8.txt"), "e8\n") && WriteFile(at("caf\xe9.txt"), "e9\n") &&
           mkdir(at("inner\xff").constData(), 0755) == 0 &&
           WriteFile(at("inner\xff/x.txt"), "inner\n") &&
           WriteFile(at("back\\slash.txt"), "backslash\n") &&
           mkdir(at(kLongFolder).constData(), 0755) == 0 &&
           WriteFile(at(kLongFolder + "/in.txt"), "long\n") &&
           WriteFile(at(kLongFile), "long file\n") && WriteFile(at("plain.txt"), "plain\n") &&
           symlink(Nfd(QStringLiteral("ガイド.txt")).constData(), at("link-nfd").constData()) ==
               0 &&
           symlink("caf\xe8.txt", at("link-bytes").constData()) == 0 &&
           symlink("nowhere", at("dangling").constData()) == 0;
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
