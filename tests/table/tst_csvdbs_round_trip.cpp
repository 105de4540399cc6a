// SPDX-License-Identifier: GPL-3.0-or-later
// The table store never damages its file: what it cannot write back exactly it does not write,
// every value of a line survives a save, a failed load or refused save says why, and a save
// replaces the file whole or not at all. On real files in a temporary folder.

#include "table/csvdbs.h"
#include "table_test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray cp932(const QString& text) {
    // The encode result is converted only when it is stored as bytes, so hasError() has to be read
    // after that line. isValid() is false when Qt has no codec of this name. Either failure ends
    // the whole run, since rows built from wrong bytes would test nothing.
    QStringEncoder encoder("CP932");
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        qFatal("the test text cannot be encoded in CP932");
    return bytes;
}

QString jp(const char* text) {
    return QString::fromUtf8(text);
}

// Toggles the first field of record 1 between "True" and "False", as the window does.
bool toggleFirst(CSVDBS& table) {
    const QString field = table.GetFieldList().first();
    // Text other than "True" counts as off, so the first toggle of any such field gives "True".
    // Two toggles restore the field only if it began as "True" or "False".
    const bool on = table.GetField(field, 1).toText() == QStringLiteral("True");
    return table.SetField(field, CellValue(!on), 1);
}

int fileMode(const QString& path) {
    struct stat info {};
    // stat follows a link, so this is the mode of the file it points to. The mask drops the file
    // type but keeps the permission, set-id and sticky bits; -1 can't equal any mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a _data partner once per
// row. The usual path is to load bytes from a real file, change a cell, save, then compare the
// result, the error text and the bytes on disk. Saves that need another user or a process limit
// run in a helper program, because such settings would stay in force for the tests that follow.
class TestCsvdbsRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void init();

    void notSavedUnlessExact_data();
    void notSavedUnlessExact();
    void rewrittenInTheFilesOwnForm_data();
    void rewrittenInTheFilesOwnForm();
    void loadErrorSaysWhy_data();
    void loadErrorSaysWhy();
    void errorClearedBySuccess();
    void cellsBeyondTheHeaderKept();
    void cellsBeyondTheHeaderStayWithTheirRecord();
    void unreadableTableNotWritten_data();
    void unreadableTableNotWritten();
    void modeKept();
    void danglingLinkRefused();
    void saveNeverInPlace();
    void fileSizeLimitFailsTheSave();

private:
    // One folder serves the whole run and is deleted with this object, so files made by one test
    // or row are still there for the next.
    QTemporaryDir m_dir;
};

// Runs before each test and each data row; a failure here makes Qt Test skip that test's body.
void TestCsvdbsRoundTrip::init() {
    QVERIFY(m_dir.isValid());
}

void TestCsvdbsRoundTrip::notSavedUnlessExact_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // the last field of record 2, as the window shows it
    QTest::addColumn<QString>("error");

    const QString notText =
        jp("ファイルがUTF-8としてもCP932としても正しくないため、保存しません。");
    const QString twoCodes = jp("CP932で同じバイト列に書き戻せない文字があるため、保存しません。");
    const QByteArray japanese("select,ext,説明\r\nTrue,zip,日本語\r\n");
    // 0xE9 opens a three-byte sequence in UTF-8 and a two-byte one in CP932, and the CR after it
    // can continue neither. The field shows a replacement character, from which the byte can't be
    // recovered.
    QTest::newRow("Latin-1 byte in a UTF-8 table") << japanese + "False,7z,caf\xE9\r\n"
                                                   << jp("caf\uFFFD") << notText;
    QTest::newRow("byte-order mark and a bad byte")
        << "\xEF\xBB\xBF" + japanese + "False,7z,\xFF\r\n"
        << jp("\uFFFD") << notText;
    const QByteArray cp932Head = cp932(jp("select,ext,説明\r\nTrue,zip,日本語\r\n"));
    // 0xED 0x40 is the NEC-selected code of a character whose own code is 0xFA 0x5C.
    QTest::newRow("CP932 character with two codes") << cp932Head + "False,7z,\xED\x40\r\n"
                                                    << jp("\u7E8A") << twoCodes;
    // In a CP932 table the bad byte shows as U+001A instead of U+FFFD, so looking for U+FFFD alone
    // would not find the damage.
    QTest::newRow("byte 0xFF in a CP932 table") << cp932Head + "False,7z,a\xFF\r\n"
                                                << jp("a\u001A") << notText;
    // The lone lead byte leaves no trace in the text: the field reads "a", and only the bytes tell
    // that a save would lose 0x96.
    QTest::newRow("CP932 lead byte cut at the end")
        << cp932Head + "False,7z,a\x96" << jp("a") << notText;
}

