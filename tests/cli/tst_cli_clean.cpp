// SPDX-License-Identifier: GPL-3.0-or-later
// kalvento-cli --clean: each archive goes once its row is measured and checked, unless something
// went wrong with it or it is not the row's own; the record keeps its path and says whether it
// was kept.
#include "process_run.h"
#include "test_files.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");
const QString kHeader = QStringLiteral("select,ext,option,Doc,to,move,exe,from,sweep,unpack");
// stand_in.sh STATUS TEXT ARCHIVE: writes TEXT into ARCHIVE and ends with STATUS.
const QString kStandIn = QStringLiteral(KALVENTO_RUN_TEST_DATA "/stand_in.sh");

using Run = ProcessRun;

Run RunCli(const QStringList& arguments) {
    return RunProcess(kCli, arguments);
}

} // namespace

class TestCliClean : public QObject {
    Q_OBJECT
private slots:
    void init();
    void archiveGoesOnlyWhenAllWentWell_data();
    void archiveGoesOnlyWhenAllWentWell();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestCliClean::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/sub dir")));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/a.txt"), QByteArray(5000, 'a')));
    QVERIFY(WriteFile(m_folder + QStringLiteral("/sub dir/b.txt"), "bee\n"));
}

// archive: the row's archive beside the folder, by its name; kept: whether it is still there
// after the run, which the record's archive_kept must say too.
void TestCliClean::archiveGoesOnlyWhenAllWentWell_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("kept");

    const QString tar = QStringLiteral("True,tar,--force-local -cf,,Directory,False,tar,.,,"
                                       "tar --force-local -xf {file}");
    QTest::newRow("kept without --clean") << tar << QStringList() << "photos.tar"
                                          << "ok" << true;
    QTest::newRow("checked, extracted, removed") << tar << QStringList{"--clean"} << "photos.tar"
                                                 << "ok" << false;
    QTest::newRow("the last of three runs, removed")
        << tar << QStringList{"--clean", "--runs", "3", "--warmup", "1"} << "photos.tar"
        << "ok" << false;
    QTest::newRow("not checked, removed")
        << QStringLiteral("True,zip,-r -q -y,,Directory,False,/usr/bin/zip,.,,")
        << QStringList{"--clean", "--no-verify"} << "photos.zip"
        << "ok" << false;
    QTest::newRow("made inside the folder and moved, removed")
        << QStringLiteral("True,tar,--force-local -cf,,Archive,True,tar,.,,")
        << QStringList{"--clean"} << "photos.tar"
        << "ok" << false;
    // Evidence of what went wrong stays.
    QTest::newRow("the archiver failed")
        << QStringLiteral("True,bad,1 half,,Directory,False,%1,,,").arg(kStandIn)
        << QStringList{"--clean"} << "photos.bad"
        << "exit_failed" << true;
    QTest::newRow("the check found a difference")
        << QStringLiteral("True,tar,--force-local -cf,,Directory,False,tar,a.txt,,")
        << QStringList{"--clean"} << "photos.tar"
        << "ok" << true;
    QTest::newRow("its own extraction failed")
        << QStringLiteral("True,tar,--force-local -cf,,Directory,False,tar,.,,false {file}")
        << QStringList{"--clean"} << "photos.tar"
        << "ok" << true;
    // A command that names its archive itself changed a file that was there: the user's, kept.
    QTest::newRow("the user's file, changed by the command")
        << QStringLiteral("True,self,0 new ../photos.self,,,False,%1,,,").arg(kStandIn)
        << QStringList{"--clean", "--no-verify"} << "photos.self"
        << "ok" << true;
}

void TestCliClean::archiveGoesOnlyWhenAllWentWell() {
    QFETCH(QString, row);
    QFETCH(QStringList, arguments);
    QFETCH(QString, archive);
    QFETCH(QString, status);
    QFETCH(bool, kept);
    const QString table = m_dir->filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(table, (kHeader + "\r\n" + row + "\r\n").toUtf8()));
    const QString path = m_dir->filePath(archive);
    if (archive == QStringLiteral("photos.self"))
        QVERIFY(WriteFile(path, "the user's\n"));
    QStringList before = Entries(m_dir->path());

    const Run run = RunCli(QStringList{m_folder, "--table", table, "--format", "json"} + arguments);
    QCOMPARE(run.exitCode, status == QStringLiteral("ok") ? 0 : 1);
    const QJsonArray rows = QJsonDocument::fromJson(run.out).object()["rows"].toArray();
    QCOMPARE(rows.size(), 1);
    const QJsonObject result = rows[0].toObject();
    QCOMPARE(result["status"].toString(), status);
    QCOMPARE(result["archive_path"].toString(), path);
    QCOMPARE(result["archive_kept"].toBool(!kept), kept);
    QCOMPARE(QFileInfo::exists(path), kept);
    QCOMPARE(result["detail"].toString().endsWith(
                 QStringLiteral("The archive was removed after measuring")),
             !kept);
    // Nothing else is left beside the folder, nor removed.
    if (kept && !before.contains(archive))
        before << archive;
    before.sort();
    QCOMPARE(Entries(m_dir->path()), before);
    if (archive == QStringLiteral("photos.self"))
        QCOMPARE(ReadFile(path), QByteArray("new\n"));
}

QTEST_GUILESS_MAIN(TestCliClean)
#include "tst_cli_clean.moc"
