// The shipped command table, end to end with the real archivers.
#include "run_fixture.h"

#include "archiver_library.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct ToolResult {
    int exitCode = -1;
    QString output;
};

ToolResult RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// The integrity test of the archiver that made the archive.
QStringList IntegrityTest(const QString& ext, const QString& archive) {
    if (ext == QLatin1String("zip"))
        return {"unzip", "-tq", archive};
    if (ext == QLatin1String("7z"))
        return {"7z", "t", archive};
    const QHash<QString, QString> compressors = {{"tar.gz", "gzip"}, {"tar.bz2", "bzip2"},
                                                 {"tar.xz", "xz"},   {"tar.zst", "zstd"},
                                                 {"tar.lz", "lzip"}, {"tar", "tar"}};
    const QString tool = compressors.value(ext);
    if (tool == QLatin1String("tar"))
        return {"tar", "-tf", archive};
    return {tool, "-t", archive};
}

QString Normalized(QString entry) {
    if (entry.startsWith(QLatin1String("./")))
        entry.remove(0, 2);
    while (entry.endsWith(u'/'))
        entry.chop(1);
    return entry;
}

// The names stored in the archive, as the archiver lists them.
QSet<QString> ListedEntries(const QString& ext, const QString& archive) {
    QStringList lines;
    if (ext == QLatin1String("zip")) {
        lines = RunTool("unzip", {"-Z1", archive}).output.split(u'\n');
    } else if (ext == QLatin1String("7z")) {
        const QString listing = RunTool("7z", {"l", "-slt", archive}).output;
        const QString entries = listing.section(QStringLiteral("\n----------\n"), 1);
        static const QRegularExpression path(QStringLiteral("^Path = (.*)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = path.globalMatch(entries); it.hasNext();)
            lines << it.next().captured(1);
    } else {
        lines = RunTool("tar", {"-tf", archive}).output.split(u'\n');
    }
    QSet<QString> names;
    for (const QString& line : lines) {
        const QString name = Normalized(line.trimmed());
        if (!name.isEmpty() && name != QLatin1String("."))
            names.insert(name);
    }
    return names;
}

} // namespace

class TestRunDefaultTable : public QObject {
    Q_OBJECT
private slots:
    void everySelectedRowMakesAValidArchive();
};

void TestRunDefaultTable::everySelectedRowMakesAValidArchive() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("写真 フォルダ"));
    QVERIFY(MakeSampleTree(folder));
    const QSet<QString> expected = TreeEntries(folder);
    const QString userZip = folder + QStringLiteral(".zip");
    QVERIFY(WriteFile(userZip, "the user's own zip, not an archive"));

    CSVDBS table;
    table.setFileName(QStringLiteral(KALVENTO_DATA_DIR "/KalventoCommandLines.csv"));
    QVERIFY(table.LoadFile());
    const int selected = CountSelectedRows(table);
    QVERIFY(selected >= 8);

    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunContext context{table, observer, libraries, nullptr, TestRunOptions()};
    CompressJob job = NewJob(folder);
    const QString currentBefore = QDir::currentPath();

    QCOMPARE(RunAllCommands(job, context), selected);
    QCOMPARE(QDir::currentPath(), currentBefore);
    QCOMPARE(observer.results.size(), selected);
    QCOMPARE(observer.started.size(), selected);
    QCOMPARE(job.ResultRow, selected + 1);
    // Nothing was left inside the folder, and the user's file was not touched.
    QCOMPARE(TreeEntries(folder), expected);
    QCOMPARE(ReadFile(userZip), QByteArray("the user's own zip, not an archive"));

    bool moved = false;
    for (int i = 0; i < observer.results.size(); ++i) {
        const CompressJob& result = observer.results.at(i);
        const QString where =
            result.Ext + QStringLiteral(": ") + result.CommandLine + u'\n' + result.Outcome.detail;
        QVERIFY2(!result.Outcome.failed(), qPrintable(where));
        QCOMPARE(result.ResultRow, i + 1);
        QCOMPARE(observer.started.at(i).ordinal, i + 1);
        QCOMPARE(observer.started.at(i).selectedCount, selected);

        const QFileInfo archive(result.Outcome.shownPath);
        QVERIFY2(archive.isAbsolute() && archive.isFile(), qPrintable(where));
        QCOMPARE(archive.absolutePath(), dir.path()); // beside the folder, never inside it
        QCOMPARE(result.SizeText, QString::number(archive.size()));
        QCOMPARE(result.Outcome.sizeBytes, archive.size());
        QVERIFY(result.TimeText.toInt() >= 0);

        const QStringList check = IntegrityTest(result.Ext, archive.filePath());
        const ToolResult tested = RunTool(check.first(), check.mid(1));
        QVERIFY2(tested.exitCode == 0, qPrintable(where + u'\n' + tested.output));
        QCOMPARE(ListedEntries(result.Ext, archive.filePath()), expected);

        if (result.Ext == QLatin1String("zip"))
            QCOMPARE(archive.filePath(), folder + QStringLiteral("_0.zip"));
        if (archive.filePath() == folder + u'.' + result.Ext &&
            result.ArchivePath != archive.filePath())
            moved = true;
    }
    QVERIFY2(moved, "no row of the shipped table moved its archive");
}

QTEST_GUILESS_MAIN(TestRunDefaultTable)
#include "tst_run_default_table.moc"
