// SPDX-License-Identifier: GPL-3.0-or-later
// Saved results read back: everything the file holds, and files that are refused, with the reason.
#include "report/result_import.h"

#include "report/result_export.h"
#include "report/sample_stats.h"

#include "two_row_record.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

// Saves records as JSON, reads the bytes back with RecordReader and compares the two records; then
// gives the reader JSON with parts removed or altered, to check what it assumes for older files
// and how it words a refusal. Changed alters the record before it is saved, while EditedJson and
// EditedRow alter the JSON afterwards. CompareRecords does the comparing for roundTrip and
// readsTheSavedFile, and a failure in it returns to the caller without stopping it, so both look
// at QTest::currentTestFailed() before they go on. The metatype declaration lets a whole record be
// a table column.
Q_DECLARE_METATYPE(RunRecord)

static bool operator==(const RowSample& a, const RowSample& b) {
    // The comparison of the runs in CompareRecords rests on this, so a field added to RowSample
    // goes unchecked there until it is added here.
    return a.wallNs == b.wallNs && a.userCpuUs == b.userCpuUs && a.sysCpuUs == b.sysCpuUs &&
           a.peakRssKb == b.peakRssKb && a.sizeBytes == b.sizeBytes && a.warmup == b.warmup;
}

namespace {

// What the record holds, field by field, apart from what a saved file does not keep: the
// census's folders, links and unreadable entries, and a row's problem (its detail tells it).
void CompareRecords(const RunRecord& read, const RunRecord& saved) {
    // A failing QCOMPARE returns from this function, so the first difference is the one reported
    // and the fields after it are not looked at.
    QCOMPARE(read.kalventoVersion, saved.kalventoVersion);
    QCOMPARE(read.date, saved.date);
    // QDateTime compares moments, so 12:00+09:00 equals 03:00 UTC. The offset needs a comparison
    // of its own, or a date read back in another zone would pass.
    QCOMPARE(read.date.offsetFromUtc(), saved.date.offsetFromUtc());
    QCOMPARE(read.machine.cpuModel, saved.machine.cpuModel);
    QCOMPARE(read.machine.cores, saved.machine.cores);
    QCOMPARE(read.machine.memoryBytes, saved.machine.memoryBytes);
    QCOMPARE(read.machine.kernel, saved.machine.kernel);
    QCOMPARE(read.machine.distribution, saved.machine.distribution);
    QCOMPARE(read.folderName, saved.folderName);
    QCOMPARE(read.folderPath, saved.folderPath);
    QCOMPARE(read.cancelled, saved.cancelled);
    QCOMPARE(read.input.files, saved.input.files);
    QCOMPARE(read.input.bytes, saved.input.bytes);
    QCOMPARE(read.input.sparseFiles, saved.input.sparseFiles);
    QCOMPARE(read.input.allocatedBytes, saved.input.allocatedBytes);
    QCOMPARE(read.plan.repeats, saved.plan.repeats);
    QCOMPARE(read.plan.warmup, saved.plan.warmup);
    QCOMPARE(read.plan.interleave, saved.plan.interleave);
    QCOMPARE(read.plan.cache, saved.plan.cache);
    // Must come before the loop, which runs over the rows read and uses the same index for the
    // saved ones.
    QCOMPARE(read.rows.size(), saved.rows.size());
    for (qsizetype i = 0; i < read.rows.size(); ++i) {
        const CommandRow& c = read.rows[i].cells;
        const CommandRow& d = saved.rows[i].cells;
        QCOMPARE(c.record, d.record);
        QCOMPARE(c.select, d.select);
        QCOMPARE(c.ext, d.ext);
        QCOMPARE(c.option, d.option);
        QCOMPARE(c.doc, d.doc);
        QCOMPARE(c.to, d.to);
        QCOMPARE(c.move, d.move);
        QCOMPARE(c.exe, d.exe);
        QCOMPARE(c.from, d.from);
        QCOMPARE(c.sweep, d.sweep);
        QCOMPARE(c.unpack, d.unpack);
        QCOMPARE(c.parameters, d.parameters);
        QCOMPARE(read.rows[i].archiverVersion, saved.rows[i].archiverVersion);
        // Once both sides are known to agree on this, the check on the read row alone is enough to
        // dereference both.
        QCOMPARE(read.rows[i].compressor.has_value(), saved.rows[i].compressor.has_value());
        if (read.rows[i].compressor) {
            QCOMPARE(read.rows[i].compressor->name, saved.rows[i].compressor->name);
            QCOMPARE(read.rows[i].compressor->path, saved.rows[i].compressor->path);
            QCOMPARE(read.rows[i].compressor->packageVersion,
                     saved.rows[i].compressor->packageVersion);
        }
        const RowResult& r = read.rows[i].result;
        const RowResult& s = saved.rows[i].result;
        QCOMPARE(r.ordinal, s.ordinal);
        QCOMPARE(r.ext, s.ext);
        QCOMPARE(r.tableRow, s.tableRow);
        QCOMPARE(r.parameters, s.parameters);
        QCOMPARE(r.library, s.library);
        QCOMPARE(r.argv, s.argv);
        QCOMPARE(r.commandLine, s.commandLine);
        QCOMPARE(r.shownPath, s.shownPath);
        QCOMPARE(r.archivePath, s.archivePath);
        QCOMPARE(r.archiveRemoved, s.archiveRemoved);
        QCOMPARE(r.status, s.status);
        QCOMPARE(r.detail, s.detail);
        QCOMPARE(r.sizeBytes, s.sizeBytes);
        QCOMPARE(r.wallNs, s.wallNs);
        QCOMPARE(r.userCpuUs, s.userCpuUs);
        QCOMPARE(r.sysCpuUs, s.sysCpuUs);
        QCOMPARE(r.peakRssKb, s.peakRssKb);
        QCOMPARE(r.exitCode, s.exitCode);
        QCOMPARE(r.termSignal, s.termSignal);
        QCOMPARE(r.descendantsEnded, s.descendantsEnded);
        // Compares what SamplesOf gives for each side, not the samples fields, so the two results
        // need not store their runs in the same form.
        QVERIFY(SamplesOf(r) == SamplesOf(s));
        const Verification& rv = r.verification;
        const Verification& sv = s.verification;
        QCOMPARE(rv.result, sv.result);
        // Equal lengths first, since the loop indexes both lists by the length of the one read.
        QCOMPARE(rv.differences.size(), sv.differences.size());
        // This d is an index and hides the CommandRow of the same name above.
        for (qsizetype d = 0; d < rv.differences.size(); ++d) {
            QCOMPARE(rv.differences[d].kind, sv.differences[d].kind);
            QCOMPARE(rv.differences[d].path, sv.differences[d].path);
            QCOMPARE(rv.differences[d].archiveName, sv.differences[d].archiveName);
        }
        // Compared apart from the list's length, because the count is a field of its own and need
        // not equal the number of differences listed.
        QCOMPARE(rv.differenceCount, sv.differenceCount);
        QCOMPARE(r.unpack.has_value(), s.unpack.has_value());
        if (r.unpack) {
            QCOMPARE(r.unpack->commandLine, s.unpack->commandLine);
            QCOMPARE(r.unpack->argv, s.unpack->argv);
            QCOMPARE(r.unpack->status, s.unpack->status);
            QCOMPARE(r.unpack->exitCode, s.unpack->exitCode);
            QCOMPARE(r.unpack->wallNs, s.unpack->wallNs);
            // The runs of the unpacking are compared by number alone. Whatever else of them the
            // JSON holds is covered by the byte comparison in roundTrip.
            QCOMPARE(r.unpack->samples.size(), s.unpack->samples.size());
            QCOMPARE(r.unpack->verification.result, s.unpack->verification.result);
        }
        QCOMPARE(rv.reason, sv.reason);
        QCOMPARE(rv.extractNs, sv.extractNs);
        QCOMPARE(rv.extractCpuUs, sv.extractCpuUs);
        QCOMPARE(rv.extractedBytes, sv.extractedBytes);
        QCOMPARE(rv.namesNormalised, sv.namesNormalised);
    }
}

// The two-row run with one change.
RunRecord Changed(const std::function<void(RunRecord&)>& change) {
    // Each call starts from a copy of its own, so a change made for one case cannot reach another.
    RunRecord record = TwoRowRecord();
    change(record);
    return record;
}

// The saved two-row run with one change to its JSON.
QByteArray EditedJson(const std::function<void(QJsonObject&)>& edit) {
    // The edit works on parsed JSON, so a case can hold values that no RunRecord could, such as
    // text where a number belongs.
    QJsonObject top =
        QJsonDocument::fromJson(ExportRecord(TwoRowRecord(), ExportFormat::Json)).object();
    edit(top);
    // Written by Qt and not by ExportRecord, so layout and key order may differ from a real
    // export. The reader has to go by the keys, not by their places.
    return QJsonDocument(top).toJson();
}

// The first row's object of a saved run, changed.
QByteArray EditedRow(const std::function<void(QJsonObject&)>& edit) {
    // Edits the row at index 0 and leaves the others as they were saved; a case that touches more
    // than that row uses EditedJson directly.
    return EditedJson([&](QJsonObject& top) {
        // toArray() and toObject() return copies. What is taken out must be put back from the
        // inside outwards, the row into the array and the array into the top object, or the edit
        // is lost. The cases below that reach deeper follow the same pattern.
        QJsonArray rows = top[QStringLiteral("rows")].toArray();
        QJsonObject row = rows[0].toObject();
        edit(row);
        rows[0] = row;
        top[QStringLiteral("rows")] = rows;
    });
}

} // namespace

