// SPDX-License-Identifier: GPL-3.0-or-later
// The table store's file layout, load and save, text encodings, cursor, field access and keys,
// on real files in a temporary folder.

#include "table/csvdbs.h"
#include "table/yield.h"
#include "table_test_support.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <thread>

namespace {

// Exercises the table store from outside, through real files. A typical test writes bytes with
// loadBytes() or putFile(), loads them, moves the cursor or changes cells, and then compares the
// table's state, or the bytes of a saved file, with what is expected. Slots ending in _data supply
// the rows for the test of the same name. The tests share one temporary folder and one yield
// counter; init() resets the counter and cleanup() removes the hook, but files stay behind from
// one test to the next. Many tests start from these three records.
const QByteArray threeRecords = "select,ext,doc\r\n"
                                "True,zip,first\r\n"
                                "False,abc,second\r\n"
                                "True,7z,third\r\n";

// Gives the CP932 bytes of a text, as input or as the expected content of a file. It ends the
// whole run when the encoder is unknown or a character has no CP932 form, so that a test cannot go
// on with damaged bytes.
QByteArray cp932(const QString& text) {
    QStringEncoder encoder("CP932");
    // encode() returns a proxy that does its work when converted to QByteArray. The bytes must
    // therefore exist before hasError() is asked; with auto the check would come too early.
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        qFatal("the test text cannot be encoded in CP932");
    return bytes;
}

// Tells whether a text has the form of a generated key: exactly twelve characters, each a digit or
// a capital letter from A to Z. The pattern is static, so the 300 checks in
// generatedKeysAreUniqueAndWellFormed() do not build it again.
bool isKey(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Z]{12}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

// Qt Test runs the private slots in the order declared here, on one object. A slot with a matching
// _data slot runs once per row, with init() before and cleanup() after each run.
class TestCsvdbs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // State, properties, layout, load and save.
    void newTableDefaults();
    void properties();
    void load_data();
    void load();
    void loadedState();
    void loadRefusesWithoutFile_data();
    void loadRefusesWithoutFile();
    void fieldLimit_data();
    void fieldLimit();
    void failedSecondLoadKeepsObject_data();
    void failedSecondLoadKeepsObject();
    void secondLoadReplacesTable();
    void write_data();
    void write();
    void writeKeepsTableAndClearsChanges();
    void writeHeaderOnlyRefused();
    void writeEmptySeparatorRefused();
    void valueHoldingSeparatorIsNotSaved();
    void spacesAroundStoredValueAreTrimmedOnReload();
    void failedWriteKeepsOldFile();
    void writeThroughSymlinkKeepsLink();
    void failedWriteWithoutFolder_data();
    void failedWriteWithoutFolder();
    void bomSkippedAndKept();
    void cp932RoundTrip();
    void cp932ValueOutsideFallsBackToUtf8();
    void newFileIsUtf8();
    void loadAndWriteYield();

    // Cursor, field access, search, keys.
    void movesOnNewTable();
    void cursorMoves_data();
    void cursorMoves();
    void getField_data();
    void getField();
    void fieldNamesBeyondAscii_data();
    void fieldNamesBeyondAscii();
    void newTableRefusesNames();
    void cursorOutsideRecordsReadsFalse();
    void firstOfRepeatedNamesWins();
    void emptyNameUsesKeyField();
    void setField_data();
    void setField();
    void setFieldAutoKeyIntoAnyField();
    void setFieldAutoKeyWithoutKeyField();
    void setBooleanThenWrite();
    void find_data();
    void find();
    void getFieldListIsCopy();
    void generatedKeysAreUniqueAndWellFormed();
    void fieldIndexYieldsPerName();
    void yieldHookFromThreads();
    void yieldHookRunsOncePerInterval();

private:
    // Lives as long as the test object, so a file made by one test or row is still there for the
    // next. Tests that need a file to be absent must remove it or use a name of their own.
    QTemporaryDir m_dir;
    // Raised by the hooks that capture this. It is a plain int, so only hooks that run on the
    // test's own thread may use it.
    int m_yields = 0;
};

// The yield tests compare absolute counts, such as 4 for loading threeRecords, so each run has to
// start from zero.
void TestCsvdbs::init() {
    QVERIFY(m_dir.isValid());
    m_yields = 0;
}

// A failed QCOMPARE returns from the test at once. Removing the hook here rather than in the tests
// keeps it from staying set for the next test, whose loads and saves would also call it.
void TestCsvdbs::cleanup() {
    SetYieldHook(nullptr);
}

// ---- State, layout, load and save ----

void TestCsvdbs::newTableDefaults() {
    CSVDBS table;
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(table.CurrentRecord(), -1);
    // The count is -1, not 0, before a first load. The tests of refused loads use this value to
    // show that nothing was taken over from the file.
    QCOMPARE(table.RecordCount(), -1);
    QCOMPARE(table.Seperator(), QStringLiteral(","));
    QCOMPARE(table.HeaderLine(), true);
    QCOMPARE(table.FileName(), QString());
    QCOMPARE(table.KeyField(), QString());
    QCOMPARE(table.AutoGenerateKey(), false);
    QCOMPARE(table.GetFieldList(), QStringList());
}

// Only the key field is normalized when set: " id " becomes "ID", the form in which field names
// are compared. Separator and file name are kept exactly as given, outer spaces included.
void TestCsvdbs::properties() {
    CSVDBS table;
    table.setKeyField(QStringLiteral(" id "));
    QCOMPARE(table.KeyField(), QStringLiteral("ID"));
    table.setSeperator(QStringLiteral(";"));
    QCOMPARE(table.Seperator(), QStringLiteral(";"));
    table.setSeperator(QString());
    // The setter takes an empty separator. Loading with it keeps each line whole, and
    // writeEmptySeparatorRefused() shows a save of two fields being refused.
    QCOMPARE(table.Seperator(), QString());
    table.setFileName(QStringLiteral("  some name.csv "));
    QCOMPARE(table.FileName(), QStringLiteral("  some name.csv "));
    table.setHeaderLine(false);
    QCOMPARE(table.HeaderLine(), false);
    table.setAutoGenerateKey(true);
    QCOMPARE(table.AutoGenerateKey(), true);

    // The key field is stored as written: a name with a tab keeps it, only spaces are trimmed.
    table.setKeyField(QStringLiteral("\tExt "));
    QCOMPARE(table.KeyField(), QStringLiteral("\tEXT"));
}

