// SPDX-License-Identifier: GPL-3.0-or-later
// Rows run several times: the order of the runs, what each repeat removes, what the repeats show.
#include "run_fixture.h"

#include "platform/archiver_library.h"
#include "platform/file_ops.h"
#include "platform/page_cache.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

const QString kStandIn = QStringLiteral("\"" KALVENTO_RUN_TEST_DATA "/stand_in.sh\"");

class OrderLog : public RecordingObserver {
public:
    QStringList runs;
    void SampleStarted(int ordinal, int sample, int samples) override {
        runs << QStringLiteral("%1:%2/%3").arg(ordinal).arg(sample).arg(samples);
    }
};

// How many of the file's pages are in memory.
int ResidentPages(const QString& path) {
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    struct stat info;
    fstat(fd, &info);
    void* map = mmap(nullptr, info.st_size, PROT_READ, MAP_SHARED, fd, 0);
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> vec((info.st_size + page - 1) / page);
    mincore(map, info.st_size, vec.data());
    munmap(map, info.st_size);
    close(fd);
    int resident = 0;
    for (unsigned char v : vec)
        resident += v & 1;
    return resident;
}

} // namespace

class TestRunRepeats : public QObject {
    Q_OBJECT
private slots:
    void init();
    void order_data();
    void order();
    void repeatsRemoveOnlyTheirOwnArchive();
    void sizeChangeIsReported();
    void selfNamedArchiveThatExistedIsNotRepeated();
    void failedRunEndsTheRepeats_data();
    void failedRunEndsTheRepeats();
    void rowsReportInTableOrder();
    void movedArchiveLeavesTheFolderAsItWas_data();
    void movedArchiveLeavesTheFolderAsItWas();
    void coldCacheDropsTheFolder();

private:
    RunContext Context(RecordingObserver& observer, int repeats, int warmup, bool interleave);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::ArchiverLibraries> m_libraries;
    QString m_folder;
};

void TestRunRepeats::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->filePath(QStringLiteral("repeat me"));
    QVERIFY(MakeSampleTree(m_folder));
    m_libraries = std::make_unique<platform::ArchiverLibraries>(QStringLiteral(KALVENTO_BIN_DIR));
}

RunContext TestRunRepeats::Context(RecordingObserver& observer, int repeats, int warmup,
                                   bool interleave) {
    RunOptions options = TestRunOptions();
    options.plan.repeats = repeats;
    options.plan.warmup = warmup;
    options.plan.interleave = interleave;
    return RunContext{observer, *m_libraries, nullptr, options};
}

void TestRunRepeats::order_data() {
    QTest::addColumn<bool>("interleave");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("rows take turns")
        << true << QStringList{"1:1/3", "2:1/3", "1:2/3", "2:2/3", "1:3/3", "2:3/3"};
    QTest::newRow("back to back") << false << QStringList{"1:1/3", "1:2/3", "1:3/3",
                                                          "2:1/3", "2:2/3", "2:3/3"};
}

void TestRunRepeats::order() {
    QFETCH(bool, interleave);
    QFETCH(QStringList, runs);
    OrderLog log;
    RunContext context = Context(log, 2, 1, interleave);
    CompressJob job = NewJob(m_folder);
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,a,0 one,,Directory,False,%1,").arg(kStandIn),
              QStringLiteral("True,b,0 two,,Directory,False,%1,").arg(kStandIn)});
    QCOMPARE(RunAllCommands(job, rows, context), 2);
    QCOMPARE(log.runs, runs);
    // Each row is reported once, with its runs: the warm-up marked and kept out of the counts.
    QCOMPARE(log.results.size(), 2);
    for (const RowResult& result : log.results) {
        QVERIFY2(!result.failed(), qPrintable(result.detail));
        QCOMPARE(result.samples.size(), 3);
        QVERIFY(result.samples[0].warmup);
        QVERIFY(!result.samples[1].warmup && !result.samples[2].warmup);
        for (const RowSample& sample : result.samples)
            QVERIFY(sample.wallNs > 0);
    }
    QCOMPARE(log.results[0].ordinal, 1);
    QCOMPARE(log.results[1].ordinal, 2);
}

