// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped command table, end to end with the real archivers.
#include "run_fixture.h"

#include "run/sweep.h"

#include "platform/archiver_library.h"

#include <QFileInfo>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Runs the rows of the shipped CSV table on a sample folder and checks the archives with outside
// tools rather than with the program's own report alone. One test runs the selected rows as they
// stand, the other expands the sweep rows and runs the first and last value of each. Both collect
// results in a RecordingObserver, then pass each archive to IntegrityTest and ListedEntries, which
// start the tools through RunTool. The listed names must equal the TreeEntries set taken before
// the run, so that set has to be built once the sample tree is complete.
struct ToolResult {
    // Stays -1 unless the tool ended by itself, so a check for 0 also fails when the tool is
    // missing, crashes or runs out of time.
    int exitCode = -1;
    QString output;
};

// The tools print names in UTF-8 whatever the machine's locale: under one that is not installed
// (en_US.UTF-8 on a bare system) tar would escape every byte of a Japanese name.
ToolResult RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    // Error messages land in the same output, so a failed check can show what the tool complained
    // about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The wait has to come first, because the exit status means something only once the process
    // has ended. It also returns false when the program could not be started; the text is then
    // Qt's error, not the tool's output.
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
    // For a compressed tar this tests the compressor's stream; the tar inside is read by
    // ListedEntries. An extension not in the map gives an empty program name, which cannot start
    // and so fails the check.
    const QHash<QString, QString> compressors = {{"tar.gz", "gzip"}, {"tar.bz2", "bzip2"},
                                                 {"tar.xz", "xz"},   {"tar.zst", "zstd"},
                                                 {"tar.lz", "lzip"}, {"tar", "tar"}};
    const QString tool = compressors.value(ext);
    if (tool == QLatin1String("tar"))
        return {"tar", "-tf", archive};
    return {tool, "-t", archive};
}

// Brings the tools' spellings of one entry to a common form, so they can be compared with the
// folder's own names: "./sub dir/" becomes "sub dir". The entry for the root, "./", becomes empty,
// while a bare "." is left for the caller to drop.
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
        // 7z prints a Path line for the archive itself above the dashes. Taking the part after
        // them keeps the archive's own name out of the entries.
        const QString entries = listing.section(QStringLiteral("\n----------\n"), 1);
        // Without the multiline option ^ and $ would match just at the ends of the whole listing,
        // not at each line.
        static const QRegularExpression path(QStringLiteral("^Path = (.*)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = path.globalMatch(entries); it.hasNext();)
            lines << it.next().captured(1);
    } else {
        lines = RunTool("tar", {"-tf", archive}).output.split(u'\n');
    }
    // A set, because the archivers may store entries in different orders.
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
    void everySelectedRowMakesAValidArchive_data();
    void everySelectedRowMakesAValidArchive();
    void everySweepRowMakesValidArchives();
};

void TestRunDefaultTable::everySelectedRowMakesAValidArchive_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("links");
    QTest::newRow("spaces and Japanese") << QStringLiteral("写真 フォルダ") << false;
    // tar must not take a name with a colon for a remote host; links are stored as links, and a
    // link back up the tree is no loop.
    QTest::newRow("a colon, links up and out") << QStringLiteral("localhost:x") << true;
}

