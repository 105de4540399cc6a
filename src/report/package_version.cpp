// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/package_version.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

constexpr int kQueryLimitMs = 5000;

// dpkg-query's standard output, or nothing when it could not be run or did not end in time. An
// exit status of 1 (a path no package owns) still gives what was found.
QByteArray Query(const QString& dpkgQuery, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(dpkgQuery, arguments);
    if (!process.waitForStarted(kQueryLimitMs))
        return {};
    if (!process.waitForFinished(kQueryLimitMs)) {
        process.kill();
        process.waitForFinished(kQueryLimitMs);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    return process.readAllStandardOutput();
}

// The other name of a path on a merged /usr: /usr/bin/x is also /bin/x, and the reverse.
QString MergedUsrTwin(const QString& path) {
    static const QStringList folders{QStringLiteral("/bin/"),   QStringLiteral("/sbin/"),
                                     QStringLiteral("/lib/"),   QStringLiteral("/lib32/"),
                                     QStringLiteral("/lib64/"), QStringLiteral("/libx32/")};
    const QString usr = QStringLiteral("/usr");
    for (const QString& folder : folders) {
        if (path.startsWith(usr + folder))
            return path.mid(usr.size());
        if (path.startsWith(folder))
            return usr + path;
    }
    return QString();
}

// The names dpkg may have registered the program under, the given one first.
QStringList Candidates(const QString& path) {
    QStringList names{path, MergedUsrTwin(path)};
    const QString resolved = QFileInfo(path).canonicalFilePath();
    names << resolved << MergedUsrTwin(resolved);
    names.removeAll(QString());
    names.removeDuplicates();
    return names;
}

// From "pkg1, pkg2:amd64: /usr/bin/x" lines, the first package that owns exactly path, without
// its architecture. Diversion lines name no owner.
QString OwnerOf(const QByteArray& listing, const QString& path) {
    const QByteArray wanted = path.toUtf8();
    for (const QByteArray& line : listing.split('\n')) {
        if (line.startsWith("diversion by") || line.startsWith("local diversion"))
            continue;
        const qsizetype separator = line.lastIndexOf(": ");
        if (separator <= 0 || line.mid(separator + 2) != wanted)
            continue;
        QByteArray package = line.left(separator).split(',').first().trimmed();
        const qsizetype colon = package.indexOf(':');
        if (colon >= 0)
            package.truncate(colon);
        if (!package.isEmpty())
            return QString::fromUtf8(package);
    }
    return QString();
}

QString LookUp(const QString& programPath) {
    if (!QFileInfo(programPath).isAbsolute())
        return QString();
    const QString dpkgQuery = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    if (dpkgQuery.isEmpty())
        return QString();
    const QStringList candidates = Candidates(programPath);
    // One query for every name: it lists what it finds, and fails only for the others.
    const QByteArray listing = Query(dpkgQuery, QStringList{QStringLiteral("-S")} + candidates);
    for (const QString& candidate : candidates) {
        const QString package = OwnerOf(listing, candidate);
        if (package.isEmpty())
            continue;
        const QByteArray version =
            Query(dpkgQuery, {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), package});
        return QString::fromUtf8(version).trimmed();
    }
    return QString();
}

} // namespace

QString PackageVersionOf(const QString& programPath) {
    static QMutex mutex;
    static QHash<QString, QString> versions;
    const QMutexLocker lock(&mutex);
    const auto known = versions.constFind(programPath);
    if (known != versions.constEnd())
        return *known;
    const QString version = LookUp(programPath);
    versions.insert(programPath, version);
    return version;
}
