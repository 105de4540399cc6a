// SPDX-License-Identifier: GPL-3.0-or-later
// The table store's record and field editing, sorting and file prompts.

#include "scripted_prompts.h"
#include "table/csvdbs.h"
#include "table/yield.h"
#include "table_test_support.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using Shown = ScriptedPrompts::Shown;
// QTest keeps data columns by metatype, so both list types are declared here for the addColumn and
// QFETCH calls that carry them.
Q_DECLARE_METATYPE(QList<CellValue>)
Q_DECLARE_METATYPE(QList<Prompts::Answer>)

namespace {

// The ids stand in file order, so an id list shows at once which records moved. The ext values are
// unsorted: ascending they give 7z, cab, lzh, rar, zip, that is r2 r4 r3 r5 r1. The doc values are
// ascending already.
const QByteArray fiveRecords = "id,ext,doc,move\r\n"
                               "r1,zip,a,True\r\n"
                               "r2,7z,b,False\r\n"
                               "r3,lzh,c,True\r\n"
                               "r4,cab,d,False\r\n"
                               "r5,rar,e,True\r\n";

// Accepts exactly twelve characters, each a digit or an upper-case Latin letter; the anchors
// refuse a longer text that merely contains such a run. The static pattern is built once.
bool isKey(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Z]{12}$"));
    return pattern.match(text).hasMatch();
}

// The ids of the records in their order, "r1 r2 ...".
QString idOrder(const CSVDBS& table) {
    // Records are numbered from 1. A count of 0, or the -1 of a table that never had a record,
    // skips the loop and gives an empty text. Reading by explicit number leaves the cursor alone,
    // which deleteRecord() relies on when it checks CurrentRecord() afterwards.
    QStringList ids;
    for (int r = 1; r <= table.RecordCount(); ++r)
        ids.append(table.GetField(QStringLiteral("id"), r).toText());
    return ids.join(QLatin1Char(' '));
}

// A table of the fields id and v whose record n holds "r<n>" and values[n-1], as stored through
// SetField (so booleans and numbers keep their kind); an empty cell stays empty.
CSVDBS tableOfValues(const QList<CellValue>& values) {
    CSVDBS table;
    table.DefineFields({"id", "v"}, 1);
    // NewRecord() moves the cursor to the record it appends, so the SetField() calls below need no
    // record number. Their results are not looked at here; sortMixedKinds() checks the record
    // count of the finished table.
    for (int n = 1; n <= values.size(); ++n) {
        table.NewRecord();
        table.SetField(QStringLiteral("id"), CellValue(QStringLiteral("r%1").arg(n)));
        if (!values.at(n - 1).isEmpty())
            table.SetField(QStringLiteral("v"), values.at(n - 1));
    }
    return table;
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data. init() and cleanup() run around every single row. Most tests build a fresh CSVDBS, load
// it through loadBytes() or fill it by hand, and then compare cells, cursor, change flag and
// sometimes the file's bytes. One object serves all tests, so the members below are shared state.
class TestCsvdbsEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Record and field editing
    void newRecordOnNewTable();
    void newRecordOnDefinedFields();
    void newRecordAppendsAtEnd();
    void newRecordAutoKey_data();
    void newRecordAutoKey();
    void deleteRecord_data();
    void deleteRecord();
    void deleteRecordOnEmptyTables();
    void deleteOnlyRecordThenAddOne();
    void defineFields_data();
    void defineFields();
    void defineFieldsResizesRecords_data();
    void defineFieldsResizesRecords();
    void addField();
    void addFieldRefusesExistingName_data();
    void addFieldRefusesExistingName();
    void addFieldToNewTable();
    void deleteField();
    void deleteOnlyField();
    void deleteFieldRefusals();
    void changeFieldName();
    void changeFieldNameToAnotherFieldsName();
    void editingYields();

    // Sorting
    void sortTexts_data();
    void sortTexts();
    void sortMixedKinds_data();
    void sortMixedKinds();
    void sortNumberBeforeEmptyText();
    void sortDirections_data();
    void sortDirections();
    void sortFieldSelection_data();
    void sortFieldSelection();
    void sortKeepsCursorAndChanges();
    void sortEqualValuesAdjacent();
    void sortYieldsPerComparison();

    // File prompts
    void askForFileWithoutPrompts();
    void askForFile_data();
    void askForFile();
    void fileExists_data();
    void fileExists();

private:
    // Shared by all tests and removed with the test object. Files written by an earlier test or
    // row are still there, so a test has to write whatever it reads.
    QTemporaryDir m_dir;
    // The process's current folder before the test, put back by cleanup().
    QString m_startFolder;
    // Counts calls of the yield hook. Tests set it back to 0 between steps to count each step on
    // its own.
    int m_yields = 0;
};

void TestCsvdbsEdit::init() {
    QVERIFY(m_dir.isValid());
    // fileExists() changes the current folder, which belongs to the whole process, so it is noted
    // before every test.
    m_startFolder = QDir::currentPath();
    m_yields = 0;
}

// Runs after a failed check too, when the test function has returned early. That is why the hook
// and the folder are restored here and not at the end of the tests that change them.
void TestCsvdbsEdit::cleanup() {
    // The hook is set through a free function and not on a table, so it outlives the test's table
    // and would go on counting in later tests.
    SetYieldHook(nullptr);
    QDir::setCurrent(m_startFolder);
}

// ---- Record and field editing ----

void TestCsvdbsEdit::newRecordOnNewTable() {
    // A table without fields gets a record without cells.
    CSVDBS table;
    QVERIFY(table.NewRecord());
    QCOMPARE(table.RecordCount(), 1);
    QCOMPARE(table.CurrentRecord(), 1);
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(table.GetFieldList(), QStringList());
    // With no field to find, GetField() answers false as a value. An existing cell without content
    // gives CellValue() instead, and many checks below rest on that difference.
    QCOMPARE(table.GetField(QString()), CellValue(false));
}