// Each slot makes its own RecordReader, so the tests do not depend on the order they run in.
class TestResultImport : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void readsTheSavedFile();
    void fileFromBeforeChecksHasNone();
    void fileFromBeforeSweepsHasNone();
    void fileFromBeforeSparseFilesAndNormalisedNames();
    void fileFromBeforePathStopAndUnpackCell();
    void fileFromBeforeRemovalsKeptItsArchives();
    void fileFromBeforeProgramsNamesNoCompressor();
    void refused_data();
    void refused();
};

void TestResultImport::roundTrip_data() {
    QTest::addColumn<RunRecord>("record");
    QTest::newRow("two rows") << TwoRowRecord();
    // A default record has no valid date and an empty row list, and it must be accepted as a saved
    // run: empty is not the same as missing, which refused_data covers for rows.
    QTest::newRow("nothing known of the machine, no date, no rows") << RunRecord();
    QTest::newRow("an offset west of UTC, back to back, warm") << Changed([](RunRecord& r) {
        // The offset is -(10800 + 1800) = -12600 seconds, or -03:30. The half hour shows whether
        // minutes are kept, and the negative value whether the sign applies to them as well.
        r.date = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5), QTimeZone(-(3 * 3600 + 1800)));
        r.plan.interleave = false;
        r.plan.cache = CacheState::Warm;
        // Leaves a single row, so the row count is not the same in all cases.
        r.rows.removeLast();
    });
    QTest::newRow("UTC, an empty folder") << Changed([](RunRecord& r) {
        // The same clock time as in the case before, but at offset zero, which must not come back
        // as local time.
        r.date = QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
        r.input = {};
        r.plan.cache = CacheState::AsItIs;
    });
    QTest::newRow("crashed, ended descendants, an outlier") << Changed([](RunRecord& r) {
        RowResult& result = r.rows[0].result;
        result.status = RowResult::Status::Crashed;
        // -1 stands for no exit code, as the process was ended by a signal; 9 is SIGKILL on Linux.
        // Both fields must survive, or a crash could read back as an ordinary exit.
        result.exitCode = -1;
        result.termSignal = 9;
        result.descendantsEnded = 2;
        result.archivePath.clear();
        result.sizeBytes = -1;
        // These runs are added to those the row already has. The final 1 in 9'000'000'001 would be
        // lost if the figure were rounded on its way through the file.
        result.samples << Sample(1'250'000'000, 1, 2, 3, 4) << Sample(1'260'000'000, 1, 2, 3, 4)
                       << Sample(9'000'000'001, 5, 6, 7, -1);
        // Called after the list of runs is complete, so that it sees the new last run.
        TakeLastRun(result);
    });
    QTest::newRow("a malformed row: nothing ran") << Changed([](RunRecord& r) {
        RowResult& result = r.rows[1].result;
        result.status = RowResult::Status::BadRow;
        // One run whose figures are all -1, the mark for a value not known. The file has to keep
        // that apart from a measured 0.
        result.samples = {Sample(-1, -1, -1, -1, -1)};
        TakeLastRun(result);
        result.sizeBytes = -1;
        result.archivePath.clear();
        result.exitCode = -1;
    });
    QTest::newRow("an archive that matches, its reading not timed") << Changed([](RunRecord& r) {
        Verification& check = r.rows[0].result.verification;
        // The fixed record's first row has a check that found differences. Starting from a fresh
        // Verification keeps its list, count and times from staying behind under the new result.
        check = Verification();
        check.result = Verification::Result::Match;
    });
    QTest::newRow("an archive that could not be read back") << Changed([](RunRecord& r) {
        Verification& check = r.rows[0].result.verification;
        check = Verification();
        check.result = Verification::Result::Unsupported;
        // The é also checks that text outside ASCII survives the UTF-8 of the file.
        check.reason = QStringLiteral("encrypted: café.txt");
    });
    QTest::newRow("sparse files in the folder, a 7z's names compared normalised")
        << Changed([](RunRecord& r) {
               // Both figures differ from the -1 that the reader gives when the keys are missing,
               // so values dropped on the way would show.
               r.input.sparseFiles = 2;
               r.input.allocatedBytes = 12288;
               Verification& check = r.rows[0].result.verification;
               check = Verification();
               check.result = Verification::Result::Match;
               check.namesNormalised = true;
           });
    QTest::newRow("a compressor not found, a program without a version")
        << Changed([](RunRecord& r) {
               // A compressor with a name but neither path nor version must read back as present
               // with empty strings, not as no compressor at all.
               r.rows[0].compressor = ProgramRecord{QStringLiteral("pixz"), QString(), QString()};
               r.rows[0].archiverVersion.clear();
           });
    QTest::newRow("an archive removed after its row") << Changed([](RunRecord& r) {
        r.rows[0].result.verification.result = Verification::Result::Match;
        // The path is left set while the archive is marked as removed: the two are separate facts,
        // and both are compared.
        r.rows[0].result.archiveRemoved = true;
    });
    // The list of runs is emptied while the row's own figures stay as they were. The records need
    // to agree in what SamplesOf makes of them.
    QTest::newRow("a result without samples")
        << Changed([](RunRecord& r) { r.rows[0].result.samples.clear(); });
    QTest::newRow("stopped, its folder's path not known") << Changed([](RunRecord& r) {
        // The stop of the run and the status of the row are stored separately, so both are set
        // here.
        r.cancelled = true;
        r.folderPath.clear();
        r.rows[0].result.status = RowResult::Status::Cancelled;
    });
}

