// SPDX-License-Identifier: GPL-3.0-or-later
// Two kalvento-cli runs at once on one folder: each keeps to the names it reserved, so every
// archive either reports is there with the size it reports, and nothing else was touched.
#include "test_files.h"
#include "test_history.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kCli = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-cli");

// Every entry under a folder, with its bytes and modification time, links not followed.
QHash<QString, QString> State(const QString& folder) {
    QHash<QString, QString> state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        state.insert(path, QString::number(info.lastModified().toMSecsSinceEpoch()) + u' ' +
                               QString::fromLatin1(ReadFile(path).toHex()));
    }
    return state;
}

} // namespace

class TestCliConcurrent : public QObject {
    Q_OBJECT
private slots:
    void twoRunsAtOnce();
};

void TestCliConcurrent::twoRunsAtOnce() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("p"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    QVERIFY(WriteFile(folder + QStringLiteral("/a.txt"), QByteArray(20000, 'a')));
    QVERIFY(WriteFile(folder + QStringLiteral("/sub/b.txt"), "bee\n"));
    // The user's own files beside the folder, one of them with an archive's name.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("p_3.tar")), "mine\n"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("notes.txt")), "notes\n"));
    const QString crash = QStringLiteral("\"" KALVENTO_CLI_TEST_DATA "/crash_after_writing.sh\"");
    const QString table = dir.filePath(QStringLiteral("table.csv"));
    QVERIFY(WriteFile(
        table,
        QStringList{QStringLiteral("select,ext,option,Doc,to,move,exe,from"),
                    QStringLiteral("True,zip,-r -q -y,,Directory,False,/usr/bin/zip,."),
                    QStringLiteral("True,tar,,,Directory,False,") + crash + QStringLiteral(","),
                    QStringLiteral("True,7z,a -bd -snl,,Directory,False,7z,."),
                    QStringLiteral("True,tar,--force-local -cf,,Directory,"
                                   "False,tar,.")}
                .join(QStringLiteral("\r\n"))
                .toUtf8() +
            "\r\n"));

    const QHash<QString, QString> untouched = State(dir.path());
    QHash<QString, qint64> reported; // archive -> size, of every run
    for (int round = 0; round < 20; ++round) {
        QList<QProcess*> runs;
        for (int i = 0; i < 2; ++i) {
            auto* run = new QProcess(this);
            run->start(kCli, QStringList{folder, QStringLiteral("--table"), table,
                                         QStringLiteral("--no-verify"), QStringLiteral("--format"),
                                         QStringLiteral("json"), QStringLiteral("--quiet")} +
                                 TestHistoryArguments());
            runs << run;
        }
        for (QProcess* run : runs) {
            QVERIFY(run->waitForFinished(120000));
            QCOMPARE(run->exitCode(), 1); // the crashing row fails each run
            const QJsonArray rows =
                QJsonDocument::fromJson(run->readAllStandardOutput())["rows"].toArray();
            QCOMPARE(rows.size(), 4);
            for (const QJsonValue& row : rows) {
                const QString status = row["status"].toString();
                if (status == QLatin1String("crashed")) {
                    QVERIFY(row["archive_path"].isNull());
                    continue;
                }
                QCOMPARE(status, QStringLiteral("ok"));
                const QString path = row["archive_path"].toString();
                QVERIFY2(!reported.contains(path), qPrintable(path + " reported twice"));
                reported.insert(path, qint64(row["size_bytes"].toDouble()));
            }
            delete run;
        }
    }
    // Every archive any run reported is still there, as large as reported: none was written over,
    // cut or removed by the other run.
    for (auto it = reported.cbegin(); it != reported.cend(); ++it)
        QVERIFY2(QFileInfo(it.key()).size() == it.value(), qPrintable(it.key()));
    QCOMPARE(reported.size(), 20 * 2 * 3);
    // Nothing that was there before was touched, and no run left a marker behind.
    const QHash<QString, QString> after = State(dir.path());
    for (auto it = untouched.cbegin(); it != untouched.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QVERIFY2(untouched.contains(it.key()) || reported.contains(it.key()) ||
                     it.key().startsWith(folder + u'/'),
                 qPrintable(it.key()));
}

QTEST_GUILESS_MAIN(TestCliConcurrent)
#include "tst_cli_concurrent.moc"