// Each row gives the file's bytes, the separator, whether the first line is a header, and whether
// the load succeeds. For rows that must fail, fields and records stay empty, because load()
// returns before it reads them.
void TestCsvdbs::load_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("seperator");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("records");

    const QString comma = QStringLiteral(",");
    QTest::newRow("CR LF") << QByteArray("a,b,c\r\n1,2,3\r\n4,5,6\r\n") << comma << true << true
                           << QStringList{"a", "b", "c"} << QStringLiteral("1,2,3|4,5,6");
    QTest::newRow("last line without end")
        << QByteArray("a,b\r\n1,2\r\n3,4") << comma << true << true << QStringList{"a", "b"}
        << QStringLiteral("1,2|3,4");
    // A CR ends a line with or without an LF after it, and both forms may occur in one file.
    QTest::newRow("lone CR") << QByteArray("a,b\r1,2\r3,4\r") << comma << true << true
                             << QStringList{"a", "b"} << QStringLiteral("1,2|3,4");
    QTest::newRow("CR LF and lone CR mixed")
        << QByteArray("a,b\r1,2\r\n3,4") << comma << true << true << QStringList{"a", "b"}
        << QStringLiteral("1,2|3,4");
    // The file contains CRs, so an LF without a CR before it is data: the first value is "x\ny".
    QTest::newRow("lone LF is a character")
        << QByteArray("a,b\r\nx\ny,2\r\n") << comma << true << true << QStringList{"a", "b"}
        << QStringLiteral("x\ny,2");
    // Without a header the file is already valid as one line, so it is not read again with LF
    // ends. Split at its commas it gives "a", "b\n1" and "2\n", hence three fields. With a header
    // the same kind of file would have no record, which is what triggers the second reading.
    QTest::newRow("LF only file is one line")
        << QByteArray("a,b\n1,2\n") << comma << false << true
        << QStringList{"Field 1", "Field 2", "Field 3"} << QStringLiteral("a,b\n1,2\n");
    // One short record refuses the whole file; it is not filled up with empty cells.
    QTest::newRow("fewer values") << QByteArray("a,b,c\r\n1,2\r\n") << comma << true << false
                                  << QStringList() << QString();
    // The fourth value has no field to be read by, but it is not forgotten: write_data() shows it
    // being written back.
    QTest::newRow("surplus values dropped")
        << QByteArray("a,b,c\r\n1,2,3,4\r\n") << comma << true << true << QStringList{"a", "b", "c"}
        << QStringLiteral("1,2,3");
    QTest::newRow("spaces trimmed")
        << QByteArray(" a , b ,c\r\n 1 ,  2,3 \r\n") << comma << true << true
        << QStringList{"a", "b", "c"} << QStringLiteral("1,2,3");
    QTest::newRow("tab and ideographic space kept")
        << QString::fromUtf8("a\t,b\r\n\t1,\u30002\u3000\r\n").toUtf8() << comma << true << true
        << QStringList{"a\t", "b"} << QString::fromUtf8("\t1,\u30002\u3000");
    QTest::newRow("empty values") << QByteArray("a,b,c\r\n,,\r\n") << comma << true << true
                                  << QStringList{"a", "b", "c"} << QStringLiteral(",,");
    // A line counts as blank before trimming, not after. Three spaces are therefore a record with
    // one empty value, while a line with nothing in it is refused between records.
    QTest::newRow("line of spaces is one empty value")
        << QByteArray("a\r\n   \r\n") << comma << true << true << QStringList{"a"} << QString();
    QTest::newRow("no header") << QByteArray("x,y\r\n") << comma << false << true
                               << QStringList{"Field 1", "Field 2"} << QStringLiteral("x,y");
    // Without a header the first line sets the number of fields, here two. Later lines follow the
    // same rule as with a header: a surplus value is dropped, a missing one refuses the file.
    QTest::newRow("no header, first line fixes the count")
        << QByteArray("x,y\r\n1,2,3\r\n") << comma << false << true
        << QStringList{"Field 1", "Field 2"} << QStringLiteral("x,y|1,2");
    QTest::newRow("no header, fewer values later")
        << QByteArray("x,y\r\n1\r\n") << comma << false << false << QStringList() << QString();
    // A blank line could pass for an empty value in a table of one field, but it is refused here
    // too.
    QTest::newRow("blank line between records") << QByteArray("a\r\n1\r\n\r\n2\r\n") << comma
                                                << true << false << QStringList() << QString();
    // An editor's extra line end at the very end is allowed (and written back); only one.
    QTest::newRow("blank line after last record")
        << QByteArray("a\r\n1\r\n\r\n") << comma << true << true << QStringList{"a"}
        << QStringLiteral("1");
    QTest::newRow("blank line as lone CR at the end")
        << QByteArray("a\r\n1\r\r") << comma << true << true << QStringList{"a"}
        << QStringLiteral("1");
    QTest::newRow("two blank lines at the end")
        << QByteArray("a\r\n1\r\n\r\n\r\n") << comma << true << false << QStringList() << QString();
    // A file without any CR that the rules above refuse is read with LF line ends.
    QTest::newRow("LF only with header") << QByteArray("a,b\n1,2\n3,4\n") << comma << true << true
                                         << QStringList{"a", "b"} << QStringLiteral("1,2|3,4");
    QTest::newRow("LF only, blank line at the end")
        << QByteArray("a,b\n1,2\n\n") << comma << true << true << QStringList{"a", "b"}
        << QStringLiteral("1,2");
    // The second reading with LF ends keeps the same rules about blank lines and missing values as
    // the first.
    QTest::newRow("LF only, blank line between records")
        << QByteArray("a,b\n1,2\n\n3,4\n") << comma << true << false << QStringList() << QString();
    QTest::newRow("LF only, fewer values")
        << QByteArray("a,b\n1\n") << comma << true << false << QStringList() << QString();
    QTest::newRow("blank first line")
        << QByteArray("\r\na\r\n1\r\n") << comma << true << false << QStringList() << QString();
    QTest::newRow("blank first line without header")
        << QByteArray("\r\n1\r\n") << comma << false << false << QStringList() << QString();
    // A header without records is not a table. writeHeaderOnlyRefused() checks the matching rule
    // for saving.
    QTest::newRow("header only") << QByteArray("a,b\r\n") << comma << true << false << QStringList()
                                 << QString();
    QTest::newRow("header only without line end")
        << QByteArray("a,b") << comma << true << false << QStringList() << QString();
    QTest::newRow("empty file") << QByteArray() << comma << true << false << QStringList()
                                << QString();
    QTest::newRow("empty file without header")
        << QByteArray() << comma << false << false << QStringList() << QString();
    // recordsText() joins values with commas whatever the separator is, so "1,5,2" stands for the
    // two values "1,5" and "2".
    QTest::newRow("semicolon: commas are data")
        << QByteArray("a;b\r\n1,5;2\r\n") << QStringLiteral(";") << true << true
        << QStringList{"a", "b"} << QStringLiteral("1,5,2");
    // The separator is matched as a whole. The comma in "1,2" has no space after it and stays
    // data, which gives the values "1,2" and "3".
    QTest::newRow("two-character separator")
        << QByteArray("a, b\r\n1,2, 3\r\n") << QStringLiteral(", ") << true << true
        << QStringList{"a", "b"} << QStringLiteral("1,2,3");
    QTest::newRow("separator matched case-sensitively")
        << QByteArray("aSEPb\r\n1sep2SEP3\r\n") << QStringLiteral("SEP") << true << true
        << QStringList{"a", "b"} << QStringLiteral("1sep2,3");
    QTest::newRow("empty separator keeps the line whole")
        << QByteArray("a,b\r\n 1,2 \r\n") << QString() << true << true << QStringList{"a,b"}
        << QStringLiteral("1,2");
    // Quotes do not protect a comma. The record splits into "1 and 2" and 3, each with the quote
    // it touches, and the third value is surplus. The expected text looks like one quoted value
    // but is two cells joined by recordsText().
    QTest::newRow("double quotes stay")
        << QByteArray("\"a\",b\r\n\"1,2\",3\r\n") << comma << true << true
        << QStringList{"\"a\"", "b"} << QStringLiteral("\"1,2\"");
}