void TestCsvdbsRoundTrip::notSavedUnlessExact() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, bytes));
    QCOMPARE(table.RecordCount(), 2);
    // Record 1 has to read correctly in spite of the bad byte in record 2, which shows that the
    // encoding was still recognised.
    QCOMPARE(table.GetField(table.GetFieldList().last(), 1).toText(), jp("日本語"));
    QCOMPARE(table.GetField(table.GetFieldList().last(), 2).toText(), shown);
    QVERIFY(toggleFirst(table));
    QCOMPARE(table.WriteFile(), false);
    QCOMPARE(table.errorString(), error);
    // A refused save must leave the table marked as changed, or the pending edit would pass for
    // saved. The file must still hold the bytes it was loaded from.
    QCOMPARE(table.ChangesMade(), true);
    QCOMPARE(fileBytes(table.FileName()), bytes);
}

void TestCsvdbsRoundTrip::rewrittenInTheFilesOwnForm_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written"); // after the first record's "select" was toggled

    // The cut sequence reads as a CP932 character, which gives the same two bytes back.
    QTest::newRow("UTF-8 sequence cut at the end")
        << QByteArray("select,doc\r\nTrue,x\xE3\x81")
        << QByteArray("select,doc\r\nFalse,x\xE3\x81\r\n");
    QTest::newRow("LF line ends") << QByteArray("select,doc\nTrue,a\nFalse,b\n")
                                  << QByteArray("select,doc\nFalse,a\nFalse,b\n");
    // One blank line at the end is accepted and written back; a second one is a load error, as a
    // row of loadErrorSaysWhy shows.
    QTest::newRow("LF, blank line at the end")
        << QByteArray("select,doc\nTrue,a\n\n") << QByteArray("select,doc\nFalse,a\n\n");
    QTest::newRow("CR LF, blank line at the end") << QByteArray("select,doc\r\nTrue,a\r\n\r\n")
                                                  << QByteArray("select,doc\r\nFalse,a\r\n\r\n");
    QTest::newRow("more values than the header")
        << QByteArray("select,doc\r\nTrue,a,b,c\r\nFalse,d\r\n")
        << QByteArray("select,doc\r\nFalse,a,b,c\r\nFalse,d\r\n");
    // A hex escape takes in every hex digit after it. "\xBFselect" works because s is not one; a
    // header starting with a to f would need the literal split there.
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBFselect,doc\r\nTrue,\xE2\x91\xA0\r\n")
        << QByteArray("\xEF\xBB\xBFselect,doc\r\nFalse,\xE2\x91\xA0\r\n");
}

void TestCsvdbsRoundTrip::rewrittenInTheFilesOwnForm() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, bytes));
    QVERIFY(toggleFirst(table));
    QVERIFY2(table.WriteFile(), qPrintable(table.errorString()));
    QCOMPARE(table.errorString(), QString());
    QCOMPARE(fileBytes(table.FileName()), written);
    // And once more, now from what it wrote.
    QVERIFY(table.LoadFile());
    QVERIFY(toggleFirst(table));
    QVERIFY(table.WriteFile());
    // The second toggle undoes the first, True to False to True, so the original bytes return,
    // plus CR LF where the input had no final line end. This holds only while record 1 of each new
    // row starts with "True".
    QCOMPARE(fileBytes(table.FileName()), bytes.endsWith('\n') ? bytes : bytes + "\r\n");
}