// What is saved reads back as the same record, and saves again as the same bytes.
void TestResultImport::roundTrip() {
    QFETCH(RunRecord, record);
    // The same bytes serve as input for the reader and as the expected output at the end.
    const QByteArray saved = ExportRecord(record, ExportFormat::Json);
    RecordReader reader;
    QVERIFY2(reader.read(saved), qPrintable(reader.errorString()));
    QVERIFY(reader.errorString().isEmpty());
    CompareRecords(reader.record(), record);
    // Without this the byte comparison would run on a record already known to be wrong and add a
    // second, less clear failure.
    if (QTest::currentTestFailed())
        return;
    // Also catches a loss in a field that CompareRecords leaves out, provided that ExportRecord
    // writes it.
    QCOMPARE(ExportRecord(reader.record(), ExportFormat::Json), saved);
}

// The file as it lies on disk (the export snapshot) opens, and shows as it was saved.
void TestResultImport::readsTheSavedFile() {
    // The stored file is the one the export test compares with. As it is not made by the current
    // ExportRecord, a change made to writer and reader together still shows here, where roundTrip
    // would pass.
    QFile file(QStringLiteral(KALVENTO_REPORT_DATA "/two_rows.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    RecordReader reader;
    QVERIFY2(reader.read(saved), qPrintable(reader.errorString()));
    CompareRecords(reader.record(), TwoRowRecord());
    if (QTest::currentTestFailed())
        return;
    // Exporting the read record in the other formats shows that what CSV and Markdown need is kept
    // in the JSON too.
    for (ExportFormat format : {ExportFormat::Json, ExportFormat::Csv, ExportFormat::Markdown})
        QCOMPARE(ExportRecord(reader.record(), format), ExportRecord(TwoRowRecord(), format));
}

// A file saved before archives were read back has neither the check nor the reading's time.
void TestResultImport::fileFromBeforeChecksHasNone() {
    const QByteArray older = EditedRow([](QJsonObject& row) {
        row.remove(QStringLiteral("verification"));
        row.remove(QStringLiteral("extract_s"));
    });
    RecordReader reader;
    QVERIFY2(reader.read(older), qPrintable(reader.errorString()));
    // Binding a reference here relies on record() returning a reference to the reader's own
    // record; a member of a returned copy would be gone after this statement.
    const Verification& read = reader.record().rows.at(0).result.verification;
    // A missing check must read as not made, neither as a match nor as a difference.
    QCOMPARE(read.result, Verification::Result::NotChecked);
    QVERIFY(read.differences.isEmpty());
    // -1 means not timed; 0 would claim that the reading took no time.
    QCOMPARE(read.extractNs, -1);
}

// A file saved before sweeps has no values, no sweep cell and no parallelism: it opens, as a row
// without a sweep.
void TestResultImport::fileFromBeforeSweepsHasNone() {
    const QByteArray older = EditedRow([](QJsonObject& row) {
        row.remove(QStringLiteral("parameters"));
        row.remove(QStringLiteral("parallelism"));
        // The sweep key lies one level deeper, so the changed cells have to be put back into the
        // row as well.
        QJsonObject cells = row[QStringLiteral("cells")].toObject();
        cells.remove(QStringLiteral("sweep"));
        row[QStringLiteral("cells")] = cells;
    });
    RecordReader reader;
    QVERIFY2(reader.read(older), qPrintable(reader.errorString()));
    const RecordRow& read = reader.record().rows.at(0);
    QVERIFY(read.result.parameters.isEmpty());
    QVERIFY(read.cells.sweep.isEmpty());
    // No key of this name is removed above: the flag must come out false once the sweep's own keys
    // are gone.
    QVERIFY(!read.cells.swept);
}

// A file saved before the census counted sparse files and before names were compared
// normalised: the count unknown, the names compared as they are.
void TestResultImport::fileFromBeforeSparseFilesAndNormalisedNames() {
    // Uses EditedJson, because the removed keys lie partly in the top-level input and partly in a
    // row, which EditedRow alone cannot reach.
    const QByteArray older = EditedJson([](QJsonObject& top) {
        QJsonObject input = top[QStringLiteral("input")].toObject();
        input.remove(QStringLiteral("sparse_files"));
        input.remove(QStringLiteral("allocated_bytes"));
        top[QStringLiteral("input")] = input;
        QJsonArray rows = top[QStringLiteral("rows")].toArray();
        QJsonObject row = rows[0].toObject();
        QJsonObject check = row[QStringLiteral("verification")].toObject();
        check.remove(QStringLiteral("names_normalised"));
        row[QStringLiteral("verification")] = check;
        rows[0] = row;
        top[QStringLiteral("rows")] = rows;
    });
    RecordReader reader;
    QVERIFY2(reader.read(older), qPrintable(reader.errorString()));
    // -1 says that nobody counted, while 0 would say that the folder had no sparse files.
    QCOMPARE(reader.record().input.sparseFiles, -1);
    QCOMPARE(reader.record().input.allocatedBytes, -1);
    // The missing keys must not cost their neighbours: the file count in the same object is still
    // read.
    QCOMPARE(reader.record().input.files, 1234);
    QVERIFY(!reader.record().rows.at(0).result.verification.namesNormalised);
    // The check itself is still there, so a missing names_normalised must not turn it into one
    // that was never made.
    QCOMPARE(reader.record().rows.at(0).result.verification.result, Verification::Result::Differs);
}

// A file saved before the folder's path, the stop and the unpack cell were kept: none known, and
// the run not taken for a stopped one.
void TestResultImport::fileFromBeforePathStopAndUnpackCell() {
    // The three keys sit at three depths: cancelled at the top, path within input and unpack
    // within a row's cells.
    const QByteArray older = EditedJson([](QJsonObject& top) {
        top.remove(QStringLiteral("cancelled"));
        QJsonObject input = top[QStringLiteral("input")].toObject();
        input.remove(QStringLiteral("path"));
        top[QStringLiteral("input")] = input;
        QJsonArray rows = top[QStringLiteral("rows")].toArray();
        QJsonObject row = rows[0].toObject();
        QJsonObject cells = row[QStringLiteral("cells")].toObject();
        cells.remove(QStringLiteral("unpack"));
        row[QStringLiteral("cells")] = cells;
        rows[0] = row;
        top[QStringLiteral("rows")] = rows;
    });
    RecordReader reader;
    QVERIFY2(reader.read(older), qPrintable(reader.errorString()));
    QVERIFY(reader.record().folderPath.isEmpty());
    QVERIFY(!reader.record().cancelled);
    QVERIFY(reader.record().rows.at(0).cells.unpack.isEmpty());
    // The cell and the measured unpacking are stored separately. With just the cell removed, the
    // result of the unpacking must still be read.
    QVERIFY(reader.record().rows.at(0).result.unpack.has_value());
}

// A file saved before archives could be removed says nothing of it: they were all kept.
void TestResultImport::fileFromBeforeRemovalsKeptItsArchives() {
    const QByteArray older = EditedJson([](QJsonObject& top) {
        QJsonArray rows = top[QStringLiteral("rows")].toArray();
        // Goes through all rows, not just the first, because the checks below expect the default
        // in each of them.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QJsonObject row = rows[i].toObject();
            row.remove(QStringLiteral("archive_kept"));
            rows[i] = row;
        }
        top[QStringLiteral("rows")] = rows;
    });
    RecordReader reader;
    QVERIFY2(reader.read(older), qPrintable(reader.errorString()));
    // Without this an empty list would pass, as the loop below would check nothing.
    QCOMPARE(reader.record().rows.size(), 2);
    for (const RecordRow& row : reader.record().rows) {
        QVERIFY(!row.result.archivePath.isEmpty());
        // The file says whether the archive was kept and the record whether it was removed, so the
        // missing key has to become false here, the opposite of what it means in the file.
        QVERIFY(!row.result.archiveRemoved);
    }
}

// A file saved before the programs were listed has its archiver's version alone.
void TestResultImport::fileFromBeforeProgramsNamesNoCompressor() {
    const QByteArray older =
        EditedRow([](QJsonObject& row) { row.remove(QStringLiteral("programs")); });
    RecordReader reader;
    QVERIFY2(reader.read(older), qPrintable(reader.errorString()));
    const RecordRow& row = reader.record().rows.at(0);
    // Nothing else in the file may be taken for a compressor once the list is gone.
    QVERIFY(!row.compressor);
    // Still known without the list, because the row also holds it under a key of its own.
    QCOMPARE(row.archiverVersion, QStringLiteral("1.34+dfsg-1.2+deb12u1"));
    // Written again, its program is listed from argv and archiver_version.
    const QJsonObject again =
        QJsonDocument::fromJson(ExportRecord(reader.record(), ExportFormat::Json))
            .object()[QStringLiteral("rows")][0]
            .toObject();
    // Comparing the whole array also shows that the archiver is its one entry. The parentheses
    // around the expected value are needed because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    QCOMPARE(again[QStringLiteral("programs")].toArray(),
             (QJsonArray{QJsonObject{{"role", "archiver"},
                                     {"program", "tar"},
                                     {"path", "/usr/bin/tar"},
                                     {"package_version", "1.34+dfsg-1.2+deb12u1"}}}));
}