void TestCsvdbsEdit::newRecordOnDefinedFields() {
    CSVDBS table;
    QVERIFY(table.DefineFields({"a", "b"}, 1));
    QVERIFY(table.NewRecord());
    QCOMPARE(table.GetField(QStringLiteral("a")), CellValue());
    QCOMPARE(table.GetField(QStringLiteral("b")), CellValue());
    table.setFileName(m_dir.filePath(QStringLiteral("new.csv")));
    QVERIFY(table.WriteFile());
    // DefineFields() stored the names in upper case. The empty record becomes a line with just the
    // comma between its two empty cells.
    QCOMPARE(fileBytes(table.FileName()), QByteArray("A,B\r\n,\r\n"));
}

void TestCsvdbsEdit::newRecordAppendsAtEnd() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    // Loading leaves the cursor on record 1, so the 6 checked below comes from NewRecord() moving
    // it.
    QCOMPARE(table.CurrentRecord(), 1);
    QVERIFY(table.NewRecord());
    QCOMPARE(table.RecordCount(), 6);
    QCOMPARE(table.CurrentRecord(), 6);
    QCOMPARE(table.GetField(QStringLiteral("ext")), CellValue());
    QCOMPARE(table.GetField(QStringLiteral("ext"), 5).toText(), QStringLiteral("rar"));
    QCOMPARE(table.ChangesMade(), true);
}

void TestCsvdbsEdit::newRecordAutoKey_data() {
    QTest::addColumn<bool>("loaded"); // false: fields defined, never a record
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<int>("cursor");

    // When no key field is found, NewRecord() fails and takes the appended record back, so 5
    // records remain. The cursor does not return to 1, where loading left it, but ends on the last
    // record, 5.
    QTest::newRow("key field empty") << true << QString() << false << 5 << 5;
    QTest::newRow("key field names no field") << true << "nothing" << false << 5 << 5;
    // Starting without any record, the failed call leaves one empty record behind, with the cursor
    // at 0.
    QTest::newRow("key field empty, never a record") << false << QString() << false << 1 << 0;
    // The key field is found regardless of case and of spaces around its name. Record 6 is
    // appended and becomes the current one.
    QTest::newRow("key field ext") << true << " EXT" << true << 6 << 6;
    QTest::newRow("key field ext, first record") << false << "ext" << true << 1 << 1;
}

void TestCsvdbsEdit::newRecordAutoKey() {
    QFETCH(bool, loaded);
    QFETCH(QString, keyField);
    QFETCH(bool, result);
    QFETCH(int, recordCount);
    QFETCH(int, cursor);

    CSVDBS table;
    if (loaded)
        QVERIFY(loadBytes(table, m_dir, fiveRecords));
    else
        QVERIFY(table.DefineFields({"id", "ext", "doc", "move"}, 1));
    const QString before = recordsText(table);
    table.setAutoGenerateKey(true);
    table.setKeyField(keyField);

    QCOMPARE(table.NewRecord(), result);
    QCOMPARE(table.RecordCount(), recordCount);
    QCOMPARE(table.CurrentRecord(), cursor);
    // The change flag is set even when NewRecord() fails and the records are the same as before.
    QCOMPARE(table.ChangesMade(), true);
    if (!result) {
        if (loaded)
            QCOMPARE(recordsText(table), before);
        else
            QCOMPARE(recordsText(table), QStringLiteral(",,,")); // the one empty record stays
        return;
    }
    // Without a record number GetField() reads the cursor's record, here the new one.
    const QString key = table.GetField(QStringLiteral("ext")).toText();
    QVERIFY2(isKey(key), qPrintable(key));
    // The new record is the last, so stopping before RecordCount() compares its key with every
    // other record's and not with itself. With only one record there is nothing to compare.
    for (int r = 1; r < table.RecordCount(); ++r)
        QVERIFY(table.GetField(QStringLiteral("ext"), r).toText() != key);
    // Only the key field is filled; the other cells of the new record stay empty.
    QCOMPARE(table.GetField(QStringLiteral("id")), CellValue());
    QCOMPARE(table.GetField(QStringLiteral("doc")), CellValue());
    QCOMPARE(table.GetField(QStringLiteral("move")), CellValue());
}

// The argument -1 stands for the cursor's record. Other numbers must lie within 1 to 5; 0, -5, 6
// and 7 are refused and change nothing. 6 is the nearest number past the end.
void TestCsvdbsEdit::deleteRecord_data() {
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("argument");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("order");

    const QString all = QStringLiteral("r1 r2 r3 r4 r5");
    QTest::newRow("current record") << 2 << -1 << true << "r1 r3 r4 r5";
    QTest::newRow("first") << 2 << 1 << true << "r2 r3 r4 r5";
    QTest::newRow("last by number") << 2 << 5 << true << "r1 r2 r3 r4";
    QTest::newRow("last through the cursor") << 5 << -1 << true << "r1 r2 r3 r4";
    QTest::newRow("record 0") << 2 << 0 << false << all;
    QTest::newRow("record -5") << 2 << -5 << false << all;
    QTest::newRow("record 7") << 2 << 7 << false << all;
    QTest::newRow("record 6") << 2 << 6 << false << all;
}

void TestCsvdbsEdit::deleteRecord() {
    QFETCH(int, cursor);
    QFETCH(int, argument);
    QFETCH(bool, result);
    QFETCH(QString, order);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    QVERIFY(table.GotoRecord(cursor));
    QCOMPARE(table.DeleteRecord(argument), result);
    QCOMPARE(idOrder(table), order);
    QCOMPARE(table.RecordCount(), result ? 4 : 5);
    QCOMPARE(table.CurrentRecord(), cursor); // unchanged, even when now one past the end
    // Loading leaves the flag false, so it is true afterwards only if a record was really deleted.
    QCOMPARE(table.ChangesMade(), result);
    // Whole records moved: every record still holds its own cells.
    if (result && argument == -1 && cursor == 2) {
        // The cursor still says 2, but r3 has moved down into that place, so the current doc is
        // now "c".
        QCOMPARE(table.GetField(QStringLiteral("doc")).toText(), QStringLiteral("c"));
        QCOMPARE(recordsText(table),
                 QStringLiteral("r1,zip,a,True|r3,lzh,c,True|r4,cab,d,False|r5,rar,e,True"));
    }
    // Four records are left while the cursor stays at 5. It points at no record, and reading
    // through it gives false.
    if (cursor == 5 && result)
        QCOMPARE(table.GetField(QStringLiteral("id")), CellValue(false));
}