void TestCsvdbsRoundTrip::loadErrorSaysWhy_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<QString>("error");

    QTest::newRow("fewer values than the header")
        << QByteArray("a,b,c\r\n1,2,3\r\n1,2\r\n") << true
        << jp("3行目の値が見出しより少なくなっています。");
    QTest::newRow("fewer values than the first line")
        << QByteArray("x,y\r\n1\r\n") << false << jp("2行目の値が1行目より少なくなっています。");
    QTest::newRow("LF file, fewer values")
        << QByteArray("a,b\n1,2\n3\n") << true << jp("3行目の値が見出しより少なくなっています。");
    QTest::newRow("blank line between records")
        << QByteArray("a\r\n1\r\n\r\n2\r\n") << true << jp("3行目が空行です。");
    QTest::newRow("two blank lines at the end")
        << QByteArray("a\r\n1\r\n\r\n\r\n") << true << jp("3行目が空行です。");
    QTest::newRow("header only") << QByteArray("a,b\r\n") << true << jp("データの行がありません。");
    QTest::newRow("too many fields") << QByteArray(32768, ',') + "\r\n1\r\n"
                                     << true << jp("1行目の項目が多すぎます（32767個まで）。");
}

void TestCsvdbsRoundTrip::loadErrorSaysWhy() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerLine);
    QFETCH(QString, error);
    CSVDBS table;
    QCOMPARE(loadBytes(table, m_dir, bytes, QStringLiteral(","), headerLine), false);
    QCOMPARE(table.errorString(), error);
}

void TestCsvdbsRoundTrip::errorClearedBySuccess() {
    CSVDBS table;
    table.setFileName(m_dir.filePath(QStringLiteral("missing.csv")));
    QCOMPARE(table.LoadFile(), false);
    QCOMPARE(table.errorString(), jp("ファイルを開けませんでした。"));
    QVERIFY(loadBytes(table, m_dir, "select,doc\r\nTrue,a\r\n"));
    QCOMPARE(table.errorString(), QString());

    // The comma inside the value would split it in two, so the save is refused. The table stays
    // usable: replacing the value is enough for the next save to succeed and clear the message.
    QVERIFY(table.SetField(QStringLiteral("doc"), CellValue("p,q"), 1));
    QCOMPARE(table.WriteFile(), false);
    QVERIFY(!table.errorString().isEmpty());
    QVERIFY(table.SetField(QStringLiteral("doc"), CellValue("p"), 1));
    QVERIFY(table.WriteFile());
    QCOMPARE(table.errorString(), QString());
}

void TestCsvdbsRoundTrip::cellsBeyondTheHeaderKept() {
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, "select,ext,doc\r\nTrue,zip,a,b\r\nFalse,7z,c\r\n"));
    // The record shows the header's fields; the surplus value is counted, not shown.
    QCOMPARE(recordsText(table), QStringLiteral("True,zip,a|False,7z,c"));
    // Without a number CellCount() is for the current record, which is record 1 after the load.
    // Numbers outside 1 to the record count give -1; 3 becomes valid only once NewRecord() has
    // run.
    QCOMPARE(table.CellCount(), 4);
    QCOMPARE(table.CellCount(1), 4);
    QCOMPARE(table.CellCount(2), 3);
    QCOMPARE(table.CellCount(0), -1);
    QCOMPARE(table.CellCount(3), -1);
    QVERIFY(table.NewRecord());
    QCOMPARE(table.CellCount(), 3);
    // NewRecord() made record 3 the current one, so this call without a number fills that record.
    // Its other two fields stay empty and are written as "True,,".
    QVERIFY(table.SetField(QStringLiteral("select"), CellValue(true)));

    QVERIFY(toggleFirst(table));
    QVERIFY(table.WriteFile());
    QCOMPARE(fileBytes(table.FileName()),
             QByteArray("select,ext,doc\r\nFalse,zip,a,b\r\nFalse,7z,c\r\nTrue,,\r\n"));
}

void TestCsvdbsRoundTrip::cellsBeyondTheHeaderStayWithTheirRecord() {
    // Sorting, deleting and reshaping move or change the fields; the surplus values of a line
    // stay with it, after its fields.
    CSVDBS table;
    QVERIFY(loadBytes(table, m_dir, "n,v\r\n3,c,x\r\n1,a\r\n2,b,y,z\r\n"));
    // Sorting gives 1,a then 2,b,y,z then 3,c,x, and record 1 is then deleted. The new field goes
    // before the surplus values, 2,b,new,y,z, and deleting v leaves 2,new,y,z: four cells, against
    // three in the other record. The name "w" is written as "W".
    QVERIFY(table.SortData(1, QStringLiteral("n")));
    QVERIFY(table.DeleteRecord(1));
    QVERIFY(table.AddField(QStringLiteral("w"), CellValue("new")));
    QVERIFY(table.DeleteField(QStringLiteral("v")));
    QCOMPARE(table.CellCount(1), 4);
    QCOMPARE(table.CellCount(2), 3);
    QVERIFY(table.WriteFile());
    QCOMPARE(fileBytes(table.FileName()), QByteArray("n,W\r\n2,new,y,z\r\n3,new,x\r\n"));
}