void TestRunDefaultTable::everySelectedRowMakesAValidArchive() {
    QFETCH(QString, name);
    QFETCH(bool, links);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(name);
    QVERIFY(MakeSampleTree(folder));
    if (links) {
        // The target is relative to the link's own directory, so from "sub dir" it leads back to
        // the sample folder: following it would go round without end.
        QVERIFY(QFile::link(QStringLiteral(".."), folder + QStringLiteral("/sub dir/up")));
        QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), folder + QStringLiteral("/out")));
    }
    // Taken after the links are made, so they are among the names each archive must list.
    const QSet<QString> expected = TreeEntries(folder);
    const QString userZip = folder + QStringLiteral(".zip");
    // Occupies the name a zip archive of this folder would normally get. The zip row must choose
    // another name, and this content shows whether the file was overwritten.
    QVERIFY(WriteFile(userZip, "the user's own zip, not an archive"));

    QStringList lines =
        QString::fromUtf8(ReadFile(QStringLiteral(KALVENTO_DATA_DIR "/KalventoCommandLines.csv")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // takeFirst() both checks the header and removes it, so what goes to Rows() is data rows
    // alone.
    QCOMPARE(lines.takeFirst(), kTableHeader);
    const QList<CommandRow> rows = Rows(lines);
    const int selected = int(
        std::count_if(rows.begin(), rows.end(), [](const CommandRow& row) { return row.select; }));
    // The count comes from the table itself, so the later comparisons would also hold for an empty
    // one. This lower bound stops the test from passing with next to nothing run.
    QVERIFY(selected >= 8);

    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    options.waitLimitMs = 30000; // a row that follows the link up the tree would never end
    RunContext context{observer, libraries, nullptr, options};
    CompressJob job = NewJob(folder);
    const QString currentBefore = QDir::currentPath();

    QCOMPARE(RunAllCommands(job, rows, context), selected);
    QCOMPARE(QDir::currentPath(), currentBefore);
    QCOMPARE(observer.results.size(), selected);
    QCOMPARE(observer.started.size(), selected);
    // Nothing was left inside the folder, and the user's file was not touched.
    QCOMPARE(TreeEntries(folder), expected);
    QCOMPARE(ReadFile(userZip), QByteArray("the user's own zip, not an archive"));

    // Set when at least one archive ends up as the folder's name plus the extension although its
    // command line does not contain that path, which means it was put there after the command ran.
    bool moved = false;
    for (int i = 0; i < observer.results.size(); ++i) {
        const RowResult& result = observer.results.at(i);
        const QString where =
            result.ext + QStringLiteral(": ") + result.commandLine + u'\n' + result.detail;
        QVERIFY2(!result.failed(), qPrintable(where));
        QCOMPARE(result.ordinal, i + 1);
        QCOMPARE(observer.started.at(i).ordinal, i + 1);
        QCOMPARE(observer.started.at(i).rowCount, selected);
        QCOMPARE(observer.started.at(i).commandLine, result.commandLine);

        const QFileInfo archive(result.shownPath);
        QVERIFY2(archive.isAbsolute() && archive.isFile(), qPrintable(where));
        QCOMPARE(archive.absolutePath(), dir.path()); // beside the folder, never inside it
        QCOMPARE(result.archivePath, archive.filePath());
        QCOMPARE(result.sizeBytes, archive.size());
        QVERIFY(result.wallNs > 0);
        QVERIFY(result.peakRssKb > 0);
        QVERIFY(result.userCpuUs >= 0 && result.sysCpuUs >= 0);
        // value(0) gives an empty string for an empty argv, which is not absolute, so the check
        // fails instead of reading out of range.
        QVERIFY(QFileInfo(result.argv.value(0)).isAbsolute());

        // Every shipped row of a program extracts its archive with the archiver's own tool; 7z's
        // own extraction refuses a link up the tree, and says so.
        QVERIFY(result.unpack);
        // The exception is narrow: the tree must have links, the archive must be 7z, and the
        // failure must be a non-zero exit with this message. Any other extraction failure still
        // fails the test.
        const bool refused = links && result.ext == u"7z" &&
                             result.unpack->status == UnpackResult::Status::ExitFailed &&
                             result.unpack->detail.contains(QStringLiteral("Dangerous link"));
        QVERIFY2(refused || (!result.unpack->failed() && result.unpack->samples.size() == 1),
                 qPrintable(where + u'\n' + result.unpack->detail));
        const QStringList check = IntegrityTest(result.ext, archive.filePath());
        const ToolResult tested = RunTool(check.first(), check.mid(1));
        QVERIFY2(tested.exitCode == 0, qPrintable(where + u'\n' + tested.output));
        QCOMPARE(ListedEntries(result.ext, archive.filePath()), expected);

        // The plain .zip name is taken by the user's file, so the archive gets the suffix _0.
        if (result.ext == QLatin1String("zip"))
            QCOMPARE(archive.filePath(), folder + QStringLiteral("_0.zip"));
        if (archive.filePath() == folder + u'.' + result.ext &&
            !result.commandLine.contains(archive.filePath()))
            moved = true;
    }
    QVERIFY2(moved, "no row of the shipped table moved its archive");
}

// The shipped sweep rows are not selected, so a run of the default table is as it always was;
// each one's first and last values make valid archives, named by their values.
void TestRunDefaultTable::everySweepRowMakesValidArchives() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("写真 フォルダ"));
    QVERIFY(MakeSampleTree(folder));
    const QSet<QString> expected = TreeEntries(folder);
    QStringList lines =
        QString::fromUtf8(ReadFile(QStringLiteral(KALVENTO_DATA_DIR "/KalventoCommandLines.csv")))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.takeFirst();
    QList<CommandRow> rows;
    int sweeps = 0;
    for (const CommandRow& row : Rows(lines)) {
        if (row.sweep.isEmpty())
            continue;
        QVERIFY2(!row.select, qPrintable(row.ext + u' ' + row.sweep));
        ++sweeps;
        // The CPU count is passed in, so the expanded rows can differ between machines. At least
        // two are required, which makes the first and the last different rows.
        QList<CommandRow> expanded = ExpandSweeps({row}, {}, OnlineCpus());
        QVERIFY2(expanded.size() >= 2 && expanded.first().problem.isEmpty(),
                 qPrintable(row.sweep + u' ' + expanded.first().problem));
        // Each row is copied, because it has to be selected before the run will take it, while the
        // expanded list stays as it was.
        for (CommandRow one : {expanded.first(), expanded.last()}) {
            one.select = true;
            rows << one;
        }
    }
    // Guards against a table whose sweep rows were not recognised: the loop would then skip them
    // all and the rest would have nothing to check.
    QVERIFY(sweeps >= 10);

    RecordingObserver observer;
    platform::ArchiverLibraries libraries(QStringLiteral(KALVENTO_BIN_DIR));
    RunOptions options = TestRunOptions();
    options.waitLimitMs = 60000;
    RunContext context{observer, libraries, nullptr, options};
    QCOMPARE(RunAllCommands(NewJob(folder), rows, context), int(rows.size()));
    for (const RowResult& result : observer.results) {
        const QString where =
            result.ext + QStringLiteral(": ") + result.commandLine + u'\n' + result.detail;
        QVERIFY2(!result.failed(), qPrintable(where));
        QCOMPARE(result.parameters.size(), 1);
        const auto& [name, value] = result.parameters.first();
        // The value becomes part of the name, with .l for a level and .t for the other parameter:
        // level 9 of a zip row gives the folder's name plus ".l9.zip". Archives of one sweep
        // therefore do not collide.
        QCOMPARE(QFileInfo(result.archivePath).fileName(), QFileInfo(folder).fileName() +
                                                               (name == u"level" ? ".l" : ".t") +
                                                               value + u'.' + result.ext);
        // unpack may be empty here, so the message tests it again before reading its detail.
        QVERIFY2(result.unpack && !result.unpack->failed(),
                 qPrintable(where + u'\n' + (result.unpack ? result.unpack->detail : QString())));
        const QStringList check = IntegrityTest(result.ext, result.archivePath);
        const ToolResult tested = RunTool(check.first(), check.mid(1));
        QVERIFY2(tested.exitCode == 0, qPrintable(where + u'\n' + tested.output));
        QCOMPARE(ListedEntries(result.ext, result.archivePath), expected);
    }
}

QTEST_GUILESS_MAIN(TestRunDefaultTable)
#include "tst_run_default_table.moc"