void TestCsvdbsEdit::deleteRecordOnEmptyTables() {
    CSVDBS fresh;
    QCOMPARE(fresh.DeleteRecord(), false);
    QCOMPARE(fresh.DeleteRecord(1), false);
    // A table that never had a record reports -1, while one whose records were all deleted reports
    // 0, as checked below. Loops from 1 to RecordCount() run zero times for both.
    QCOMPARE(fresh.RecordCount(), -1);
    QCOMPARE(fresh.ChangesMade(), false);

    CSVDBS emptied;
    QVERIFY(emptied.DefineFields({"a"}, 1));
    QVERIFY(emptied.NewRecord());
    QVERIFY(emptied.DeleteRecord());
    QCOMPARE(emptied.RecordCount(), 0);
    QCOMPARE(emptied.DeleteRecord(), false);
    QCOMPARE(emptied.DeleteRecord(1), false);
}

void TestCsvdbsEdit::deleteOnlyRecordThenAddOne() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, "a,b\r\n1,2\r\n"));
    QVERIFY(table.DeleteRecord(1));
    QCOMPARE(table.RecordCount(), 0);
    // The cursor stays at 1 although no record 1 exists, so the read below answers false.
    QCOMPARE(table.CurrentRecord(), 1);
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(table.GetField(QStringLiteral("a")), CellValue(false));
    // The header line alone would not load again, so it is not written.
    QCOMPARE(table.WriteFile(), false);
    // The refused write leaves the loaded file byte for byte as it was.
    QCOMPARE(fileBytes(table.FileName()), QByteArray("a,b\r\n1,2\r\n"));

    // Deleting the last record kept the fields, so the new record gets its empty cells and takes
    // number 1 again.
    QVERIFY(table.NewRecord());
    QCOMPARE(table.RecordCount(), 1);
    QCOMPARE(table.CurrentRecord(), 1);
    QCOMPARE(table.GetField(QStringLiteral("b")), CellValue());
}

// The list's upper bound is lowerBound + count - 1. In these rows a list passes only if it has
// elements and that bound is at least 1. Two names from -1 end at 0 and are refused; three names
// from -1 end at 1 and pass; an empty list from 5 ends at 4 and is still refused.
void TestCsvdbsEdit::defineFields_data() {
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<int>("lowerBound");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("bounds 0 to 0") << QStringList{"a"} << 0 << false << QStringList();
    QTest::newRow("bounds 1 to 1") << QStringList{"a"} << 1 << true << QStringList{"A"};
    QTest::newRow("no elements") << QStringList() << 0 << false << QStringList();
    QTest::newRow("no elements from 5") << QStringList() << 5 << false << QStringList();
    QTest::newRow("bounds -1 to 0") << QStringList{"a", "b"} << -1 << false << QStringList();
    QTest::newRow("bounds -1 to 1")
        << QStringList{"a", "b", "c"} << -1 << true << QStringList{"A", "B", "C"};
    QTest::newRow("trimmed and upper-cased") << QStringList{" select", "ext ", "Doc"} << 0 << true
                                             << QStringList{"SELECT", "EXT", "DOC"};
    // The tab and the wide space U+3000 stay in the names. QString::trimmed() would remove both,
    // so it cannot replace the trimming used by the store.
    QTest::newRow("only spaces trimmed")
        << QStringList{"\ta", QString::fromUtf8("\u3000b")} << 0 << true
        << QStringList{"\tA", QString::fromUtf8("\u3000B")};
    // DefineFields() accepts equal and blank names, whereas AddField() refuses a name that is
    // already there.
    QTest::newRow("duplicates and empty names")
        << QStringList{"x", "X", "", " "} << 0 << true << QStringList{"X", "X", "", ""};
}

void TestCsvdbsEdit::defineFields() {
    QFETCH(QStringList, elements);
    QFETCH(int, lowerBound);
    QFETCH(bool, result);
    QFETCH(QStringList, names);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    table.setKeyField(QStringLiteral("ext"));
    QVERIFY(table.GotoRecord(4));
    const QStringList before = table.GetFieldList();
    QCOMPARE(table.DefineFields(elements, lowerBound), result);
    // A refused call keeps the old names in full; an accepted one replaces the whole list.
    QCOMPARE(table.GetFieldList(), result ? names : before);
    // Replacing the names does not count as a change, unlike AddField() and DeleteField(), which
    // set the flag.
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(table.CurrentRecord(), 4);
    // setKeyField() stored the name in upper case. It stays as it is even when no field of that
    // name is left after the new definition.
    QCOMPARE(table.KeyField(), QStringLiteral("EXT"));
}

// The file has four fields. Cells are dropped or added at the right end, so the remaining values
// keep their position whatever their field is now called.
void TestCsvdbsEdit::defineFieldsResizesRecords_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::newRow("fewer fields drop cells") << 2 << "r1,zip";
    QTest::newRow("more fields add empty cells") << 6 << "r1,zip,a,True,,";
    QTest::newRow("same count keeps cells") << 4 << "r1,zip,a,True";
}

void TestCsvdbsEdit::defineFieldsResizesRecords() {
    QFETCH(int, count);
    QFETCH(QString, first);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("n%1").arg(i));
    QVERIFY(table.DefineFields(names, 1));
    QCOMPARE(recordsText(table).split(QLatin1Char('|')).first(), first);
    QCOMPARE(table.RecordCount(), 5);
    // Only the row with six names has a field n6. Reading it in record 5 shows that the last
    // record grew as well as the first.
    if (count > 4)
        QCOMPARE(table.GetField(QStringLiteral("n6"), 5), CellValue());
    table.setFileName(m_dir.filePath(QStringLiteral("resized.csv")));
    QVERIFY(table.WriteFile());
    // Splitting at the line feed leaves the carriage return on each piece. Piece 0 is the header
    // line, so piece 1 is the first record.
    QCOMPARE(fileBytes(table.FileName()).split('\n').at(1), (first + "\r").toUtf8());
}

