// SPDX-License-Identifier: GPL-3.0-or-later
// The archivers' own extraction (a row's unpack cell) through a real run: timed as the
// compression is, compared with the folder, and its folder gone after every kind of ending.
#include "run_fixture.h"

#include "platform/archiver_library.h"
#include "platform/cancel_token.h"
#include "session/run_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

Q_DECLARE_METATYPE(UnpackResult::Status)

namespace {

// Cancels the run once a row's extraction has begun (the marker file it makes appears).
class CancelWhenSeen : public RecordingObserver {
public:
    platform::CancelToken token;
    std::thread watcher;
    QStringList leftBehind;

    void Watch(const QString& file) {
        watcher = std::thread([this, file] {
            for (int i = 0; i < 3000 && !QFile::exists(file); ++i)
                QThread::msleep(10);
            token.Cancel();
        });
    }
    void LeftBehind(const QStringList& folders) override { leftBehind = folders; }
    ~CancelWhenSeen() override {
        if (watcher.joinable())
            watcher.join();
    }
};

// What the run left beside the folder of the extraction folders.
QStringList UnpackFolders(const QString& beside) {
    return QDir(beside).entryList({QStringLiteral("*.kalvento-unpack-*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestRunUnpack : public QObject {
    Q_OBJECT
private slots:
    void init();
    void timedAndCompared();
    void failuresOfTheExtraction_data();
    void failuresOfTheExtraction();
    void theTwoVerdictsMayDiffer();
    void aFolderLeftByAStoppedRunIsNamed();

private:
    RunRecord Run(const QStringList& lines, RunObserver& observer, platform::CancelToken& cancel,
                  int repeats = 1, int waitLimitMs = 30000);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

void TestRunUnpack::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("入力 フォルダ"));
    QVERIFY(MakeSampleTree(m_folder));
}

RunRecord TestRunUnpack::Run(const QStringList& lines, RunObserver& observer,
                             platform::CancelToken& cancel, int repeats, int waitLimitMs) {
    RunRequest request;
    request.folderPath = m_folder;
    // The fixture's rows have nine cells; the tenth, the unpack cell, follows a '|'.
    for (const QString& line : lines) {
        const qsizetype bar = line.indexOf(u'|');
        CommandRow row = Rows({line.left(bar)}).first();
        row.unpack = line.mid(bar + 1);
        row.record = int(request.rows.size()) + 1;
        request.rows << row;
    }
    request.plan.repeats = repeats;
    request.plan.warmup = repeats > 1 ? 1 : 0;
    request.waitLimitMs = waitLimitMs;
    request.programFolder = QStringLiteral(KALVENTO_BIN_DIR);
    request.launcherPath = QStringLiteral(KALVENTO_BIN_DIR "/kalvento-launcher");
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    return RunSession(request, observer, libraries, cancel);
}

// Each counted compression is followed by the archiver's own extraction, timed by the launcher;
// the first one is compared with the folder. Warm-ups extract nothing.
void TestRunUnpack::timedAndCompared() {
    RecordingObserver observer;
    platform::CancelToken cancel;
    const RunRecord record =
        Run({"True,tar,--force-local -cf,,Directory,False,tar,.,|tar --force-local -xf {file}",
             "True,zip,-r -q -y,,Directory,False,/usr/bin/zip,.,|unzip -q {file}"},
            observer, cancel, 3);
    QCOMPARE(record.rows.size(), 2);
    for (const RecordRow& row : record.rows) {
        const RowResult& result = row.result;
        QVERIFY2(!result.failed(), qPrintable(result.detail));
        QVERIFY(result.unpack);
        const UnpackResult& unpack = *result.unpack;
        QVERIFY2(!unpack.failed(), qPrintable(unpack.detail));
        QCOMPARE(unpack.samples.size(), 3);
        for (const RowSample& sample : unpack.samples)
            QVERIFY(sample.wallNs > 0 && sample.userCpuUs >= 0 && sample.peakRssKb > 0);
        QCOMPARE(unpack.verification.result, Verification::Result::Match);
        QCOMPARE(result.verification.result, Verification::Result::Match);
        QVERIFY(QFileInfo(unpack.argv.value(0)).isAbsolute());
        QVERIFY(unpack.commandLine.endsWith(result.archivePath));
    }
    QCOMPARE(UnpackFolders(m_dir->path()), QStringList());
}

// However the extraction ends, its folder goes; the compression's figures and status stay, and
// what it wrote outside its folder is named and left.
void TestRunUnpack::failuresOfTheExtraction_data() {
    QTest::addColumn<QString>("unpack");
    QTest::addColumn<UnpackResult::Status>("status");
    QTest::addColumn<QString>("detail");
    using Status = UnpackResult::Status;
    QTest::newRow("exits non-zero")
        << "sh -c \"echo broken >&2; exit 3\"" << Status::ExitFailed << "終了コード 3";
    QTest::newRow("makes nothing") << "true" << Status::NoOutput << "何も展開されませんでした";
    QTest::newRow("writes outside") << "sh -c \"touch ../wrote-outside; mkdir made\""
                                    << Status::WroteOutside << "wrote-outside";
    QTest::newRow("crashes") << "sh -c \"mkdir part; kill -SEGV $$\"" << Status::Crashed
                             << "シグナル 11";
    QTest::newRow("runs past the time limit")
        << "sh -c \"mkdir part; sleep 30\"" << Status::TimedOut << "ミリ秒で打ち切りました";
    QTest::newRow("is stopped") << "sh -c \"mkdir part; touch ../started; sleep 30\""
                                << Status::Cancelled << "中止しました";
    QTest::newRow("no such program")
        << "kalvento-no-such-unpacker {file}" << Status::StartFailed << "kalvento-no-such-unpacker";
    // A folder it made unreadable and unwritable goes too.
    QTest::newRow("locks its folders")
        << "sh -c \"mkdir -p d/e && touch d/e/f && chmod 000 d/e d\"" << Status::Ok << "";
}

void TestRunUnpack::failuresOfTheExtraction() {
    QFETCH(QString, unpack);
    QFETCH(UnpackResult::Status, status);
    QFETCH(QString, detail);
    CancelWhenSeen observer;
    if (status == UnpackResult::Status::Cancelled)
        observer.Watch(m_dir->filePath(QStringLiteral("started")));
    const int limit = status == UnpackResult::Status::TimedOut ? 1500 : 30000;
    const RunRecord record = Run({"True,tar,--force-local -cf,,Directory,False,tar,.,|" + unpack},
                                 observer, observer.token, 1, limit);
    QCOMPARE(record.rows.size(), 1);
    const RowResult& result = record.rows.first().result;
    QCOMPARE(result.status, RowResult::Status::Ok);
    QVERIFY(result.sizeBytes > 0);
    QVERIFY(result.unpack);
    QVERIFY2(result.unpack->status == status, qPrintable(result.unpack->detail));
    QVERIFY2(result.unpack->detail.contains(detail), qPrintable(result.unpack->detail));
    if (status != UnpackResult::Status::Ok)
        QCOMPARE(result.unpack->verification.result, Verification::Result::NotChecked);
    QCOMPARE(UnpackFolders(m_dir->path()), QStringList());
    if (status == UnpackResult::Status::WroteOutside)
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("wrote-outside"))));
}

