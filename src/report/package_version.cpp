// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/package_version.h"

#include "report/result_file.h"

#include "platform/file_ops.h"
#include "platform/program_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

namespace {

constexpr int kQueryLimitMs = 5000;
// A cache of a few programs is a few kilobytes; anything far larger is not ours.
constexpr qint64 kCacheLimitBytes = 4 * 1024 * 1024;
const QLatin1String kCacheFormat("kalvento package versions 1");

// dpkg-query's standard output, or nothing when it could not be run, did not end in time or failed
// itself (exit status 2). An exit status of 1 (a path or package not found) still gives what was
// found.
std::optional<QByteArray> Query(const QString& dpkgQuery, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(dpkgQuery, arguments);
    if (!process.waitForStarted(kQueryLimitMs))
        return std::nullopt;
    if (!process.waitForFinished(kQueryLimitMs)) {
        process.kill();
        process.waitForFinished(kQueryLimitMs);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() > 1)
        return std::nullopt;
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

// From "pkg1, pkg2:amd64: /usr/bin/x" lines, the first package that owns exactly path, as dpkg
// names it (with its architecture where dpkg needs one to tell it apart). Diversion lines name no
// owner.
QString OwnerOf(const QByteArray& listing, const QString& path) {
    const QByteArray wanted = path.toUtf8();
    for (const QByteArray& line : listing.split('\n')) {
        if (line.startsWith("diversion by") || line.startsWith("local diversion"))
            continue;
        const qsizetype separator = line.lastIndexOf(": ");
        if (separator <= 0 || line.mid(separator + 2) != wanted)
            continue;
        const QByteArray package = line.left(separator).split(',').first().trimmed();
        if (!package.isEmpty())
            return QString::fromUtf8(package);
    }
    return QString();
}

QString WithoutArchitecture(const QString& package) {
    return package.left(package.indexOf(u':'));
}

// From "package<TAB>version" lines: each package's version, under its name as given and without
// its architecture (the first line of a name wins).
QHash<QString, QString> VersionsOf(const QByteArray& listing) {
    QHash<QString, QString> versions;
    for (const QByteArray& line : listing.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        const QString package = QString::fromUtf8(line.left(tab));
        const QString version = QString::fromUtf8(line.mid(tab + 1)).trimmed();
        versions.insert(package, versions.value(package, version));
        const QString bare = WithoutArchitecture(package);
        versions.insert(bare, versions.value(bare, version));
    }
    return versions;
}

// What dpkg-query says of the programs, asked once for all of them: one -S with every name they
// may be registered under, one -W with every package found. A program it could not be asked about
// has no answer; one no package owns answers an empty version.
QHash<QString, QString> AskDpkg(const QStringList& programs) {
    QHash<QString, QString> answers;
    const QString dpkgQuery = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    if (dpkgQuery.isEmpty())
        return answers;
    QHash<QString, QStringList> candidatesOf;
    QStringList names;
    for (const QString& program : programs)
        names << (candidatesOf[program] = Candidates(program));
    names.removeDuplicates();
    // It lists what it finds, and fails only for the others.
    const std::optional<QByteArray> owners = Query(dpkgQuery, QStringList{"-S"} + names);
    if (!owners)
        return answers;
    QHash<QString, QString> packageOf;
    for (const QString& program : programs) {
        QString package;
        for (const QString& candidate : candidatesOf.value(program))
            if (package.isEmpty())
                package = OwnerOf(*owners, candidate);
        if (package.isEmpty())
            answers.insert(program, QString());
        else
            packageOf.insert(program, package);
    }
    if (packageOf.isEmpty())
        return answers;
    QStringList packages = packageOf.values();
    packages.removeDuplicates();
    const std::optional<QByteArray> listing =
        Query(dpkgQuery, QStringList{"-W", "-f=${binary:Package}\\t${Version}\\n"} + packages);
    if (!listing)
        return answers;
    const QHash<QString, QString> versions = VersionsOf(*listing);
    for (auto owned = packageOf.cbegin(); owned != packageOf.cend(); ++owned)
        answers.insert(owned.key(), versions.value(owned.value()));
    return answers;
}

// The program as it was when asked about; an answer holds while the program is still so.
struct ProgramState {
    qint64 size = -1;
    qint64 modifiedNs = -1;
    bool known() const { return size >= 0 && modifiedNs >= 0; }
    bool operator==(const ProgramState&) const = default;
};

ProgramState StateOf(const QString& program) {
    return {platform::FileLength(program), platform::ModifiedNs(program)};
}

struct CachedAnswer {
    ProgramState state;
    QString version;
};
using Cache = QHash<QString, CachedAnswer>; // by the program's path

// The cache's answers; none from a file that is missing, damaged or not ours, and none of an entry
// that is not whole.
Cache ReadCache(const QString& path) {
    Cache cache;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kCacheLimitBytes)
        return cache;
    const QJsonObject top = QJsonDocument::fromJson(file.readAll()).object();
    if (top.value(QLatin1String("format")).toString() != kCacheFormat)
        return cache;
    const QJsonObject programs = top.value(QLatin1String("programs")).toObject();
    for (auto entry = programs.constBegin(); entry != programs.constEnd(); ++entry) {
        const QJsonObject answer = entry.value().toObject();
        const QJsonValue size = answer.value(QLatin1String("size"));
        const QJsonValue version = answer.value(QLatin1String("version"));
        bool modifiedRead = false;
        const qint64 modifiedNs =
            answer.value(QLatin1String("modified_ns")).toString().toLongLong(&modifiedRead);
        const CachedAnswer cached{{size.toInteger(-1), modifiedRead ? modifiedNs : -1},
                                  version.toString()};
        if (size.isDouble() && version.isString() && cached.state.known())
            cache.insert(entry.key(), cached);
    }
    return cache;
}

// Written whole beside the file and renamed over it, so that a reader never meets half a cache;
// when the folder or the file cannot be made, the answers are asked for again next time.
void WriteCache(const QString& path, const Cache& cache) {
    QJsonObject programs;
    for (auto entry = cache.cbegin(); entry != cache.cend(); ++entry)
        programs.insert(entry.key(),
                        QJsonObject{{"size", entry->state.size},
                                    {"modified_ns", QString::number(entry->state.modifiedNs)},
                                    {"version", entry->version}});
    const QJsonObject top{{"format", kCacheFormat}, {"programs", programs}};
    if (platform::MakeUserFolders(QFileInfo(path).path()))
        SaveResultFile(path, QJsonDocument(top).toJson(QJsonDocument::Indented), nullptr);
}

} // namespace