void TestCsvdbsEdit::addField() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir,
                      "a,b,c,d\r\n1,2,3,4\r\n5,6,7,8\r\n9,10,11,12\r\n"
                      "13,14,15,16\r\n"));
    QVERIFY(table.AddField(QStringLiteral("move")));
    // AddField() stores its name in upper case, while names read from a file keep their case.
    QCOMPARE(table.GetFieldList(), (QStringList{"a", "b", "c", "d", "MOVE"}));
    QCOMPARE(table.ChangesMade(), true);
    // Without a second argument the new field holds an empty text in every existing record.
    for (int r = 1; r <= 4; ++r)
        QCOMPARE(table.GetField(QStringLiteral("move"), r), CellValue(""));

    QVERIFY(table.AddField(QStringLiteral(" flag "), CellValue(true)));
    QCOMPARE(table.GetFieldList().last(), QStringLiteral("FLAG"));
    QCOMPARE(table.GetField(QStringLiteral("FLAG"), 3), CellValue(true));
    QCOMPARE(table.GetField(QStringLiteral("a"), 3).toText(), QStringLiteral("9"));
    QVERIFY(table.WriteFile());
    // Piece 2 is the second record. Nothing stands between the two commas because MOVE is empty
    // there, and the boolean is written as the word True.
    QCOMPARE(fileBytes(table.FileName()).split('\n').at(2), QByteArray("5,6,7,8,,True\r"));
}

// All three names match the file's "ext", since names are compared without regard to case and to
// spaces around them.
void TestCsvdbsEdit::addFieldRefusesExistingName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("same name") << "ext";
    QTest::newRow("upper case, spaces around") << " EXT ";
    QTest::newRow("mixed case") << "eXt";
}

void TestCsvdbsEdit::addFieldRefusesExistingName() {
    QFETCH(QString, name);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    QCOMPARE(table.AddField(name, CellValue("x")), false);
    QCOMPARE(table.GetFieldList(), (QStringList{"id", "ext", "doc", "move"}));
    // The name is checked before anything is touched, so a refusal leaves flag, names and cells
    // unchanged.
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(recordsText(table).split(QLatin1Char('|')).first(), QStringLiteral("r1,zip,a,True"));
}

void TestCsvdbsEdit::addFieldToNewTable() {
    CSVDBS table;
    QVERIFY(table.AddField(QStringLiteral("first")));
    QCOMPARE(table.GetFieldList(), QStringList{"FIRST"});
    // Adding a field creates no record: the count stays at -1, although the change flag is set.
    QCOMPARE(table.RecordCount(), -1);
    QCOMPARE(table.ChangesMade(), true);
    // A record made before the field has no cell; the field gives it one.
    CSVDBS withRecord;
    QVERIFY(withRecord.NewRecord());
    QVERIFY(withRecord.AddField(QStringLiteral("a"), CellValue("v")));
    QCOMPARE(withRecord.GetField(QStringLiteral("a")), CellValue("v"));
}

void TestCsvdbsEdit::deleteField() {
    CSVDBS table;
    QVERIFY(
        loadBytes(table, m_dir, "f1,f2,f3,f4\r\na1,a2,a3,a4\r\nb1,b2,b3,b4\r\nc1,c2,c3,c4\r\n"));
    table.setKeyField(QStringLiteral("f2"));
    // The name is matched like every field name, so " F2" finds "f2". The second cell of each
    // record goes with it and the later cells move one place to the left.
    QVERIFY(table.DeleteField(QStringLiteral(" F2")));
    QCOMPARE(table.GetFieldList(), (QStringList{"f1", "f3", "f4"}));
    QCOMPARE(recordsText(table), QStringLiteral("a1,a3,a4|b1,b3,b4|c1,c3,c4"));
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(table.KeyField(), QStringLiteral("F2")); // not touched
    // An empty name can find a field whose name is blank, as the last row of
    // sortFieldSelection_data() shows. Getting false here means the deletion left no such field
    // behind.
    QCOMPARE(table.GetField(QString()), CellValue(false));

    // f4 is the last field by now, so no cell has to move after it.
    QVERIFY(table.DeleteField(QStringLiteral("f4")));
    QCOMPARE(recordsText(table), QStringLiteral("a1,a3|b1,b3|c1,c3"));
}

void TestCsvdbsEdit::deleteOnlyField() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, "only\r\n1\r\n2\r\n"));
    QVERIFY(table.DeleteField(QStringLiteral("only")));
    QCOMPARE(table.GetFieldList(), QStringList());
    // The records outlive their last field; the count stays at 2 although no record has a cell.
    QCOMPARE(table.RecordCount(), 2);
    QCOMPARE(table.GetField(QStringLiteral("only")), CellValue(false));
    QCOMPARE(table.DeleteField(QStringLiteral("only")), false);
    // Records without cells; a new field gives each record one again.
    QVERIFY(table.AddField(QStringLiteral("again"), CellValue("x")));
    QCOMPARE(recordsText(table), QStringLiteral("x|x"));
}

void TestCsvdbsEdit::deleteFieldRefusals() {
    CSVDBS fresh;
    QCOMPARE(fresh.DeleteField(QStringLiteral("a")), false);
    // Without fields there is no name to match, so renaming fails just as deleting does.
    QCOMPARE(fresh.ChangeFieldName(QStringLiteral("a"), QStringLiteral("b")), false);
    QCOMPARE(fresh.ChangesMade(), false);

    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    QCOMPARE(table.DeleteField(QStringLiteral("nothing")), false);
    QCOMPARE(table.GetFieldList().size(), 4);
    QCOMPARE(table.ChangesMade(), false);
}