void TestCsvdbs::load() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, seperator);
    QFETCH(bool, headerLine);
    QFETCH(bool, loads);
    QFETCH(QStringList, fields);
    QFETCH(QString, records);

    CSVDBS table;
    // Separator and header setting go into the table before LoadFile() runs, since they decide how
    // the bytes are split. Every row overwrites the same table.csv.
    QCOMPARE(loadBytes(table, m_dir, bytes, seperator, headerLine), loads);
    if (!loads) {
        // A new table that failed to load is still the new table.
        QCOMPARE(table.RecordCount(), -1);
        QCOMPARE(table.CurrentRecord(), -1);
        QCOMPARE(table.GetFieldList(), QStringList());
        QCOMPARE(table.ChangesMade(), false);
        return;
    }
    QCOMPARE(table.GetFieldList(), fields);
    QCOMPARE(recordsText(table), records);
    // recordsText() sees only text forms, so the kind needs its own check: a value from a file is
    // text, whatever it looks like.
    QCOMPARE(table.GetField(fields.first(), 1).isText(), true);
}

void TestCsvdbs::loadedState() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QCOMPARE(table.RecordCount(), 3);
    // A successful load puts the cursor on the first record, so GetField() without a record number
    // can be used at once.
    QCOMPARE(table.CurrentRecord(), 1);
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(table.GetFieldList(), (QStringList{"select", "ext", "doc"}));
    QCOMPARE(table.GetField("select").toText(), QStringLiteral("True"));
    QVERIFY(table.GetField("select").isText()); // read from the file: text, not a boolean
}

void TestCsvdbs::loadRefusesWithoutFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("missing.csv");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("empty name") << QString();
}

void TestCsvdbs::loadRefusesWithoutFile() {
    QFETCH(QString, name);
    // mkpath() also succeeds when the folder exists already, so each row can repeat it in the
    // shared temporary folder.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    CSVDBS table;
    // filePath() would turn an empty name into the path of the temporary folder itself, and the
    // row would then test a folder instead of an empty name.
    table.setFileName(name.isEmpty() ? QString() : m_dir.filePath(name));
    QCOMPARE(table.LoadFile(), false);
    QCOMPARE(table.RecordCount(), -1);
    QCOMPARE(table.CurrentRecord(), -1);
    QCOMPARE(table.GetFieldList(), QStringList());
}

// The limit is 32767 fields, and one more refuses the file. Both sources of fields are tried:
// names from a header and names made up for a file without one.
void TestCsvdbs::fieldLimit_data() {
    QTest::addColumn<int>("fields");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<bool>("loads");
    QTest::newRow("32767 named fields") << 32767 << true << true;
    QTest::newRow("32768 named fields") << 32768 << true << false;
    QTest::newRow("32767 unnamed fields") << 32767 << false << true;
    QTest::newRow("32768 unnamed fields") << 32768 << false << false;
}

void TestCsvdbs::fieldLimit() {
    QFETCH(int, fields);
    QFETCH(bool, headerLine);
    QFETCH(bool, loads);
    QByteArrayList values;
    for (int i = 1; i <= fields; ++i)
        values.append(QByteArray::number(i));
    // The same line is used twice. With a header it serves as names and one record, without one as
    // two records, so a load can fail only on the number of fields.
    const QByteArray line = values.join(',') + "\r\n";
    CSVDBS table;
    QCOMPARE(loadBytes(table, m_dir, line + line, QStringLiteral(","), headerLine), loads);
    QCOMPARE(table.GetFieldList().size(), loads ? fields : 0);
}

// The rows fail at different points: on opening, on an empty file, after the header, between
// records and on the field count. Some of the second files have more fields than the two already
// loaded, so a partly replaced table would show.
void TestCsvdbs::failedSecondLoadKeepsObject_data() {
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("header only") << QByteArray("a,b,c,d,e\r\n") << true;
    QTest::newRow("blank line") << QByteArray("a\r\n1\r\n\r\n2\r\n") << true;
    // The short line comes after two good records, so a loader that filled the object while
    // reading would already have replaced its records.
    QTest::newRow("fewer values in third record")
        << QByteArray("a,b,c,d,e\r\n1,2,3,4,5\r\n1,2,3,4,5\r\n1,2\r\n") << true;
    // 32768 commas separate 32769 empty names, two more than the limit allows.
    QTest::newRow("too many fields") << QByteArray(32768, ',') + "\r\n1\r\n" << true;
}

// A failed load must change nothing in a table that already holds data. The test gives it a cursor
// other than 1, an unsaved change and an encoding of its own, lets the second load fail, and then
// checks each of them.
void TestCsvdbs::failedSecondLoadKeepsObject() {
    QFETCH(QByteArray, second);
    QFETCH(bool, exists);

    // The first load is CP932, so the encoding the table writes back is part of what must stay.
    CSVDBS table;
    const QByteArray first = cp932(QString::fromUtf8("名,種類\r\n①,zip\r\n髙,7z\r\n表,lzh\r\n"));
    QVERIFY(loadBytes(table, m_dir, first, QStringLiteral(","), true, QStringLiteral("first.csv")));
    QVERIFY(table.GotoRecord(3));
    QVERIFY(table.SetField(QStringLiteral("種類"), CellValue(QStringLiteral("cab")), 2));
    const QString before = recordsText(table);

    const QString secondPath = m_dir.filePath(QStringLiteral("second.csv"));
    // An earlier row may have left second.csv in the shared folder, and the row for a missing file
    // needs it gone.
    QFile::remove(secondPath);
    if (exists)
        QVERIFY(!putFile(m_dir, QStringLiteral("second.csv"), second).isEmpty());
    table.setFileName(secondPath);
    QCOMPARE(table.LoadFile(), false);

    QCOMPARE(table.RecordCount(), 3);
    QCOMPARE(table.CurrentRecord(), 3);
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(table.GetFieldList(),
             (QStringList{QString::fromUtf8("名"), QString::fromUtf8("種類")}));
    QCOMPARE(recordsText(table), before);
    // Every record can still be read at every field.
    for (int r = 1; r <= table.RecordCount(); ++r)
        QVERIFY(table.GetField(QStringLiteral("種類"), r).isText());

    const QString out = m_dir.filePath(QStringLiteral("out.csv"));
    // The file name is not part of what a failed load restores: it still points to second.csv, so
    // the table needs a new target before it is saved.
    table.setFileName(out);
    QVERIFY(table.WriteFile());
    // The bytes show that the unsaved "cab" survived and that the table still writes CP932.
    QCOMPARE(fileBytes(out), cp932(QString::fromUtf8("名,種類\r\n①,zip\r\n髙,cab\r\n表,lzh\r\n")));
}