void TestCsvdbsRoundTrip::unreadableTableNotWritten_data() {
    QTest::addColumn<QByteArray>("file");    // loaded first; empty: a table made in memory
    QTest::addColumn<QStringList>("fields"); // for a table made in memory
    QTest::addColumn<QString>("value");      // stored in record 1's first field, unless null
    QTest::addColumn<QString>("seperator");
    QTest::addColumn<QString>("error");

    const QString comma = QStringLiteral(",");
    const QByteArray crlf("select,doc\r\nTrue,a\r\n");
    // The null value leaves the cell empty, so the record would be written as a blank line. The
    // loader would take that for the blank line allowed at the end and find a header without data.
    QTest::newRow("one field, an empty value")
        << QByteArray() << QStringList{"a"} << QString() << comma
        << jp("保存すると読み込めないファイルになるため、保存しません（データの行がありません。）");
    QTest::newRow("one blank field name")
        << QByteArray() << QStringList{" "} << QStringLiteral("x") << comma
        << jp("保存すると読み込めないファイルになるため、保存しません（1行目が空行です。）");
    // The line would become p,q,a, which loads without an error because surplus values are
    // allowed, but with q in doc. Only comparing what would be read with the table's content finds
    // this.
    QTest::newRow("value holding the separator")
        << crlf << QStringList() << QStringLiteral("p,q") << comma
        << jp("保存すると2行目が今の内容と違って読まれるため、保存しません"
              "（値に区切り文字や改行が含まれていませんか）。");
    QTest::newRow("value holding a CR")
        << crlf << QStringList() << QStringLiteral("p\rq") << comma
        << jp("保存すると読み込めないファイルになるため、保存しません"
              "（2行目の値が見出しより少なくなっています。）");
    QTest::newRow("value holding an LF in an LF table")
        << QByteArray("select,doc\nTrue,a\n") << QStringList() << QStringLiteral("p\nq") << comma
        << jp("保存すると読み込めないファイルになるため、保存しません"
              "（2行目の値が見出しより少なくなっています。）");
    QTest::newRow("empty separator between two fields")
        << QByteArray() << QStringList{"a", "b"} << QStringLiteral("x") << QString()
        << jp("保存すると1行目が今の内容と違って読まれるため、保存しません"
              "（値に区切り文字や改行が含まれていませんか）。");
    // Half of a surrogate pair has no UTF-8 form, so the cell would come back as something else.
    // The message is the general one for a line that reads differently.
    QTest::newRow("lone surrogate") << crlf << QStringList() << QString(QChar(0xD800)) << comma
                                    << jp("保存すると2行目が今の内容と違って読まれるため、保存"
                                          "しません（値に区切り文字や改行が含まれていませんか）。");
}

void TestCsvdbsRoundTrip::unreadableTableNotWritten() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, fields);
    QFETCH(QString, value);
    QFETCH(QString, seperator);
    QFETCH(QString, error);
    CSVDBS table;
    // An empty file column selects a table built in memory, whose path must still not exist after
    // the refusal. Such rows share new.csv, so one that wrongly wrote it would make later ones
    // fail too.
    if (file.isEmpty()) {
        QVERIFY(table.DefineFields(fields, 1));
        QVERIFY(table.NewRecord());
        table.setFileName(m_dir.filePath(QStringLiteral("new.csv")));
    } else {
        QVERIFY(loadBytes(table, m_dir, file));
    }
    // Tests for null, not for empty: an empty but non-null value would still be stored.
    if (!value.isNull())
        QVERIFY(table.SetField(table.GetFieldList().first(), CellValue(value), 1));
    // Set after the load, so that it affects the save and not how the file was read.
    table.setSeperator(seperator);
    QCOMPARE(table.WriteFile(), false);
    QCOMPARE(table.errorString(), error);
    if (file.isEmpty())
        QVERIFY(!QFileInfo::exists(table.FileName()));
    else
        QCOMPARE(fileBytes(table.FileName()), file);
}