void TestCsvdbsEdit::changeFieldName() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    table.setKeyField(QStringLiteral("ext"));
    // The new name is trimmed but keeps its case, unlike a name given to AddField() or
    // DefineFields().
    QVERIFY(table.ChangeFieldName(QStringLiteral("EXT"), QStringLiteral(" Format Name ")));
    QCOMPARE(table.GetFieldList(), (QStringList{"id", "Format Name", "doc", "move"}));
    QCOMPARE(table.GetField(QStringLiteral("format NAME"), 2).toText(), QStringLiteral("7z"));
    // Renaming does not set the change flag. Even so, WriteFile() below writes the new header.
    QCOMPARE(table.ChangesMade(), false);
    // The key field still holds the old name, which no field has any more. A caller that renames
    // the key field has to set it anew.
    QCOMPARE(table.KeyField(), QStringLiteral("EXT"));
    QCOMPARE(table.ChangeFieldName(QStringLiteral("ext"), QStringLiteral("x")), false);
    QVERIFY(table.WriteFile());
    QVERIFY(fileBytes(table.FileName()).startsWith("id,Format Name,doc,move\r\n"));
}

void TestCsvdbsEdit::changeFieldNameToAnotherFieldsName() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    // Unlike AddField(), renaming does not refuse a name that another field already has, and the
    // list then holds "ext" and "Ext".
    QVERIFY(table.ChangeFieldName(QStringLiteral("doc"), QStringLiteral("Ext")));
    QCOMPARE(table.GetFieldList(), (QStringList{"id", "ext", "Ext", "move"}));
    // A lookup takes the first match from the left, so every spelling of the name reads the second
    // column, "zip", and not the renamed third one, "a".
    QCOMPARE(table.GetField(QStringLiteral("EXT"), 1).toText(), QStringLiteral("zip"));
}

void TestCsvdbsEdit::editingYields() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    // The hook is set after loading, so the yields of loading are not counted. The exact counts
    // below need the hook to run at every yield, hence the interval of zero.
    SetYieldHook([this] { ++m_yields; }, std::chrono::milliseconds(0));
    // One per name compared (4, no match), one per record.
    QVERIFY(table.AddField(QStringLiteral("new")));
    QCOMPARE(m_yields, 4 + 5);
    m_yields = 0;
    QVERIFY(table.DeleteField(QStringLiteral("doc")));
    // "doc" is the third name, so the lookup stops after three comparisons. Each of the five
    // records then adds one yield.
    QCOMPARE(m_yields, 3 + 5);
    m_yields = 0;
    // One per record moved down.
    QVERIFY(table.DeleteRecord(2));
    // Records 3, 4 and 5 each move down one place. Deleting by number needs no field lookup, which
    // would have added to the count.
    QCOMPARE(m_yields, 3);
}

// ---- Sorting ----

void TestCsvdbsEdit::sortTexts_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("sorted");
    // Cells read from the file are texts and compare character by character by code: digits before
    // upper case, upper case before lower case. "10" comes before "9" because "1" is below "9".
    QTest::newRow("ascending") << 1 << QStringList{"10", "9", "B", "a", "b"};
    QTest::newRow("descending") << 2 << QStringList{"b", "a", "B", "9", "10"};
}

void TestCsvdbsEdit::sortTexts() {
    QFETCH(int, direction);
    QFETCH(QStringList, sorted);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, "id,v\r\nr1,b\r\nr2,B\r\nr3,10\r\nr4,9\r\nr5,a\r\n"));
    QVERIFY(table.SortData(direction, QStringLiteral("v")));
    QStringList values;
    for (int r = 1; r <= table.RecordCount(); ++r)
        values.append(table.GetField(QStringLiteral("v"), r).toText());
    QCOMPARE(values, sorted);
    // Records move whole: r2 still holds "B".
    const int r2 = table.Find(CellValue("r2"), QStringLiteral("id"));
    QCOMPARE(table.GetField(QStringLiteral("v"), r2).toText(), QStringLiteral("B"));
}

// The rows fix how two kinds compare. Numbers and booleans come before texts, whatever their
// value. An empty cell acts as an empty text against texts and as 0 against numbers. Descending
// order is the exact reverse.
void TestCsvdbsEdit::sortMixedKinds_data() {
    QTest::addColumn<QList<CellValue>>("values");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("order");

    const QList<CellValue> texts{CellValue("b"), CellValue(), CellValue("a")};
    QTest::newRow("empty first among texts") << texts << 1 << "r2 r3 r1";
    QTest::newRow("empty last among texts, descending") << texts << 2 << "r1 r3 r2";

    const QList<CellValue> mixed{CellValue("a"), CellValue(5), CellValue("0"), CellValue(true),
                                 CellValue(-2.5)};
    // Ascending, -2.5 (r5) comes before true, which counts as -1 (r4), then 5 (r2). The texts
    // follow: "0" (r3) and "a" (r1). "0" is a text here, so it stands after 5.
    QTest::newRow("numbers before texts") << mixed << 1 << "r5 r4 r2 r3 r1";
    QTest::newRow("numbers after texts, descending") << mixed << 2 << "r1 r3 r2 r4 r5";

    const QList<CellValue> booleans{CellValue(false), CellValue(true), CellValue(0.5)};
    QTest::newRow("true is -1, false 0") << booleans << 1 << "r2 r1 r3";

    const QList<CellValue> emptyAmongNumbers{CellValue(3), CellValue(), CellValue(-1)};
    // The empty cell r2 counts as 0 and lands between -1 (r3) and 3 (r1).
    QTest::newRow("empty counts as 0 against numbers") << emptyAmongNumbers << 1 << "r3 r2 r1";

    const QList<CellValue> numberTexts{CellValue("-1"), CellValue(100), CellValue(" ")};
    // The number 100 leads although the text "-1" looks smaller. Among the texts the space has a
    // lower code than the minus sign, so r3 comes before r1.
    QTest::newRow("a number below any text") << numberTexts << 1 << "r2 r3 r1";
}