// The first table leaves its cursor on record 3 with a change pending. Neither may survive the
// second load, whose table has just one record: a cursor still at 3 would point outside it.
void TestCsvdbs::secondLoadReplacesTable() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.BottomRecord());
    QVERIFY(table.SetField(QStringLiteral("ext"), CellValue(QStringLiteral("rar"))));
    QVERIFY(loadBytes(table, m_dir, "x;y\r\n1;2\r\n", QStringLiteral(";"), true,
                      QStringLiteral("other.csv")));
    QCOMPARE(table.GetFieldList(), (QStringList{"x", "y"}));
    QCOMPARE(table.RecordCount(), 1);
    QCOMPARE(table.CurrentRecord(), 1);
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(recordsText(table), QStringLiteral("1,2"));
    // "ext" belongs to the replaced table. GetField() answers an unknown name with the boolean
    // false, not with an empty cell.
    QCOMPARE(table.GetField(QStringLiteral("ext"), 1), CellValue(false));
}

void TestCsvdbs::write_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("seperator");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<QByteArray>("written");

    // The lines end at a lone CR, so they are "a,b", "1,2\n" and "3,4". The LF belongs to the
    // value "2\n" and is written as data, ahead of the line's own CR LF.
    QTest::newRow("CR LF written for every line")
        << QByteArray("a,b\r1,2\n\r3,4") << QStringLiteral(",") << true
        << QByteArray("a,b\r\n1,2\n\r\n3,4\r\n");
    // Trimming happens on loading, so the outer spaces are gone from the saved file, while quotes
    // are ordinary characters and stay.
    QTest::newRow("trimmed values, kept quotes")
        << QByteArray(" a , \"b\" \r\n 1 , \"2\" \r\n") << QStringLiteral(",") << true
        << QByteArray("a,\"b\"\r\n1,\"2\"\r\n");
    QTest::newRow("without header line") << QByteArray("x,y\r\n1,2\r\n") << QStringLiteral(",")
                                         << false << QByteArray("x,y\r\n1,2\r\n");
    QTest::newRow("two-character separator")
        << QByteArray("a, b\r\n1,2, 3\r\n") << QStringLiteral(", ") << true
        << QByteArray("a, b\r\n1,2, 3\r\n");
    QTest::newRow("surplus values kept") << QByteArray("a,b\r\n1,2,3\r\n") << QStringLiteral(",")
                                         << true << QByteArray("a,b\r\n1,2,3\r\n");
    // The table remembers that it was read with LF ends and writes them again. The last line gets
    // the end it lacked.
    QTest::newRow("LF only") << QByteArray("a,b\n1,2") << QStringLiteral(",") << true
                             << QByteArray("a,b\n1,2\n");
    // The extra blank line is remembered as well, but its lone CR comes back as CR LF like the
    // other line ends.
    QTest::newRow("blank line at the end kept")
        << QByteArray("a,b\r\n1,2\r\r") << QStringLiteral(",") << true
        << QByteArray("a,b\r\n1,2\r\n\r\n");
}

void TestCsvdbs::write() {
    QFETCH(QByteArray, input);
    QFETCH(QString, seperator);
    QFETCH(bool, headerLine);
    QFETCH(QByteArray, written);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, input, seperator, headerLine));
    const QString out = m_dir.filePath(QStringLiteral("out.csv"));
    // Saving under another name shows that line ends, surplus values and the blank last line
    // travel with the table and are not looked up in the target file.
    table.setFileName(out);
    QVERIFY(table.WriteFile());
    QCOMPARE(fileBytes(out), written);
}

// Mixes kinds and ways of addressing: record 2 through the cursor, records 1 and 3 by number. The
// cursor must still be on 2 afterwards, as neither SetField() nor WriteFile() moves it.
void TestCsvdbs::writeKeepsTableAndClearsChanges() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.GotoRecord(2));
    QVERIFY(table.SetField(QStringLiteral("select"), CellValue(true)));
    QVERIFY(table.SetField(QStringLiteral("ext"), CellValue(1.5), 1));
    QVERIFY(table.SetField(QStringLiteral("doc"), CellValue(3), 3));
    QCOMPARE(table.ChangesMade(), true);
    QVERIFY(table.WriteFile());
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(table.CurrentRecord(), 2);
    QCOMPARE(table.RecordCount(), 3);
    // Writing turns cells into text only in the file; in memory the boolean stays a boolean until
    // the table is loaded again.
    QVERIFY(table.GetField(QStringLiteral("select"), 2).isBool());
    QCOMPARE(fileBytes(table.FileName()), QByteArray("select,ext,doc\r\n"
                                                     "True,1.5,first\r\n"
                                                     "True,abc,second\r\n"
                                                     "True,7z,3\r\n"));
}

void TestCsvdbs::writeHeaderOnlyRefused() {
    // A file of the header line only cannot be loaded, so it is never written.
    CSVDBS table;
    QVERIFY(table.DefineFields({"a", "b"}, 1));
    const QString out = m_dir.filePath(QStringLiteral("header.csv"));
    table.setFileName(out);
    QCOMPARE(table.WriteFile(), false);
    QVERIFY(!QFileInfo::exists(out));
    QVERIFY(!table.errorString().isEmpty());

    // Without a header line there would be nothing at all to write, and that save is refused too.
    table.setHeaderLine(false);
    QCOMPARE(table.WriteFile(), false);
    QVERIFY(!QFileInfo::exists(out));

    CSVDBS fresh;
    // This creates the very file whose absence was checked above, so it has to come after those
    // checks.
    fresh.setFileName(putFile(m_dir, QStringLiteral("header.csv"), "A,B\r\n"));
    QCOMPARE(fresh.LoadFile(), false);
    QCOMPARE(fresh.RecordCount(), -1);
}

void TestCsvdbs::writeEmptySeparatorRefused() {
    CSVDBS table;
    QVERIFY(table.DefineFields({"a", "b"}, 1));
    QVERIFY(table.NewRecord());
    QVERIFY(table.SetField(QStringLiteral("a"), CellValue(QStringLiteral("x"))));
    QVERIFY(table.SetField(QStringLiteral("b"), CellValue(QStringLiteral("y"))));
    // The separator is emptied only after the cells are set; SetField() has no objection to it,
    // and the save is where the table is refused.
    table.setSeperator(QString());
    table.setFileName(m_dir.filePath(QStringLiteral("joined.csv")));
    // "AB" and "xy" would read back as one field: not the table held.
    QCOMPARE(table.WriteFile(), false);
    QVERIFY(!QFileInfo::exists(table.FileName()));
}

void TestCsvdbs::valueHoldingSeparatorIsNotSaved() {
    // Written, "p,q" would come back as two values and shift the rest of its line.
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.SetField(QStringLiteral("select"), CellValue(QStringLiteral("p,q")), 1));
    QCOMPARE(table.WriteFile(), false);
    // A refused save leaves the change pending and the old file byte for byte as it was, so the
    // table can still be corrected and saved.
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(fileBytes(table.FileName()), threeRecords);
    QVERIFY2(table.errorString().contains(QLatin1Char('2')), qPrintable(table.errorString()));
}

void TestCsvdbs::spacesAroundStoredValueAreTrimmedOnReload() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    // SetField() keeps outer spaces, and they reach the file. They are lost only when the file is
    // read again, so a cell can differ before and after a save and a load.
    QVERIFY(table.SetField(QStringLiteral("doc"), CellValue(QStringLiteral("  spaced  ")), 2));
    QVERIFY(table.WriteFile());
    QVERIFY(fileBytes(table.FileName()).contains("False,abc,  spaced  \r\n"));
    QVERIFY(table.LoadFile());
    QCOMPARE(table.GetField(QStringLiteral("doc"), 2).toText(), QStringLiteral("spaced"));
}

