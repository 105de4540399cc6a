// SPDX-License-Identifier: GPL-3.0-or-later
// Archivers' versions from the Debian packages that own them; the archiver itself never runs.
#include "report/package_version.h"

#include "platform/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The real dpkg-query, found before the tests put the stand-in first in PATH.
QString RealDpkgQuery() {
    static const QString path = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    return path;
}

// What dpkg-query itself says of the package.
QString VersionOfPackage(const QString& package) {
    QProcess process;
    process.start(RealDpkgQuery(),
                  {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), package});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Each test has a cache folder of its own (XDG_CACHE_HOME) and finds first in PATH a stand-in
// dpkg-query that notes each call and then asks the real one.
class TestPackageVersion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tar_data();
    void tar();
    void noOwner_data();
    void noOwner();
    void asksOnlyNewOrChangedPrograms();
    void unreadableCacheIsAskedAgainAndRewritten_data();
    void unreadableCacheIsAskedAgainAndRewritten();
    void unwritableCacheStillAnswers_data();
    void unwritableCacheStillAnswers();
    void failedQueryIsNotKept();

private:
    QStringList Calls() const;
    QString MakeScript(const QString& name) const;
    QString LinkToTar() const;

    QByteArray m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_cacheFile;
};

void TestPackageVersion::initTestCase() {
    m_path = qgetenv("PATH");
    RealDpkgQuery();
}

void TestPackageVersion::init() {
    if (RealDpkgQuery().isEmpty())
        QSKIP("dpkg-query is not installed: not a Debian system");
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("cache"))));
    m_cacheFile = m_dir->filePath(QStringLiteral("cache/kalvento/package-versions.json"));
    QCOMPARE(PackageVersionCachePath(), m_cacheFile);
    qputenv("PATH", KALVENTO_REPORT_DATA "/stand_in_dpkg:" + m_path);
    qputenv("KALVENTO_REAL_DPKG_QUERY", QFile::encodeName(RealDpkgQuery()));
    qputenv("KALVENTO_DPKG_CALLS", QFile::encodeName(m_dir->filePath(QStringLiteral("calls"))));
}

void TestPackageVersion::cleanup() {
    qputenv("PATH", m_path);
    qunsetenv("XDG_CACHE_HOME");
    qunsetenv("KALVENTO_DPKG_FAIL");
}

// The stand-in's calls so far, a line of arguments each.
QStringList TestPackageVersion::Calls() const {
    QFile file(m_dir->filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A program that no package owns.
QString TestPackageVersion::MakeScript(const QString& name) const {
    const QString path = m_dir->filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly) || script.write("#!/bin/sh\nexit 0\n") != 17)
        return QString();
    script.close();
    return script.setPermissions(script.permissions() | QFileDevice::ExeOwner) ? path : QString();
}

// tar under a name of no package; dpkg knows it by where the link leads.
QString TestPackageVersion::LinkToTar() const {
    const QString path = m_dir->filePath(QStringLiteral("my-tar"));
    return QFile::link(QStringLiteral("/usr/bin/tar"), path) ? path : QString();
}

void TestPackageVersion::tar_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("link");
    // Merged /usr: dpkg knows tar as /bin/tar, a search for /usr/bin/tar finds nothing.
    QTest::newRow("/usr/bin/tar") << "/usr/bin/tar" << false;
    QTest::newRow("/bin/tar") << "/bin/tar" << false;
    QTest::newRow("a link to it in a folder of no package") << "/usr/bin/tar" << true;
}

void TestPackageVersion::tar() {
    QFETCH(QString, path);
    QFETCH(bool, link);
    const QString wanted = VersionOfPackage(QStringLiteral("tar"));
    QVERIFY2(!wanted.isEmpty(), "tar is not installed as a Debian package");
    QTemporaryDir folder;
    if (link) {
        const QString linkPath = folder.filePath(QStringLiteral("my-tar"));
        QVERIFY(QFile::link(path, linkPath));
        path = linkPath;
    }
    QCOMPARE(PackageVersionOf(path), wanted);
}