void TestCsvdbsRoundTrip::modeKept() {
    // A save puts a new file in place of the old one, so the mode has to be carried over. With the
    // common umask of 022 a fresh file gets 0644, which matches neither value.
    for (const int mode : {0640, 0604}) {
        CSVDBS table;
        QVERIFY(loadBytes(table, m_dir, "select,doc\r\nTrue,a\r\n"));
        QCOMPARE(::chmod(QFile::encodeName(table.FileName()).constData(), mode_t(mode)), 0);
        QVERIFY(toggleFirst(table));
        QVERIFY(table.WriteFile());
        QCOMPARE(fileMode(table.FileName()), mode);
    }
}

void TestCsvdbsRoundTrip::danglingLinkRefused() {
    const QString target = m_dir.filePath(QStringLiteral("gone.csv"));
    const QString link = m_dir.filePath(QStringLiteral("link.csv"));
    QVERIFY(QFile::link(target, link));
    CSVDBS table;
    QVERIFY(table.DefineFields({"a"}, 1));
    QVERIFY(table.NewRecord());
    QVERIFY(table.SetField(QStringLiteral("a"), CellValue("x")));
    table.setFileName(link);
    QCOMPARE(table.WriteFile(), false);
    QCOMPARE(table.errorString(), jp("リンク先のファイルがないため、保存しません。"));
    // Refusing means neither creating the missing target through the link nor replacing the link
    // with a plain file.
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo(link).isSymLink());
}

// Runs the helper on the table; its exit code, or -1 when it did not exit normally.
static int runHelper(const QString& table, const QStringList& options, QString& output) {
    QProcess helper;
    helper.start(QStringLiteral(KALVENTO_BIN_DIR "/table_save_helper"),
                 QStringList{table} + options);
    if (!helper.waitForFinished(30000))
        return -1;
    output = QString::fromUtf8(helper.readAllStandardOutput()).trimmed();
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}

void TestCsvdbsRoundTrip::saveNeverInPlace() {
    // The file may be written, its folder not: the save must not fall back to writing in place.
    if (geteuid() != 0)
        QSKIP("needs root to run the save as another user");
    const QByteArray bytes("select,doc\r\nTrue,a\r\n");
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("shut")));
    const QString folder = m_dir.filePath(QStringLiteral("shut"));
    const QString path = putFile(m_dir, QStringLiteral("shut/table.csv"), bytes);
    // Qt creates the temporary folder for its owner alone. Mode 0711 lets user 65534 pass through
    // it, 0755 lets that user enter the subfolder but not create a file there, and 0666 makes the
    // table itself writable. Writing in place would therefore succeed, so only a deliberate
    // refusal passes.
    QCOMPARE(::chmod(QFile::encodeName(m_dir.path()).constData(), 0711), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    QString output;
    QCOMPARE(runHelper(path, {QStringLiteral("--as-user"), QStringLiteral("65534")}, output), 3);
    QCOMPARE(
        output,
        jp("一時ファイルを作ってファイルを置き換えることができないため、保存できませんでした。"));
    QCOMPARE(fileBytes(path), bytes);
}

void TestCsvdbsRoundTrip::fileSizeLimitFailsTheSave() {
    // A save past the limit must fail as a save, not end the program with SIGXFSZ.
    const QByteArray bytes("select,doc\r\nTrue,a\r\n");
    // A folder of its own lets the listing at the end expect exactly one name, whatever other
    // tests have left in the shared folder.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("limited")));
    const QString path = putFile(m_dir, QStringLiteral("limited/table.csv"), bytes);
    QString output;
    QCOMPARE(runHelper(path, {QStringLiteral("--file-size-limit"), QStringLiteral("1024")}, output),
             3);
    QCOMPARE(output, jp("ファイルを最後まで書き込めなかったため、保存できませんでした。"
                        "元のファイルはそのままです。"));
    QCOMPARE(fileBytes(path), bytes);
    // The failed save must also remove its temporary file. Hidden files are listed too, so that a
    // leftover whose name starts with a dot is noticed.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("limited"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("table.csv")});
}

// Starts the tests with a QCoreApplication, so they run without a display. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestCsvdbsRoundTrip)
#include "tst_csvdbs_round_trip.moc"