void TestCsvdbs::failedWriteKeepsOldFile() {
    // Root ignores permissions, but not a file size limit: the new content cannot be written
    // whole, so the old file must stay as it was and no temporary file may be left behind.
    CSVDBS table;
    // A folder of its own, so that the listing below shows only what this test's save leaves
    // behind.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("keep")));
    QVERIFY(loadBytes(table, m_dir, threeRecords, QStringLiteral(","), true,
                      QStringLiteral("keep/table.csv")));
    QVERIFY(table.SetField(QStringLiteral("doc"), CellValue(QString(4096, QLatin1Char('x'))), 1));

    struct rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error instead, which is the case to be tested.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit goes down. A process without privileges may raise it again as far as the
    // hard limit, which stays as it was.
    small.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // No check may stand between setting and restoring the limit: a failing one would return early
    // and leave the rest of the run with 1024 bytes per file. The result is kept and compared
    // afterwards.
    const bool written = table.WriteFile();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(written, false);
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(fileBytes(table.FileName()), threeRecords);
    // QDir::Hidden makes the listing include a temporary file whose name starts with a dot.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("keep"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("table.csv")});
    QCOMPARE(table.GetField(QStringLiteral("doc"), 1).toText().size(), 4096);

    // Once the limit is gone the same table is written.
    QVERIFY(table.WriteFile());
    QCOMPARE(table.ChangesMade(), false);
}

void TestCsvdbs::writeThroughSymlinkKeepsLink() {
    // The temporary file replaces the link's target, not the link.
    const QString target = putFile(m_dir, QStringLiteral("target.csv"), threeRecords);
    const QString link = m_dir.filePath(QStringLiteral("link.csv"));
    QVERIFY(QFile::link(target, link));
    CSVDBS table;
    table.setFileName(link);
    QVERIFY(table.LoadFile());
    QVERIFY(table.SetField(QStringLiteral("ext"), CellValue("tar"), 1));
    // Loading and saving both go through the link's path. The new content is then read from the
    // target's own path, which shows that the link was followed and not replaced by a file.
    QVERIFY(table.WriteFile());
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(fileBytes(target).contains("True,tar,first\r\n"));
}

void TestCsvdbs::failedWriteWithoutFolder_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("parent is a regular file") << QStringLiteral("plain.txt/table.csv");
    QTest::newRow("missing folder") << QStringLiteral("missing/table.csv");
    QTest::newRow("target is a folder") << QStringLiteral("folder");
    QTest::newRow("empty name") << QString();
}

// The target cannot be written in any row: its folder is missing or is a file, the target is
// itself a folder, or there is no name. The change must stay pending in memory, and the file and
// folder in the way must stay what they are.
void TestCsvdbs::failedWriteWithoutFolder() {
    QFETCH(QString, target);
    QVERIFY(!putFile(m_dir, QStringLiteral("plain.txt"), "plain").isEmpty());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.SetField(QStringLiteral("ext"), CellValue(QStringLiteral("tar"))));
    table.setFileName(target.isEmpty() ? QString() : m_dir.filePath(target));
    QCOMPARE(table.WriteFile(), false);
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(table.GetField(QStringLiteral("ext")).toText(), QStringLiteral("tar"));
    QCOMPARE(fileBytes(m_dir.filePath(QStringLiteral("plain.txt"))), QByteArray("plain"));
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("folder"))).isDir());
}

void TestCsvdbs::bomSkippedAndKept() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, QByteArray("\xEF\xBB\xBF") + "name,ext\r\n1,zip\r\n"));
    QCOMPARE(table.GetFieldList(), (QStringList{"name", "ext"}));
    // If the byte order mark were left in the text, it would be part of the first field's name and
    // this lookup would find nothing.
    QCOMPARE(table.GetField(QStringLiteral("NAME")).toText(), QStringLiteral("1"));
    QVERIFY(table.SetField(QStringLiteral("ext"), CellValue("7z")));
    QVERIFY(table.WriteFile());
    QCOMPARE(fileBytes(table.FileName()), QByteArray("\xEF\xBB\xBF") + "name,ext\r\n1,7z\r\n");
}

// Half-width katakana take one byte in CP932 and the other Japanese characters two, so the text
// also mixes lengths. It is saved once unchanged, which must give the same bytes, and once with a
// new value that CP932 can still hold.
void TestCsvdbs::cp932RoundTrip() {
    // Includes NEC (①) and IBM (髙) extensions and characters whose second byte is 0x5C (表, ソ).
    const QString text = QString::fromUtf8("名前,種類,説明\r\n①,髙,表ソ\r\nｱｲｳ,～－,普通\r\n");
    const QByteArray bytes = cp932(text);
    // Checks the test's own encoder first. If it used other codes for these two characters, the
    // comparison below would prove less than it seems to.
    QVERIFY(bytes.contains("\x87\x40")); // ① in CP932
    QVERIFY(bytes.contains("\xFB\xFC")); // 髙 in CP932
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, bytes));
    QCOMPARE(table.GetFieldList(),
             (QStringList{QString::fromUtf8("名前"), QString::fromUtf8("種類"),
                          QString::fromUtf8("説明")}));
    QCOMPARE(recordsText(table), QString::fromUtf8("①,髙,表ソ|ｱｲｳ,～－,普通"));

    QVERIFY(table.WriteFile());
    QCOMPARE(fileBytes(table.FileName()), bytes);

    QVERIFY(table.SetField(QString::fromUtf8("説明"), CellValue(QString::fromUtf8("新しい②")), 2));
    QVERIFY(table.WriteFile());
    QCOMPARE(fileBytes(table.FileName()),
             cp932(QString::fromUtf8("名前,種類,説明\r\n①,髙,表ソ\r\nｱｲｳ,～－,新しい②\r\n")));
}

void TestCsvdbs::cp932ValueOutsideFallsBackToUtf8() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, cp932(QString::fromUtf8("名前\r\n①\r\n"))));
    // é and the emoji have no CP932 form: the table is written as UTF-8 rather than losing them.
    const QString value = QString::fromUtf8("café 😀");
    QVERIFY(table.SetField(QString::fromUtf8("名前"), CellValue(value)));
    QVERIFY(table.WriteFile());
    // The switch covers the whole file: the header, which CP932 could hold, is UTF-8 now too, and
    // no byte order mark is put in front.
    QCOMPARE(fileBytes(table.FileName()), QString::fromUtf8("名前\r\ncafé 😀\r\n").toUtf8());
    // A fresh table knows nothing of the earlier encoding, so it has to recognize UTF-8 from the
    // bytes alone.
    CSVDBS reread;
    reread.setFileName(table.FileName());
    QVERIFY(reread.LoadFile());
    QCOMPARE(reread.GetField(QString::fromUtf8("名前")).toText(), value);
}