// Each case pairs the input with the exact message expected. A case changes as little as it can,
// so that the place named in the message can come from that change alone.
void TestResultImport::refused_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    // Says that this is not a result file of this program.
    const QString notOurs = QStringLiteral("Kalvento の結果ファイルではありません。");
    // Builds the message that a value is wrong. The argument is the place as the reader spells it:
    // keys joined by dots and list positions in brackets from 0, as in rows[0].runs[2].wall_s.
    const auto wrong = [](const char* where) {
        return QStringLiteral("結果ファイルの %1 の値が正しくありません。")
            .arg(QLatin1String(where));
    };
    // Empty input gets the message for a foreign file, not the one for broken JSON that the next
    // two cases expect.
    QTest::newRow("empty") << QByteArray() << notOurs;
    QTest::newRow("not JSON") << QByteArray("ext,command\r\n")
                              << "JSON として読めません（1 バイト目）。";
    // The first 20 bytes of a good export end inside the object, and the message names byte 20,
    // where the input stops.
    QTest::newRow("cut short") << ExportRecord(TwoRowRecord(), ExportFormat::Json).left(20)
                               << "JSON として読めません（20 バイト目）。";
    QTest::newRow("an array") << QByteArray("[1, 2]") << notOurs;
    QTest::newRow("another program's object")
        << QByteArray(R"({"name": "x", "rows": []})") << notOurs;
    // A schema counts as one of ours when it is a whole number from 1 up. Text, 0 and 1.5 are
    // therefore refused as foreign files and not as wrong values.
    QTest::newRow("schema as text")
        << EditedJson([](QJsonObject& top) { top[QStringLiteral("schema")] = QStringLiteral("1"); })
        << notOurs;
    QTest::newRow("schema 0") << EditedJson([](QJsonObject& top) {
        top[QStringLiteral("schema")] = 0;
    }) << notOurs;
    QTest::newRow("schema 1.5") << EditedJson([](QJsonObject& top) {
        top[QStringLiteral("schema")] = 1.5;
    }) << notOurs;
    // A whole number that is too high gets a message of its own, which tells the user that a newer
    // version saved the file and this one cannot open it.
    QTest::newRow("newer schema")
        << EditedJson([](QJsonObject& top) { top[QStringLiteral("schema")] = 2; })
        << QStringLiteral(
               "新しい版の Kalvento で保存された結果です（形式 2）。この版では開けません。");
    // A missing key and a wrong value are worded differently. rows is required, unlike the keys
    // that the tests for older files take out.
    QTest::newRow("rows missing") << EditedJson([](QJsonObject& top) {
        top.remove(QStringLiteral("rows"));
    }) << QStringLiteral("結果ファイルに rows がありません。");
    QTest::newRow("rows as an object")
        << EditedJson([](QJsonObject& top) { top[QStringLiteral("rows")] = QJsonObject(); })
        << wrong("rows");
    QTest::newRow("a row as a number")
        << EditedJson([](QJsonObject& top) { top[QStringLiteral("rows")] = QJsonArray{1}; })
        << wrong("rows[0]");
    QTest::newRow("date not a date") << EditedJson([](QJsonObject& top) {
        top[QStringLiteral("date")] = QStringLiteral("yesterday");
    }) << wrong("date");
    // Text is not converted to a number, even where it would read as one.
    QTest::newRow("cores as text") << EditedJson([](QJsonObject& top) {
        QJsonObject machine = top[QStringLiteral("machine")].toObject();
        machine[QStringLiteral("cores")] = QStringLiteral("8");
        top[QStringLiteral("machine")] = machine;
    }) << wrong("machine.cores");
    QTest::newRow("an unknown cache") << EditedJson([](QJsonObject& top) {
        QJsonObject options = top[QStringLiteral("options")].toObject();
        options[QStringLiteral("cache")] = QStringLiteral("hot");
        top[QStringLiteral("options")] = options;
    }) << wrong("options.cache");
    // Status names keep their case, so "OK" is unknown here just as it is to StatusOfName.
    QTest::newRow("an unknown status")
        << EditedRow([](QJsonObject& row) { row[QStringLiteral("status")] = QStringLiteral("OK"); })
        << wrong("rows[0].status");
    // This key may be missing, as in older files, but if it is there its type must be right: a
    // wrong value is not treated as an unknown one.
    QTest::newRow("a count of sparse files that is text") << EditedJson([](QJsonObject& top) {
        QJsonObject input = top[QStringLiteral("input")].toObject();
        input[QStringLiteral("sparse_files")] = QStringLiteral("2");
        top[QStringLiteral("input")] = input;
    }) << wrong("input.sparse_files");
    // 1 is not taken for true.
    QTest::newRow("a normalised comparison that is not true or false")
        << EditedRow([](QJsonObject& row) {
               QJsonObject check = row[QStringLiteral("verification")].toObject();
               check[QStringLiteral("names_normalised")] = 1;
               row[QStringLiteral("verification")] = check;
           })
        << wrong("rows[0].verification.names_normalised");
    QTest::newRow("an unknown check") << EditedRow([](QJsonObject& row) {
        QJsonObject check = row[QStringLiteral("verification")].toObject();
        check[QStringLiteral("result")] = QStringLiteral("ok");
        row[QStringLiteral("verification")] = check;
    }) << wrong("rows[0].verification.result");
    QTest::newRow("a difference without its path") << EditedRow([](QJsonObject& row) {
        QJsonObject check = row[QStringLiteral("verification")].toObject();
        check[QStringLiteral("differences")] = QJsonArray{QJsonObject{{"kind", "missing"}}};
        row[QStringLiteral("verification")] = check;
    }) << QStringLiteral("結果ファイルに rows[0].verification.differences[0].path がありません。");
    // The path is given here, so that the unknown kind is the one thing wrong; the case before
    // does the reverse.
    QTest::newRow("an unknown difference") << EditedRow([](QJsonObject& row) {
        QJsonObject check = row[QStringLiteral("verification")].toObject();
        check[QStringLiteral("differences")] =
            QJsonArray{QJsonObject{{"kind", "lost"}, {"path", "a.txt"}}};
        row[QStringLiteral("verification")] = check;
    }) << wrong("rows[0].verification.differences[0].kind");
    QTest::newRow("select as text") << EditedRow([](QJsonObject& row) {
        QJsonObject cells = row[QStringLiteral("cells")].toObject();
        cells[QStringLiteral("select")] = QStringLiteral("True");
        row[QStringLiteral("cells")] = cells;
    }) << wrong("rows[0].cells.select");
    // The first word is valid, which makes the reader name position 1 and shows that it checks
    // each word and not just the list.
    QTest::newRow("a word of argv as a number") << EditedRow([](QJsonObject& row) {
        row[QStringLiteral("argv")] = QJsonArray{QStringLiteral("tar"), 1};
    }) << wrong("rows[0].argv[1]");
    QTest::newRow("whether the archive was kept, as text")
        << EditedRow([](QJsonObject& row) { row[QStringLiteral("archive_kept")] = "no"; })
        << wrong("rows[0].archive_kept");
    // Leaving the list out is accepted, but an object in its place is not.
    QTest::newRow("programs as an object")
        << EditedRow([](QJsonObject& row) { row[QStringLiteral("programs")] = QJsonObject(); })
        << wrong("rows[0].programs");
    QTest::newRow("a program of an unknown role") << EditedRow([](QJsonObject& row) {
        QJsonArray programs = row[QStringLiteral("programs")].toArray();
        // Needs a second entry in the fixed record's first row, which would have to be kept if
        // that record is changed.
        QJsonObject program = programs[1].toObject();
        program[QStringLiteral("role")] = QStringLiteral("helper");
        programs[1] = program;
        row[QStringLiteral("programs")] = programs;
    }) << wrong("rows[0].programs[1].role");
    QTest::newRow("a program's version as a number") << EditedRow([](QJsonObject& row) {
        QJsonArray programs = row[QStringLiteral("programs")].toArray();
        QJsonObject program = programs[0].toObject();
        program[QStringLiteral("package_version")] = 5;
        programs[0] = program;
        row[QStringLiteral("programs")] = programs;
    }) << wrong("rows[0].programs[0].package_version");
    // JSON does not tell whole numbers from fractions, so the reader has to check this itself;
    // cutting 10.5 down to 10 would hide a damaged file.
    QTest::newRow("a size with a fraction")
        << EditedRow([](QJsonObject& row) { row[QStringLiteral("size_bytes")] = 10.5; })
        << wrong("rows[0].size_bytes");
    QTest::newRow("a run's time as text") << EditedRow([](QJsonObject& row) {
        QJsonArray runs = row[QStringLiteral("runs")].toArray();
        // The fixed record's first row must have at least three runs for this index.
        QJsonObject run = runs[2].toObject();
        run[QStringLiteral("wall_s")] = QStringLiteral("1.2");
        runs[2] = run;
        row[QStringLiteral("runs")] = runs;
    }) << wrong("rows[0].runs[2].wall_s");
    QTest::newRow("a negative time") << EditedRow([](QJsonObject& row) {
        QJsonArray runs = row[QStringLiteral("runs")].toArray();
        QJsonObject run = runs[0].toObject();
        // The -1 that marks an unknown figure in the record does not make negative numbers valid
        // in the file.
        run[QStringLiteral("user_cpu_s")] = -0.5;
        runs[0] = run;
        row[QStringLiteral("runs")] = runs;
    }) << wrong("rows[0].runs[0].user_cpu_s");
    // Summed as whole microseconds, two such figures overflowed.
    QTest::newRow("an absurd CPU time") << EditedRow([](QJsonObject& row) {
        QJsonArray runs = row[QStringLiteral("runs")].toArray();
        QJsonObject run = runs[0].toObject();
        // 9e12 seconds are 9e18 microseconds, which just fits in a signed 64-bit integer (about
        // 9.22e18), but two of them add up to 1.8e19, which does not. A check that each figure
        // fits would therefore not be enough. The message names user_cpu_s, the first of the two.
        run[QStringLiteral("user_cpu_s")] = 9e12;
        run[QStringLiteral("sys_cpu_s")] = 9e12;
        runs[0] = run;
        row[QStringLiteral("runs")] = runs;
    }) << wrong("rows[0].runs[0].user_cpu_s");
    // A run's memory is required, so its absence is an error and is not read as unknown.
    QTest::newRow("a run missing its memory") << EditedRow([](QJsonObject& row) {
        QJsonArray runs = row[QStringLiteral("runs")].toArray();
        QJsonObject run = runs[1].toObject();
        run.remove(QStringLiteral("peak_rss_bytes"));
        runs[1] = run;
        row[QStringLiteral("runs")] = runs;
    }) << QStringLiteral("結果ファイルに rows[0].runs[1].peak_rss_bytes がありません。");
}

void TestResultImport::refused() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    RecordReader reader;
    // A reader that read a good file before forgets it.
    QVERIFY(reader.read(ExportRecord(TwoRowRecord(), ExportFormat::Json)));
    QVERIFY(!reader.read(json));
    // The whole text is compared, so a change to the wording, the place or the byte number has to
    // be made in the table as well.
    QCOMPARE(reader.errorString(), reason);
    // The good file read first had two rows, so an empty list shows that a refusal leaves neither
    // old rows nor half-read new ones behind.
    QVERIFY(reader.record().rows.isEmpty());
}

// Makes a main() with a QCoreApplication, so the test needs no display. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestResultImport)
#include "tst_result_import.moc"