void TestCsvdbsEdit::sortMixedKinds() {
    QFETCH(QList<CellValue>, values);
    QFETCH(int, direction);
    QFETCH(QString, order);
    CSVDBS table = tableOfValues(values);
    QCOMPARE(table.RecordCount(), static_cast<int>(values.size()));
    QVERIFY(table.SortData(direction, QStringLiteral("v")));
    QCOMPARE(idOrder(table), order);
}

void TestCsvdbsEdit::sortNumberBeforeEmptyText() {
    // The empty text comes only from a file (SetField refuses it); a number still sorts first.
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, "id,v\r\nr1,\r\nr2,x\r\nr3,\r\n"));
    // Only record 3 gets a number. As a truly empty cell r1 would count as 0 and precede 1e9, but
    // its empty text is compared as a text and so follows.
    QVERIFY(table.SetField(QStringLiteral("v"), CellValue(1e9), 3));
    QVERIFY(table.SortData(1, QStringLiteral("v")));
    QCOMPARE(idOrder(table), QStringLiteral("r3 r1 r2"));
    QVERIFY(table.SortData(2, QStringLiteral("v")));
    QCOMPARE(idOrder(table), QStringLiteral("r2 r1 r3"));
}

// 1 sorts ascending and 2 descending. Another direction is refused only when there are at least
// two records to compare; with one record or none the call succeeds without using the direction.
void TestCsvdbsEdit::sortDirections_data() {
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("result");
    QTest::newRow("direction 3 on 5 records") << 5 << 3 << false;
    QTest::newRow("direction 0 on 5 records") << 5 << 0 << false;
    QTest::newRow("direction -1 on 2 records") << 2 << -1 << false;
    QTest::newRow("direction 3 on 1 record") << 1 << 3 << true;
    QTest::newRow("direction 3 on no records") << 0 << 3 << true;
    QTest::newRow("direction 2 on 5 records") << 5 << 2 << true;
}

void TestCsvdbsEdit::sortDirections() {
    QFETCH(int, records);
    QFETCH(int, direction);
    QFETCH(bool, result);
    CSVDBS table;
    QVERIFY(table.DefineFields({"id", "v"}, 1));
    for (int n = 1; n <= records; ++n) {
        QVERIFY(table.NewRecord());
        QVERIFY(table.SetField(QStringLiteral("id"), CellValue(QStringLiteral("r%1").arg(n))));
        // The values rise with the record number, so only a real descending sort changes the
        // order. Every other row must leave it as it was.
        QVERIFY(table.SetField(QStringLiteral("v"), CellValue(n))); // ascending already
    }
    const QString before = idOrder(table);
    QCOMPARE(table.SortData(direction, QStringLiteral("v")), result);
    if (!result || direction != 2)
        QCOMPARE(idOrder(table), before);
    else
        QCOMPARE(idOrder(table), QStringLiteral("r5 r4 r3 r2 r1"));
}

void TestCsvdbsEdit::sortFieldSelection_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("order");

    const QString unsorted = QStringLiteral("r1 r2 r3 r4 r5");
    // A null field name makes sortFieldSelection() call SortData() without arguments; the
    // direction column is not used then.
    QTest::newRow("defaults: ascending on the key field")
        << fiveRecords << "ext" << 1 << QString() << true << "r2 r4 r3 r5 r1";
    QTest::newRow("descending on a name in upper case with spaces")
        << fiveRecords << "" << 2 << " EXT " << true << "r1 r5 r3 r4 r2";
    QTest::newRow("key field empty") << fiveRecords << "" << 1 << QString() << false << unsorted;
    QTest::newRow("key field names no field")
        << fiveRecords << "nothing" << 1 << QString() << false << unsorted;
    // A given name that matches no field fails outright and does not fall back to the key field,
    // although "ext" would be valid.
    QTest::newRow("no such field") << fiveRecords << "ext" << 1 << "nope" << false << unsorted;
    // The second header name is a single space. Trimmed it equals the empty key field, so the sort
    // runs on that column: a (r3), b (r1), c (r2).
    QTest::newRow("key field empty, a field name is blank")
        << QByteArray("id, \r\nr1,b\r\nr2,c\r\nr3,a\r\n") << "" << 1 << QString() << true
        << "r3 r1 r2";
}

void TestCsvdbsEdit::sortFieldSelection() {
    QFETCH(QByteArray, file);
    QFETCH(QString, keyField);
    QFETCH(int, direction);
    QFETCH(QString, fieldName);
    QFETCH(bool, result);
    QFETCH(QString, order);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, file));
    table.setKeyField(keyField);
    // isNull() separates an omitted argument from an empty text, which isEmpty() would not do.
    const bool sorted =
        fieldName.isNull() ? table.SortData() : table.SortData(direction, fieldName);
    QCOMPARE(sorted, result);
    QCOMPARE(idOrder(table), order);
}

void TestCsvdbsEdit::sortKeepsCursorAndChanges() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    QVERIFY(table.GotoRecord(3));
    // Descending on doc gives r5 r4 r3 r2 r1, and ascending on ext below gives r2 r4 r3 r5 r1. r3
    // is third in both, so the cursor at 3 reads it each time.
    QVERIFY(table.SortData(2, QStringLiteral("doc")));
    QCOMPARE(table.CurrentRecord(), 3);
    QCOMPARE(table.GetField(QStringLiteral("id")).toText(), QStringLiteral("r3"));
    QCOMPARE(table.ChangesMade(), false);
    QVERIFY(table.SortData(1, QStringLiteral("ext")));
    QCOMPARE(table.GetField(QStringLiteral("id")).toText(), QStringLiteral("r3"));
    QCOMPARE(table.GetField(QStringLiteral("id"), 1).toText(), QStringLiteral("r2"));
    QCOMPARE(table.ChangesMade(), false);
    QVERIFY(table.SetField(QStringLiteral("doc"), CellValue("z")));
    QVERIFY(table.SortData(1, QStringLiteral("doc")));
    // Sorting neither sets the flag, as the checks above show, nor clears one that SetField() has
    // set.
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(table.GetFieldList(), (QStringList{"id", "ext", "doc", "move"}));
    // Only the order reaches the file, when written.
    QCOMPARE(fileBytes(table.FileName()), fiveRecords);
}