// Both characters have a CP932 form, yet a table that was not loaded from a file has no encoding
// to keep and is written as UTF-8 without a byte order mark.
void TestCsvdbs::newFileIsUtf8() {
    CSVDBS table;
    QVERIFY(table.DefineFields({QString::fromUtf8("名前")}, 1));
    QVERIFY(table.NewRecord());
    QVERIFY(table.SetField(QString::fromUtf8("名前"), CellValue(QString::fromUtf8("①髙"))));
    table.setFileName(m_dir.filePath(QStringLiteral("new.csv")));
    QVERIFY(table.WriteFile());
    QCOMPARE(fileBytes(table.FileName()), QString::fromUtf8("名前\r\n①髙\r\n").toUtf8());
}

void TestCsvdbs::loadAndWriteYield() {
    // With an interval of zero the hook runs at each yield, so the calls can be counted exactly.
    // The default interval would skip most of them.
    SetYieldHook([this] { ++m_yields; }, std::chrono::milliseconds(0));
    CSVDBS table;
    // Four lines: the header and three records.
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QCOMPARE(m_yields, 4);
    m_yields = 0;
    QVERIFY(table.WriteFile());
    // Saving the same table gives one call fewer than loading it.
    QCOMPARE(m_yields, 3);
}

// ---- Cursor, field access, search, keys ----

void TestCsvdbs::movesOnNewTable() {
    CSVDBS table;
    QCOMPARE(table.FirstRecord(), false);
    // A false answer does not mean the cursor stayed where it was: FirstRecord() puts it on 1 even
    // though there is no such record. cursorOutsideRecordsReadsFalse() uses this to get a cursor
    // outside the table.
    QCOMPARE(table.CurrentRecord(), 1);
    QCOMPARE(table.BottomRecord(), false);
    // BottomRecord() takes the cursor back to -1, the value RecordCount() has here.
    QCOMPARE(table.CurrentRecord(), -1);
    QCOMPARE(table.NextRecord(), false);
    QCOMPARE(table.CurrentRecord(), -1);
    QCOMPARE(table.LastRecord(), false);
    QCOMPARE(table.CurrentRecord(), -1);
    QCOMPARE(table.GotoRecord(1), false);
    QCOMPARE(table.CurrentRecord(), -1);
}

// The argument counts only for "goto"; the other moves carry 0 as a filler.
void TestCsvdbs::cursorMoves_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("argument");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("cursor");

    QTest::newRow("first from 3") << 3 << "first" << 0 << true << 1;
    QTest::newRow("bottom from 1") << 1 << "bottom" << 0 << true << 3;
    QTest::newRow("next from 1") << 1 << "next" << 0 << true << 2;
    // NextRecord() still answers true on the last record and stays there. A loop that ran until it
    // answered false would not end, so the end has to be found by comparing CurrentRecord() with
    // RecordCount().
    QTest::newRow("next from 3 stays") << 3 << "next" << 0 << true << 3;
    // LastRecord() goes one record back, from 3 to 2. The move to the end of the table is
    // BottomRecord().
    QTest::newRow("last from 3") << 3 << "last" << 0 << true << 2;
    QTest::newRow("last from 1 stays") << 1 << "last" << 0 << true << 1;
    QTest::newRow("goto 3") << 1 << "goto" << 3 << true << 3;
    QTest::newRow("goto 1") << 2 << "goto" << 1 << true << 1;
    // A refused GotoRecord() leaves the cursor alone, unlike FirstRecord() on a new table.
    QTest::newRow("goto 0") << 2 << "goto" << 0 << false << 2;
    QTest::newRow("goto 4") << 2 << "goto" << 4 << false << 2;
    QTest::newRow("goto -1") << 2 << "goto" << -1 << false << 2;
}

void TestCsvdbs::cursorMoves() {
    QFETCH(int, start);
    QFETCH(QString, move);
    QFETCH(int, argument);
    QFETCH(bool, result);
    QFETCH(int, cursor);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.GotoRecord(start));
    bool answer = false;
    // Translates the row's word into a call. A word not listed falls through to GotoRecord(), so a
    // misspelt move would be tested as "goto".
    if (move == "first")
        answer = table.FirstRecord();
    else if (move == "bottom")
        answer = table.BottomRecord();
    else if (move == "next")
        answer = table.NextRecord();
    else if (move == "last")
        answer = table.LastRecord();
    else
        answer = table.GotoRecord(argument);
    QCOMPARE(answer, result);
    QCOMPARE(table.CurrentRecord(), cursor);
}

void TestCsvdbs::getField_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("record");
    QTest::addColumn<CellValue>("expected");

    // What GetField() returns when the field or record does not exist. A boolean false stored in a
    // cell looks the same, so the value alone does not tell the two apart.
    const CellValue refused(false);
    QTest::newRow("exact name, cursor") << QStringLiteral("ext") << -1 << CellValue("abc");
    QTest::newRow("upper case") << QStringLiteral("SELECT") << -1 << CellValue("False");
    QTest::newRow("spaces around") << QStringLiteral("  select ") << 3 << CellValue("True");
    QTest::newRow("record 1") << QStringLiteral("doc") << 1 << CellValue("first");
    QTest::newRow("no such field") << QStringLiteral("nope") << -1 << refused;
    // The escape makes this a tab followed by "ext". Names are trimmed of spaces only, so it
    // matches no field.
    QTest::newRow("tab is part of the name") << QStringLiteral("\text") << -1 << refused;
    QTest::newRow("record 0") << QStringLiteral("ext") << 0 << refused;
    // Only -1 stands for the cursor; other numbers below 1 are refused.
    QTest::newRow("record -2") << QStringLiteral("ext") << -2 << refused;
    QTest::newRow("record 4 of 3") << QStringLiteral("ext") << 4 << refused;
}

void TestCsvdbs::getField() {
    QFETCH(QString, name);
    QFETCH(int, record);
    QFETCH(CellValue, expected);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.GotoRecord(2));
    const CellValue value = table.GetField(name, record);
    // The text alone would not do: the stored text "False" and the refusal value false both read
    // "False".
    QCOMPARE(value.kind(), expected.kind());
    QCOMPARE(value.toText(), expected.toText());
    QCOMPARE(table.CurrentRecord(), 2);
}

// Names match as upper-cased text, also where upper case is not letter for letter.
void TestCsvdbs::fieldNamesBeyondAscii_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<CellValue>("expected");
    QTest::newRow("ß as SS") << QStringLiteral("STRASSE") << CellValue("street");
    QTest::newRow("ß as written") << QStringLiteral(" straße") << CellValue("street");
    // The header's "ıd" and the wanted "id" both become "ID" in upper case. Compared in lower case
    // they would differ.
    QTest::newRow("dotless ı as I") << QStringLiteral("id") << CellValue("7");
    QTest::newRow("é as É") << QStringLiteral("CAFÉ") << CellValue("coffee");
    QTest::newRow("e is not é") << QStringLiteral("cafe") << CellValue(false);
}

void TestCsvdbs::fieldNamesBeyondAscii() {
    QFETCH(QString, name);
    QFETCH(CellValue, expected);
    CSVDBS table;
    QVERIFY(
        loadBytes(table, m_dir, QStringLiteral("straße,ıd,café\r\nstreet,7,coffee\r\n").toUtf8()));
    const CellValue value = table.GetField(name, 1);
    QCOMPARE(value.kind(), expected.kind());
    QCOMPARE(value.toText(), expected.toText());
}