void TestRunRepeats::repeatsRemoveOnlyTheirOwnArchive() {
    // The user's file of the first name stays; the run's own archive is made anew each time and
    // only the last one stays; a moved row's archive too.
    QVERIFY(WriteFile(m_folder + QStringLiteral(".a"), "mine\n"));
    RecordingObserver observer;
    RunContext context = Context(observer, 3, 0, true);
    CompressJob job = NewJob(m_folder);
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,a,0 made,,Directory,False,%1,").arg(kStandIn),
              QStringLiteral("True,m,0 moved,,Archive,True,%1,").arg(kStandIn)});
    QCOMPARE(RunAllCommands(job, rows, context), 2);
    QCOMPARE(ReadFile(m_folder + QStringLiteral(".a")), QByteArray("mine\n"));
    QCOMPARE(ReadFile(m_folder + QStringLiteral("_0.a")), QByteArray("made\n"));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("_1.a")));
    QCOMPARE(ReadFile(m_folder + QStringLiteral(".m")), QByteArray("moved\n"));
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("_0.m")));
    QCOMPARE(observer.results[0].samples.size(), 3);
    QCOMPARE(observer.results[1].samples.size(), 3);
    QCOMPARE(observer.results[1].status, RowResult::Status::Ok);
    QCOMPARE(TreeEntries(m_folder).contains(QStringLiteral("repeat me.m")), false);
}

void TestRunRepeats::sizeChangeIsReported() {
    RecordingObserver observer;
    RunContext context = Context(observer, 3, 1, true);
    CompressJob job = NewJob(m_folder);
    const QString counter = m_dir->filePath(QStringLiteral("counter"));
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,g,\"%1\",,Directory,False,\"%2\",")
                  .arg(counter, QStringLiteral(KALVENTO_RUN_TEST_DATA "/growing.sh"))});
    QCOMPARE(RunAllCommands(job, rows, context), 1);
    const RowResult& result = observer.results[0];
    QCOMPARE(result.status, RowResult::Status::SizeChanged);
    QVERIFY2(result.detail.contains(QStringLiteral("4, 6, 8")), qPrintable(result.detail));
    QVERIFY(result.failed());
}

void TestRunRepeats::selfNamedArchiveThatExistedIsNotRepeated() {
    // A row without a to names its archive itself; was that name taken, the archiver would add
    // to the file at each repeat.
    QVERIFY(WriteFile(m_folder + QStringLiteral(".s"), "old\n"));
    RecordingObserver observer;
    RunContext context = Context(observer, 3, 1, true);
    CompressJob job = NewJob(m_folder);
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,s,0 new \"%1.s\",,,False,%2,").arg(m_folder, kStandIn)});
    QCOMPARE(RunAllCommands(job, rows, context), 1);
    const RowResult& result = observer.results[0];
    QCOMPARE(result.status, RowResult::Status::NotRepeated);
    QVERIFY(!result.failed());
    QCOMPARE(result.samples.size(), 1);
    QVERIFY(!result.samples[0].warmup);
    QVERIFY(result.detail.contains(m_folder + QStringLiteral(".s")));
}

// The first run that fails ends its row's runs, a warm-up as well as a counted one: the row
// reports that run, with every run before it; the row beside it takes all its turns.
void TestRunRepeats::failedRunEndsTheRepeats_data() {
    QTest::addColumn<int>("warmup");
    QTest::addColumn<int>("failingRun"); // counts the row's runs from 1, warm-ups first
    QTest::newRow("the first run") << 0 << 1;
    QTest::newRow("a later run") << 1 << 3;
    QTest::newRow("the warm-up") << 1 << 1;
    QTest::newRow("the last run") << 0 << 5;
}

void TestRunRepeats::failedRunEndsTheRepeats() {
    QFETCH(int, warmup);
    QFETCH(int, failingRun);
    RecordingObserver observer;
    RunContext context = Context(observer, 5 - warmup, warmup, true);
    CompressJob job = NewJob(m_folder);
    const QString counter = m_dir->filePath(QStringLiteral("counter"));
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,f,\"%1\" %2,,Directory,False,\"%3\",")
                  .arg(counter)
                  .arg(failingRun)
                  .arg(QStringLiteral(KALVENTO_RUN_TEST_DATA "/fails_at.sh")),
              QStringLiteral("True,a,0 fine,,Directory,False,%1,").arg(kStandIn)});
    QCOMPARE(RunAllCommands(job, rows, context), 2);
    const RowResult& failed = observer.results[0];
    QCOMPARE(failed.status, RowResult::Status::ExitFailed);
    QCOMPARE(failed.exitCode, 3);
    QCOMPARE(failed.samples.size(), failingRun);
    for (int i = 0; i < failingRun; ++i)
        QCOMPARE(failed.samples[i].warmup, i < warmup);
    // Its archive stays as the failed run left it, where it was made.
    QCOMPARE(failed.archivePath, m_folder + QStringLiteral(".f"));
    QVERIFY(QFileInfo::exists(failed.archivePath));
    QCOMPARE(observer.results[1].samples.size(), 5);
    QCOMPARE(observer.results[1].status, RowResult::Status::Ok);
}