void TestPackageVersion::noOwner_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inFolder"); // name is a script made in a temporary folder
    QTest::newRow("a script in a temporary folder") << "archiver.sh" << true;
    // dpkg-query reads its argument as a pattern: this one matches /bin/tar, which is not it.
    QTest::newRow("a path with a pattern's characters") << "/usr/bin/ta?" << false;
    // A name without a folder would be a pattern that many packages' files match.
    QTest::newRow("a bare name") << "tar" << false;
    QTest::newRow("nothing") << "" << false;
}

void TestPackageVersion::noOwner() {
    QFETCH(QString, name);
    QFETCH(bool, inFolder);
    QTemporaryDir folder;
    QString path = name;
    if (inFolder) {
        path = folder.filePath(name);
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }
    QCOMPARE(PackageVersionOf(path), QString());
}

// Asked once for all programs; asked again only about a program whose size or modification time
// changed since.
void TestPackageVersion::asksOnlyNewOrChangedPrograms() {
    const QString wanted = VersionOfPackage(QStringLiteral("tar"));
    QVERIFY2(!wanted.isEmpty(), "tar is not installed as a Debian package");
    const QString tar = LinkToTar();
    const QString gzip = QStringLiteral("/usr/bin/gzip");
    const QString script = MakeScript(QStringLiteral("archiver.sh"));
    QVERIFY(!tar.isEmpty() && !script.isEmpty());
    const QHash<QString, QString> all{
        {tar, wanted}, {gzip, VersionOfPackage(QStringLiteral("gzip"))}, {script, QString()}};
    QVERIFY(!all.value(gzip).isEmpty());
    QCOMPARE(PackageVersionsOf({tar, gzip, script, tar}), all);
    // One -S with every name, one -W with both packages.
    const QStringList first = Calls();
    QCOMPARE(first.size(), 2);
    QVERIFY2(first[0].startsWith(QStringLiteral("-S ")) && first[0].contains(tar) &&
                 first[0].contains(gzip) && first[0].contains(script),
             qPrintable(first[0]));
    QStringList packages = first[1].split(u' ').mid(2);
    packages.sort();
    QVERIFY2(first[1].startsWith(QStringLiteral("-W ")), qPrintable(first[1]));
    QCOMPARE(packages, QStringList({"gzip", "tar"}));
    QVERIFY(QFileInfo::exists(m_cacheFile));

    QCOMPARE(PackageVersionsOf({script, gzip, tar}), all);
    QCOMPARE(PackageVersionOf(tar), wanted);
    QCOMPARE(Calls(), first);

    // A newer modification time, then another size under the same time: the script is asked
    // about again each time, and only the script.
    const qint64 modified = platform::ModifiedNs(script) + 1'000'000'000;
    QVERIFY(platform::SetModifiedNs(script, modified));
    QCOMPARE(PackageVersionsOf({tar, gzip, script}), all);
    QFile grown(script);
    QVERIFY(grown.open(QIODevice::Append) && grown.write("# more\n") == 7);
    grown.close();
    QVERIFY(platform::SetModifiedNs(script, modified));
    QCOMPARE(PackageVersionsOf({tar, gzip, script}), all);
    const QStringList calls = Calls();
    QCOMPARE(calls.size(), 4);
    for (const QString& call : calls.mid(2))
        QCOMPARE(call, QStringLiteral("-S ") + script);
    QCOMPARE(PackageVersionsOf({tar, gzip, script}), all);
    QCOMPARE(Calls().size(), 4);
}