void TestCsvdbsEdit::sortEqualValuesAdjacent() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, "id,v\r\nr1,b\r\nr2,a\r\nr3,b\r\nr4,a\r\nr5,c\r\n"));
    QVERIFY(table.SortData(1, QStringLiteral("v")));
    QStringList values;
    for (int r = 1; r <= table.RecordCount(); ++r)
        values.append(table.GetField(QStringLiteral("v"), r).toText());
    QCOMPARE(values, (QStringList{"a", "a", "b", "b", "c"}));
    // The order among equal values is left open, so the ids of the two "a" records are compared as
    // a set.
    QSet<QString> ids;
    for (int r = 1; r <= 2; ++r)
        ids.insert(table.GetField(QStringLiteral("id"), r).toText());
    QCOMPARE(ids, (QSet<QString>{"r2", "r4"}));
}

void TestCsvdbsEdit::sortYieldsPerComparison() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    SetYieldHook([this] { ++m_yields; }, std::chrono::milliseconds(0));
    QVERIFY(table.SortData(1, QStringLiteral("ext")));
    // "ext" is the second name, which makes 2 comparisons. Five records form 5 * 4 / 2 = 10 pairs,
    // each compared once, so 12 in all. A sort with another number of comparisons would change
    // this count.
    QCOMPARE(m_yields, 2 + 5 * 4 / 2); // the name lookup, then every comparison
    m_yields = 0;
    QCOMPARE(table.SortData(7, QStringLiteral("ext")), false);
    // The field is looked up before the direction is checked: the refused call still yields twice,
    // but never gets to compare records.
    QCOMPARE(m_yields, 2);
}

// ---- File prompts ----

void TestCsvdbsEdit::askForFileWithoutPrompts() {
    CSVDBS table;
    table.setFileName(QStringLiteral("old.csv"));
    // Without a prompts object AskForFile() fails at once and keeps the file name, the separator
    // and the header setting.
    QCOMPARE(table.AskForFile(), false);
    QCOMPARE(table.FileName(), QStringLiteral("old.csv"));
    QCOMPARE(table.Seperator(), QStringLiteral(","));
    QCOMPARE(table.HeaderLine(), true);
}

namespace {
// These texts are compared with what the store shows, letter for letter, so their spelling has to
// stay the same as there.
const QString separatorPrompt = QStringLiteral("What is used to seperate the values?");
const QString cancelText = QStringLiteral("Do you want to cancel?");
const QString headerText =
    QStringLiteral("Does the first line of the file contain header information/field names?");
} // namespace

void TestCsvdbsEdit::askForFile_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QList<Prompts::Answer>>("answers");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("seperator");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<QStringList>("asked"); // O: open dialog, I: input box, C: cancel?, H: header?

    using A = Prompts::Answer;
    const QString path = QStringLiteral("/data/tables/list.csv");
    // In this row and the next two the open dialog yields no usable path. The call ends after that
    // one prompt and the old file name stays.
    QTest::newRow("dialog cancelled")
        << QString() << QStringList() << QList<A>() << false << "old.csv"
        << "," << true << QStringList{"O"};
    // One character is too short for a path. The three spaces of the next row are longer, but
    // nothing is left of them after trimming.
    QTest::newRow("path of one character")
        << "x" << QStringList() << QList<A>() << false << "old.csv"
        << "," << true << QStringList{"O"};
    QTest::newRow("spaces only") << "   " << QStringList() << QList<A>() << false << "old.csv"
                                 << "," << true << QStringList{"O"};
    // Path and separator are both trimmed of spaces. Answering No to the header question sets
    // HeaderLine() to false.
    QTest::newRow("semicolon with spaces, no header")
        << "  " + path + " " << QStringList{" ; "} << QList<A>{A::No} << true << path << ";"
        << false << QStringList{"O", "I:,", "H"};
    QTest::newRow("default separator confirmed, header")
        << path << QStringList{","} << QList<A>{A::Yes} << true << path << "," << true
        << QStringList{"O", "I:,", "H"};
    // Spaces alone count as no separator. Answering No to the cancel question brings the input box
    // back, again with the comma as its default, and the bar is taken from the second try.
    QTest::newRow("spaces, not cancelled, then a bar")
        << path << QStringList{"   ", "|"} << QList<A>{A::No, A::Yes} << true << path << "|" << true
        << QStringList{"O", "I:,", "C", "I:,", "H"};
    // Cancelling at this point differs from cancelling the dialog: the file name ends up empty
    // instead of staying "old.csv". The separator keeps its old value and the header question is
    // not asked.
    QTest::newRow("input cancelled, then cancelled")
        << path << QStringList{QString()} << QList<A>{A::Yes} << false << QString() << "," << true
        << QStringList{"O", "I:,", "C"};
    // Only spaces are trimmed, so a tab survives as a separator instead of counting as no input.
    QTest::newRow("tab is a separator") << path << QStringList{"\t"} << QList<A>{A::No} << true
                                        << path << "\t" << false << QStringList{"O", "I:,", "H"};
    QTest::newRow("long path") << "/" + QString(300, QLatin1Char('d')) + "/t.csv"
                               << QStringList{";"} << QList<A>{A::Yes} << true
                               << "/" + QString(300, QLatin1Char('d')) + "/t.csv"
                               << ";" << true << QStringList{"O", "I:,", "H"};
}