void TestCsvdbs::newTableRefusesNames() {
    CSVDBS table;
    QCOMPARE(table.GetField(QStringLiteral("x")), CellValue(false));
    QCOMPARE(table.GetField(QString()), CellValue(false));
    QCOMPARE(table.SetField(QStringLiteral("x"), CellValue("v")), false);
    // The name needs two characters to be looked up at all; find_data() shows that a shorter one
    // searches the key field instead.
    QCOMPARE(table.Find(CellValue("v"), QStringLiteral("xx")), -1);
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(table.GetFieldList(), QStringList());
}

void TestCsvdbs::cursorOutsideRecordsReadsFalse() {
    CSVDBS table;
    QVERIFY(table.DefineFields({"a"}, 1));
    // The table has a field but no record, and this call leaves the cursor on 1. The name "a" is
    // known, so the refusals below come from the record and not from the field.
    QCOMPARE(table.FirstRecord(), false);
    QCOMPARE(table.GetField(QStringLiteral("a")), CellValue(false));
    QCOMPARE(table.SetField(QStringLiteral("a"), CellValue("v")), false);
}

void TestCsvdbs::firstOfRepeatedNamesWins() {
    CSVDBS table;
    // After trimming and upper-casing both names are "EXT". The second column still loads and is
    // counted, but no name reaches it.
    QVERIFY(loadBytes(table, m_dir, "ext, EXT \r\nfirst,second\r\n"));
    QCOMPARE(table.GetField(QStringLiteral("ext")).toText(), QStringLiteral("first"));
    QCOMPARE(table.GetField(QStringLiteral("EXT")).toText(), QStringLiteral("first"));
}

void TestCsvdbs::emptyNameUsesKeyField() {
    CSVDBS table;
    // The third header is a single space, which trimming turns into an empty name. It must lose to
    // the key field while one is set and be found once the key field is empty.
    QVERIFY(loadBytes(table, m_dir, "select,ext, \r\nTrue,zip,blank\r\n"));
    table.setKeyField(QStringLiteral("ext"));
    QCOMPARE(table.GetField(QString()).toText(), QStringLiteral("zip"));
    QCOMPARE(table.GetField(QStringLiteral("   ")).toText(), QStringLiteral("zip"));
    // KeyField empty: the first field whose name is empty.
    table.setKeyField(QString());
    QCOMPARE(table.GetField(QString()).toText(), QStringLiteral("blank"));

    CSVDBS named;
    QVERIFY(loadBytes(named, m_dir, threeRecords));
    // With neither a key field nor an empty field name, the empty name matches nothing.
    QCOMPARE(named.GetField(QString()), CellValue(false));
}

void TestCsvdbs::setField_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<int>("record");
    QTest::addColumn<bool>("result");
    QTest::addColumn<CellValue>("stored"); // what record 2's "ext" holds afterwards

    // The content of record 2's "ext" before the call; rows that are refused expect to find it
    // again.
    const CellValue old("abc");
    QTest::newRow("text") << "ext" << CellValue("rar") << 2 << true << CellValue("rar");
    QTest::newRow("through the cursor")
        << "EXT " << CellValue("lzh") << -1 << true << CellValue("lzh");
    QTest::newRow("boolean stays boolean")
        << "ext" << CellValue(true) << 2 << true << CellValue(true);
    QTest::newRow("number") << "ext" << CellValue(2.5) << 2 << true << CellValue(2.5);
    // Only a text of length zero counts as empty. A space is accepted, though trimming would make
    // it an empty value at the next load.
    QTest::newRow("one space is stored") << "ext" << CellValue(" ") << 2 << true << CellValue(" ");
    // Without generated keys SetField() takes neither an empty text nor an empty cell, so it
    // cannot clear a value.
    QTest::newRow("empty text refused") << "ext" << CellValue("") << 2 << false << old;
    QTest::newRow("empty cell refused") << "ext" << CellValue() << 2 << false << old;
    QTest::newRow("no such field") << "nope" << CellValue("x") << 2 << false << old;
    QTest::newRow("record 0") << "ext" << CellValue("x") << 0 << false << old;
    QTest::newRow("record 4 of 3") << "ext" << CellValue("x") << 4 << false << old;
    QTest::newRow("record -3") << "ext" << CellValue("x") << -3 << false << old;
}

void TestCsvdbs::setField() {
    QFETCH(QString, name);
    QFETCH(CellValue, value);
    QFETCH(int, record);
    QFETCH(bool, result);
    QFETCH(CellValue, stored);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.GotoRecord(2));
    QCOMPARE(table.SetField(name, value, record), result);
    // The change flag must follow the answer: a refused call does not mark the table as changed.
    QCOMPARE(table.ChangesMade(), result);
    // Reads record 2's "ext" in every row, also when the call named another field or record, so a
    // refused call that hit the wrong cell would show up.
    QCOMPARE(table.GetField(QStringLiteral("ext"), 2), stored);
    QCOMPARE(table.CurrentRecord(), 2);
    QCOMPARE(fileBytes(table.FileName()), threeRecords); // never writes the file
}

void TestCsvdbs::setFieldAutoKeyIntoAnyField() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    table.setAutoGenerateKey(true);
    table.setKeyField(QStringLiteral("ext"));
    // An empty value asks for a generated key, and the key goes into the field named in the call.
    // Here that is "select", although the key field is "ext".
    QVERIFY(table.SetField(QStringLiteral("select"), CellValue(""), 2));
    const QString key = table.GetField(QStringLiteral("select"), 2).toText();
    QVERIFY2(isKey(key), qPrintable(key));
    QCOMPARE(table.ChangesMade(), true);
    // An empty name means the key field.
    QVERIFY(table.SetField());
    // Called without arguments, SetField() uses the key field "ext", an empty value and the
    // cursor's record, 1, so a key is generated there.
    QVERIFY(isKey(table.GetField(QStringLiteral("ext"), 1).toText()));
}

// The key field names no field of the table, so no key is made. The empty text itself is stored
// and counts as a change, though the same call is refused when keys are not generated.
void TestCsvdbs::setFieldAutoKeyWithoutKeyField() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    table.setAutoGenerateKey(true);
    table.setKeyField(QStringLiteral("nothing"));
    QVERIFY(table.SetField(QStringLiteral("doc"), CellValue(""), 1));
    QCOMPARE(table.GetField(QStringLiteral("doc"), 1), CellValue(""));
    QCOMPARE(table.ChangesMade(), true);
}

void TestCsvdbs::setBooleanThenWrite() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QVERIFY(table.SetField(QStringLiteral("select"), CellValue(true), 2));
    QVERIFY(table.SetField(QStringLiteral("select"), CellValue(false), 1));
    QVERIFY(table.WriteFile());
    const QList<QByteArray> lines = fileBytes(table.FileName()).split('\n');
    QCOMPARE(lines.at(1), QByteArray("False,zip,first\r"));
    QCOMPARE(lines.at(2), QByteArray("True,abc,second\r"));
}