QString PackageVersionCachePath() {
    return platform::UserCacheFolder() + QStringLiteral("/package-versions.json");
}

QHash<QString, QString> PackageVersionsOf(const QStringList& programPaths) {
    static QMutex mutex; // one thread asks and writes at a time
    const QMutexLocker lock(&mutex);
    QHash<QString, QString> versions;
    if (programPaths.isEmpty())
        return versions;
    const QString cachePath = PackageVersionCachePath();
    Cache cache = ReadCache(cachePath);
    QHash<QString, ProgramState> unknown;
    for (const QString& program : programPaths) {
        if (versions.contains(program) || unknown.contains(program))
            continue;
        if (!QFileInfo(program).isAbsolute()) {
            versions.insert(program, QString());
            continue;
        }
        const ProgramState state = StateOf(program);
        const auto cached = cache.constFind(program);
        if (state.known() && cached != cache.constEnd() && cached->state == state)
            versions.insert(program, cached->version);
        else
            unknown.insert(program, state);
    }
    if (unknown.isEmpty())
        return versions;
    const QHash<QString, QString> answers = AskDpkg(unknown.keys());
    bool learnt = false;
    for (auto program = unknown.cbegin(); program != unknown.cend(); ++program) {
        const auto answer = answers.constFind(program.key());
        versions.insert(program.key(), answer == answers.constEnd() ? QString() : *answer);
        if (answer != answers.constEnd() && program->known()) {
            cache.insert(program.key(), {*program, *answer});
            learnt = true;
        }
    }
    if (learnt) {
        // Answers for programs that changed or went since are of no more use.
        cache.removeIf(
            [](const Cache::iterator& entry) { return StateOf(entry.key()) != entry->state; });
        WriteCache(cachePath, cache);
    }
    return versions;
}

QString PackageVersionOf(const QString& programPath) {
    return PackageVersionsOf({programPath}).value(programPath);
}