// A row that fails on its first turn is done before the rows above it: it still reports after them.
void TestRunRepeats::rowsReportInTableOrder() {
    RecordingObserver observer;
    RunContext context = Context(observer, 3, 0, true);
    CompressJob job = NewJob(m_folder);
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,a,0 fine,,Directory,False,%1,").arg(kStandIn),
              QStringLiteral("True,f,3 partial,,Directory,False,%1,").arg(kStandIn),
              QStringLiteral("True,b,0 fine,,Directory,False,%1,").arg(kStandIn)});
    QCOMPARE(RunAllCommands(job, rows, context), 3);
    QCOMPARE(observer.results.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(observer.results[i].ordinal, i + 1);
    QCOMPARE(observer.results[1].status, RowResult::Status::ExitFailed);
    QCOMPARE(observer.results[0].samples.size(), 3);
}

void TestRunRepeats::coldCacheDropsTheFolder() {
    const QString file = m_folder + QStringLiteral("/noise.bin");
    QVERIFY(WriteFile(file, QByteArray(1 << 20, 'n')));
    // Files in memory-backed file systems have no disk to be read back from.
    struct statfs where;
    QVERIFY(statfs(QFile::encodeName(m_folder).constData(), &where) == 0);
    if (where.f_type == TMPFS_MAGIC || where.f_type == RAMFS_MAGIC)
        QSKIP("the temporary folder is in memory (tmpfs); set TMPDIR to a disk folder");
    QVERIFY(platform::ReadFolderIntoPageCache(m_folder) == 0);
    QVERIFY(ResidentPages(file) > 0);
    QCOMPARE(platform::DropFolderFromPageCache(m_folder), qint64(0));
    QCOMPARE(ResidentPages(file), 0);

    // Through the run: dropped before every counted run, so the archiver reads from disk.
    class Probe : public RecordingObserver {
    public:
        QString file;
        QList<int> resident;
        void SampleStarted(int, int, int) override { resident << ResidentPages(file); }
    } probe;
    probe.file = file;
    platform::ReadFolderIntoPageCache(m_folder);
    RunContext context = Context(probe, 3, 0, true);
    context.options.plan.cache = CacheState::Cold;
    CompressJob job = NewJob(m_folder);
    QCOMPARE(RunAllCommands(job,
                            Rows({QStringLiteral("True,tar,-cf,,Directory,False,tar,noise.bin")}),
                            context),
             1);
    QCOMPARE(probe.resident, (QList<int>{0, 0, 0}));
}

// A move row makes its archive inside the folder and takes it out again: the folder's time goes
// back, so the tar rows after it, which store that time, make the same archive every time; also
// when the folder was dropped as a link to it.
void TestRunRepeats::movedArchiveLeavesTheFolderAsItWas_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("the folder") << false;
    QTest::newRow("a link to the folder") << true;
}

void TestRunRepeats::movedArchiveLeavesTheFolderAsItWas() {
    QFETCH(bool, throughLink);
    QString dropped = m_folder;
    if (throughLink) {
        dropped = m_folder + QStringLiteral("-link");
        QVERIFY(QFile::link(m_folder, dropped));
    }
    const qint64 before = platform::ModifiedNs(m_folder);
    QVERIFY(before > 0);
    QTest::qWait(20); // a new time would differ from the old one
    RecordingObserver observer;
    RunContext context = Context(observer, 3, 0, true);
    CompressJob job = NewJob(dropped);
    const QList<CommandRow> rows =
        Rows({QStringLiteral("True,tar,-cf,,Archive,True,tar,--exclude=*.tar ."),
              QStringLiteral("True,tgz,-czf,,Directory,False,tar,.")});
    QCOMPARE(RunAllCommands(job, rows, context), 2);
    QCOMPARE(observer.results.size(), 2);
    for (const RowResult& result : observer.results)
        QVERIFY2(result.status == RowResult::Status::Ok, qPrintable(result.detail));
    QVERIFY(QFile::exists(dropped + QStringLiteral(".tar")));
    QCOMPARE(platform::ModifiedNs(m_folder), before);
}

QTEST_GUILESS_MAIN(TestRunRepeats)
#include "tst_run_repeats.moc"