void TestCsvdbs::find_data() {
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("found");

    // Find() trims the value and ignores case, while a stored cell is compared by its text form;
    // so "abc " finds "abc", and a boolean true finds the text "True".
    QTest::newRow("trimmed and case-insensitive") << "" << CellValue("abc ") << "ext" << 2;
    QTest::newRow("name with spaces, upper case") << "" << CellValue("7Z") << " EXT " << 3;
    QTest::newRow("boolean value against text") << "" << CellValue(true) << "select" << 1;
    // Records 1 and 3 both hold "True". The cursor is on 2 when the search starts, so the answer 1
    // also shows that it begins at the top and not at the cursor.
    QTest::newRow("first match wins") << "" << CellValue("true") << "select" << 1;
    QTest::newRow("no match") << "" << CellValue("cab") << "ext" << -1;
    QTest::newRow("no such field") << "" << CellValue("zip") << "nothing" << -1;
    QTest::newRow("empty name searches key field") << "doc" << CellValue("THIRD") << "" << 3;
    // A name of fewer than two characters is not looked up; the key field is searched instead. The
    // "e" here stands for "doc".
    QTest::newRow("one character searches key field") << "doc" << CellValue("second") << "e" << 2;
    QTest::newRow("one character, key field empty") << "" << CellValue("zip") << "e" << -1;
    QTest::newRow("empty name, key field empty") << "" << CellValue("zip") << "" << -1;
    // With two characters the name counts. No field is called "ex", and the search does not fall
    // back to the key field, where it would have found record 2.
    QTest::newRow("two characters are looked up") << "doc" << CellValue("second") << "ex" << -1;
}

void TestCsvdbs::find() {
    QFETCH(QString, keyField);
    QFETCH(CellValue, value);
    QFETCH(QString, name);
    QFETCH(int, found);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    table.setKeyField(keyField);
    QVERIFY(table.GotoRecord(2));
    QCOMPARE(table.Find(value, name), found);
    // A hit moves the cursor to the record found; a miss leaves it on 2.
    QCOMPARE(table.CurrentRecord(), found == -1 ? 2 : found);
}

void TestCsvdbs::getFieldListIsCopy() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    QStringList names = table.GetFieldList();
    names[0] = QStringLiteral("changed");
    names.append(QStringLiteral("more"));
    QCOMPARE(table.GetFieldList(), (QStringList{"select", "ext", "doc"}));
}

void TestCsvdbs::generatedKeysAreUniqueAndWellFormed() {
    CSVDBS table;
    QVERIFY(table.DefineFields({"key", "other"}, 1));
    table.setKeyField(QStringLiteral("key"));
    table.setAutoGenerateKey(true);
    QSet<QString> keys;
    bool digits = false;
    bool letters = false;
    for (int i = 0; i < 300; ++i) {
        QVERIFY(table.NewRecord());
        // Reading without a record number gives the new record's key, so NewRecord() also moves
        // the cursor to the record it adds. The key field is filled at once, and the other field
        // stays an empty cell.
        const QString key = table.GetField(QStringLiteral("key")).toText();
        QVERIFY2(isKey(key), qPrintable(key));
        QCOMPARE(table.GetField(QStringLiteral("other")), CellValue());
        keys.insert(key);
        for (const QChar c : key) {
            digits = digits || c.isDigit();
            letters = letters || c.isLetter();
        }
    }
    // The set drops duplicates, so its size reaches 300 only when all keys differ.
    QCOMPARE(keys.size(), 300);
    // Holds for the keys taken together; a single key may well consist of letters alone.
    QVERIFY(digits && letters);
}

void TestCsvdbs::fieldIndexYieldsPerName() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, threeRecords));
    // Set after the load, so that the load's own yields are not counted.
    SetYieldHook([this] { ++m_yields; }, std::chrono::milliseconds(0));
    table.GetField(QStringLiteral("doc"));
    // Looking up a name yields once per field name compared. "doc" is the third name, which gives
    // 3; an unknown name is compared with all three and gives 3 as well.
    QCOMPARE(m_yields, 3);
    m_yields = 0;
    table.GetField(QStringLiteral("nothing"));
    QCOMPARE(m_yields, 3);
    m_yields = 0;
    // Find: one yield for the name, then one per record compared up to the match.
    QCOMPARE(table.Find(CellValue("abc"), QStringLiteral("select")), -1);
    // "select" is the first name, and without a match all three records are compared: 1 + 3 = 4.
    QCOMPARE(m_yields, 1 + 3);
    m_yields = 0;
    QCOMPARE(table.Find(CellValue("abc"), QStringLiteral("ext")), 2);
    // "ext" is the second name and "abc" is in record 2, where the search stops: 2 + 2 = 4.
    QCOMPARE(m_yields, 2 + 2);
}

void TestCsvdbs::yieldHookFromThreads() {
    // The hook may be swapped while a worker yields: no call may be lost to a torn hook.
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    // The hook runs on this worker's thread, so it counts in an atomic and not in m_yields. No
    // check may return between here and join(), because destroying a thread that was not joined
    // ends the program.
    std::thread worker([&] {
        while (!stop.load())
            Yield();
    });
    for (int i = 0; i < 2000; ++i) {
        SetYieldHook([&calls] { calls.fetch_add(1); });
        SetYieldHook(nullptr);
    }
    // Leaves a hook in place until the worker has called it at least once. The short swaps above
    // may all have gone by between two calls.
    SetYieldHook([&calls] { calls.fetch_add(1); });
    while (calls.load() == 0)
        std::this_thread::yield();
    stop.store(true);
    // Must come before the count is read, so that no late call from the worker can change it.
    worker.join();
    // The hook refers to the local counter and has to be gone before the function returns. The
    // last Yield() shows that nothing is called any more.
    SetYieldHook(nullptr);
    const int after = calls.load();
    Yield();
    QCOMPARE(calls.load(), after);
}

void TestCsvdbs::yieldHookRunsOncePerInterval() {
    // Loops yield after every step; the hook runs only when its interval has passed since it last
    // ran on this thread, so that yielding costs next to nothing.
    std::this_thread::sleep_for(3 * DefaultYieldInterval);
    // Uses the default interval. The sleep before it makes sure that an interval has passed since
    // an earlier test's hook last ran on this thread, so the first yield is due to call this one.
    SetYieldHook([this] { ++m_yields; });
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100000; ++i)
        Yield();
    const auto spent = std::chrono::steady_clock::now() - start;
    QVERIFY(m_yields >= 1);
    // The bound grows with the time the loop really took, so a slow machine does not fail the
    // test. After 2.5 intervals, for example, the division gives 2 and up to 4 calls are allowed.
    QVERIFY2(m_yields <= 2 + spent / DefaultYieldInterval, qPrintable(QString::number(m_yields)));
    const int before = m_yields;
    std::this_thread::sleep_for(3 * DefaultYieldInterval);
    Yield();
    // Three intervals have passed, but a single Yield() runs the hook just once: missed intervals
    // are not made up for.
    QCOMPARE(m_yields, before + 1);
}

// Starts the tests under QCoreApplication, so no display is needed. The moc file is included after
// the class because Q_OBJECT is used in a source file and its generated code needs the definition
// above.
QTEST_GUILESS_MAIN(TestCsvdbs)
#include "tst_csvdbs.moc"