void TestPackageVersion::unreadableCacheIsAskedAgainAndRewritten_data() {
    QTest::addColumn<QByteArray>("content");
    // {PATH}, {SIZE} and {MODIFIED} are the program's: read as an answer, it would be "0-wrong".
    const QByteArray entry =
        R"("{PATH}": {"size": {SIZE}, "modified_ns": "{MODIFIED}", "version": "0-wrong"})";
    const QByteArray ours = R"({"format": "kalvento package versions 1", "programs": {)";
    QTest::newRow("bytes of no JSON") << QByteArray("\x00\xff{\"format\": \"kalvento", 20);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("an array") << QByteArray("[1, 2]");
    QTest::newRow("another format")
        << QByteArray(R"({"format": "kalvento package versions 0", "programs": {)" + entry + "}}");
    QTest::newRow("an entry without its size")
        << ours + QByteArray(entry).replace(R"("size": {SIZE}, )", "") + "}}";
    QTest::newRow("a modification time that is no number")
        << ours + QByteArray(entry).replace("{MODIFIED}", "yesterday") + "}}";
    QTest::newRow("a version that is no text")
        << ours + QByteArray(entry).replace(R"("0-wrong")", "7") + "}}";
}

void TestPackageVersion::unreadableCacheIsAskedAgainAndRewritten() {
    QFETCH(QByteArray, content);
    const QString wanted = VersionOfPackage(QStringLiteral("tar"));
    const QString tar = LinkToTar();
    QVERIFY(!wanted.isEmpty() && !tar.isEmpty());
    content.replace("{PATH}", tar.toUtf8())
        .replace("{SIZE}", QByteArray::number(QFileInfo(tar).size()))
        .replace("{MODIFIED}", QByteArray::number(platform::ModifiedNs(tar)));
    QVERIFY(QDir().mkpath(QFileInfo(m_cacheFile).path()));
    QVERIFY(WriteFile(m_cacheFile, content));

    QCOMPARE(PackageVersionOf(tar), wanted);
    QCOMPARE(Calls().size(), 2);
    // Written anew, it answers the next time.
    QCOMPARE(PackageVersionOf(tar), wanted);
    QCOMPARE(Calls().size(), 2);
}

void TestPackageVersion::unwritableCacheStillAnswers_data() {
    QTest::addColumn<QString>("blocker"); // a file made where the cache would go
    QTest::newRow("the cache home is a file") << "cache";
    QTest::newRow("the cache file is a folder") << "cache/kalvento/package-versions.json/x";
}

void TestPackageVersion::unwritableCacheStillAnswers() {
    QFETCH(QString, blocker);
    const QString wanted = VersionOfPackage(QStringLiteral("tar"));
    const QString tar = LinkToTar();
    QVERIFY(!wanted.isEmpty() && !tar.isEmpty());
    const QString path = m_dir->filePath(blocker);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(WriteFile(path, "not the cache"));

    for (int ask = 1; ask <= 2; ++ask) {
        QCOMPARE(PackageVersionOf(tar), wanted);
        QCOMPARE(Calls().size(), 2 * ask); // nothing was kept
    }
    QFile left(path);
    QVERIFY(left.open(QIODevice::ReadOnly));
    QCOMPARE(left.readAll(), QByteArray("not the cache"));
}

// A dpkg-query that fails says nothing of the program: it is asked about again next time.
void TestPackageVersion::failedQueryIsNotKept() {
    const QString wanted = VersionOfPackage(QStringLiteral("tar"));
    const QString tar = LinkToTar();
    QVERIFY(!wanted.isEmpty() && !tar.isEmpty());
    qputenv("KALVENTO_DPKG_FAIL", "1");
    QCOMPARE(PackageVersionOf(tar), QString());
    QCOMPARE(Calls().size(), 1);
    qunsetenv("KALVENTO_DPKG_FAIL");
    QCOMPARE(PackageVersionOf(tar), wanted);
    QCOMPARE(Calls().size(), 3);
}

QTEST_GUILESS_MAIN(TestPackageVersion)
#include "tst_package_version.moc"
