// SPDX-License-Identifier: GPL-3.0-or-later
// Archivers' versions from the Debian packages that own them; the archiver itself never runs.
#include "report/package_version.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString DpkgQuery() {
    return QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
}

// What dpkg-query itself says of the package.
QString VersionOfPackage(const QString& package) {
    QProcess process;
    process.start(DpkgQuery(), {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), package});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestPackageVersion : public QObject {
    Q_OBJECT
private slots:
    void init();
    void tar_data();
    void tar();
    void noOwner_data();
    void noOwner();
};

void TestPackageVersion::init() {
    if (DpkgQuery().isEmpty())
        QSKIP("dpkg-query is not installed: not a Debian system");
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

QTEST_GUILESS_MAIN(TestPackageVersion)
#include "tst_package_version.moc"