void TestCsvdbsEdit::askForFile() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, inputs);
    QFETCH(QList<Prompts::Answer>, answers);
    QFETCH(bool, result);
    QFETCH(QString, fileName);
    QFETCH(QString, seperator);
    QFETCH(bool, headerLine);
    QFETCH(QStringList, asked);

    // Declared before the table, so it is destroyed after the table that was given its address.
    ScriptedPrompts prompts;
    prompts.openFileAnswers = {chosen};
    prompts.inputAnswers = inputs;
    prompts.messageAnswers = answers;
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, fiveRecords));
    // Taken before the prompts run, to show below that AskForFile() only changes settings and
    // neither loads nor clears records.
    const QString contents = recordsText(table);
    table.setFileName(QStringLiteral("old.csv"));
    table.setPrompts(&prompts);

    QCOMPARE(table.AskForFile(), result);
    QCOMPARE(table.FileName(), fileName);
    QCOMPARE(table.Seperator(), seperator);
    QCOMPARE(table.HeaderLine(), headerLine);
    QCOMPARE(table.ChangesMade(), false);
    QCOMPARE(recordsText(table), contents);
    // Together with the two empty lists below this shows that the scripted answers match the
    // questions: none is left over and no further one was needed.
    QCOMPARE(prompts.unexpected, 0);
    QVERIFY(prompts.inputAnswers.isEmpty());
    QVERIFY(prompts.messageAnswers.isEmpty());

    // Rebuilds the dialogue as one code per prompt, so that a single comparison at the end checks
    // both which prompts came and in what order.
    QStringList seen;
    for (const Shown& s : prompts.shown) {
        switch (s.kind) {
        case Shown::Kind::OpenFile:
            seen.append(QStringLiteral("O"));
            QCOMPARE(s.title, QStringLiteral("Select the source file"));
            // For the open dialog the recorded text is the folder it starts in, here the program's
            // own.
            QCOMPARE(s.text, QCoreApplication::applicationDirPath());
            QCOMPARE(s.filters, (QList<QPair<QString, QString>>{{"CSV Files", "*.CSV"},
                                                                {"All Files", "*.*"}}));
            break;
        case Shown::Kind::Input:
            // The default text becomes part of the code, so "I:," also proves that the box offered
            // the comma.
            seen.append(QStringLiteral("I:") + s.defaultText);
            QCOMPARE(s.text, separatorPrompt);
            QCOMPARE(s.title, QStringLiteral("Field seperator"));
            break;
        case Shown::Kind::Message:
            QCOMPARE(s.buttons, Prompts::Buttons::YesNo);
            QCOMPARE(s.icon, Prompts::Icon::Question);
            // Both questions are yes/no messages with the same icon, so only the text tells them
            // apart. Anything other than the cancel question must be the header question.
            if (s.text == cancelText) {
                seen.append(QStringLiteral("C"));
                QCOMPARE(s.title, QStringLiteral("No seperator value given"));
            } else {
                seen.append(QStringLiteral("H"));
                QCOMPARE(s.text, headerText);
                QCOMPARE(s.title, QStringLiteral("Header line?"));
            }
            break;
        case Shown::Kind::SaveFile:
            seen.append(QStringLiteral("S")); // the store never asks where to save
            break;
        case Shown::Kind::Folder:
            seen.append(QStringLiteral("F")); // nor for a folder
            break;
        }
    }
    QCOMPARE(seen, asked);
}

void TestCsvdbsEdit::fileExists_data() {
    QTest::addColumn<QString>("tableFileName");
    QTest::addColumn<QString>("argument"); // null: the argument is omitted
    QTest::addColumn<bool>("exists");

    QTest::newRow("omitted, FileName empty") << QString() << QString() << false;
    QTest::newRow("omitted, FileName an existing file") << "plain.csv" << QString() << true;
    QTest::newRow("omitted, FileName missing") << "missing.csv" << QString() << false;
    // An argument of spaces alone counts as omitted, so the table's own file name is tested.
    QTest::newRow("spaces only test FileName") << "plain.csv"
                                               << "   " << true;
    QTest::newRow("spaces only, FileName empty") << QString() << "  " << false;
    QTest::newRow("argument over FileName") << "missing.csv"
                                            << "plain.csv" << true;
    // A given argument decides alone: the existing FileName does not make up for it.
    QTest::newRow("missing argument") << "plain.csv"
                                      << "missing.csv" << false;
    // Names are not trimmed. The file on disk is called " lead.csv", so the same name without its
    // space, in the next row, is not found.
    QTest::newRow("leading space is kept") << QString() << " lead.csv" << true;
    QTest::newRow("without the leading space") << QString() << "lead.csv" << false;
    QTest::newRow("trailing space is kept") << QString() << "plain.csv " << false;
    // A folder exists on disk but does not count as a file, whether it is named by the argument or
    // by FileName.
    QTest::newRow("folder") << QString() << "folder" << false;
    QTest::newRow("folder as FileName") << "folder" << QString() << false;
    QTest::newRow("FileName of spaces is used as it is") << "  " << QString() << false;
}

void TestCsvdbsEdit::fileExists() {
    QFETCH(QString, tableFileName);
    QFETCH(QString, argument);
    QFETCH(bool, exists);
    // putFile() gives an empty result when it fails. The files are written again for each row, so
    // no row depends on another having run.
    QVERIFY(!putFile(m_dir, QStringLiteral("plain.csv"), "a\r\n1\r\n").isEmpty());
    QVERIFY(!putFile(m_dir, QStringLiteral(" lead.csv"), "a\r\n1\r\n").isEmpty());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    // Relative names resolve against the current folder, as the table's own names do.
    QVERIFY(QDir::setCurrent(m_dir.path()));

    CSVDBS table;
    table.setFileName(tableFileName);
    // Null means the argument is left out. The rows with spaces are not null and are passed on, so
    // the store itself has to treat them as omitted.
    const bool answer = argument.isNull() ? table.FileExists() : table.FileExists(argument);
    QCOMPARE(answer, exists);
    QCOMPARE(table.FileName(), tableFileName);
}

// Creates a main function with a QCoreApplication, which applicationDirPath() in askForFile()
// needs, but without any GUI. The class with Q_OBJECT is defined in this source file, so the
// generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestCsvdbsEdit)
#include "tst_csvdbs_edit.moc"