// libarchive's reading and the archiver's own extraction may disagree: bsdtar stores decomposed
// names as they are and its own extraction composes them.
void TestRunUnpack::theTwoVerdictsMayDiffer() {
    QVERIFY(WriteFile(m_folder + QStringLiteral("/cafe\u0301.txt"), "nfd\n"));
    RecordingObserver observer;
    platform::CancelToken cancel;
    const RunRecord record =
        Run({"True,tar,-cf,,Directory,False,bsdtar,.,|bsdtar -xf {file}"}, observer, cancel);
    const RowResult& result = record.rows.first().result;
    QVERIFY2(!result.failed(), qPrintable(result.detail));
    QCOMPARE(result.verification.result, Verification::Result::Match);
    QVERIFY(result.unpack && !result.unpack->failed());
    QCOMPARE(result.unpack->verification.result, Verification::Result::Differs);
}

// A run that was killed left its extraction folder: the next run says so and leaves it alone.
void TestRunUnpack::aFolderLeftByAStoppedRunIsNamed() {
    const QString left = m_folder + QStringLiteral(".kalvento-unpack-Ab12Cd");
    QVERIFY(QDir().mkpath(left + QStringLiteral("/half")));
    CancelWhenSeen observer;
    Run({"True,tar,--force-local -cf,,Directory,False,tar,.,|tar --force-local -xf {file}"},
        observer, observer.token);
    QCOMPARE(observer.leftBehind, QStringList{left});
    QVERIFY(QFileInfo(left + QStringLiteral("/half")).isDir());
}

QTEST_GUILESS_MAIN(TestRunUnpack)
#include "tst_run_unpack.moc"
