#include "command_table.h"

#include "csvdbs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(CellValue)
Q_DECLARE_METATYPE(std::optional<bool>)

class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    void truthValue_data();
    void truthValue();
    void libraryKeyword_data();
    void libraryKeyword();
    void readsRows();
    void missingColumns();

private:
    bool load(CSVDBS& table, const QString& text);
    QTemporaryDir m_dir;
};

void TestCommandTable::truthValue_data() {
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<std::optional<bool>>("expected");
    const std::optional<bool> none;
    QTest::newRow("True") << CellValue("True") << std::optional<bool>(true);
    QTest::newRow("true") << CellValue("true") << std::optional<bool>(true);
    QTest::newRow("TRUE") << CellValue("TRUE") << std::optional<bool>(true);
    QTest::newRow("False") << CellValue("False") << std::optional<bool>(false);
    QTest::newRow("fALSE") << CellValue("fALSE") << std::optional<bool>(false);
    QTest::newRow("text 0") << CellValue("0") << std::optional<bool>(false);
    QTest::newRow("text 0.0") << CellValue("0.0") << std::optional<bool>(false);
    QTest::newRow("text 1") << CellValue("1") << std::optional<bool>(true);
    QTest::newRow("text -1") << CellValue("-1") << std::optional<bool>(true);
    QTest::newRow("text 2.5") << CellValue("2.5") << std::optional<bool>(true);
    QTest::newRow("empty text") << CellValue("") << none;
    QTest::newRow("empty cell") << CellValue() << none;
    QTest::newRow("yes") << CellValue("yes") << none;
    QTest::newRow("Truee") << CellValue("Truee") << none;
    QTest::newRow("boolean true") << CellValue(true) << std::optional<bool>(true);
    QTest::newRow("boolean false") << CellValue(false) << std::optional<bool>(false);
    QTest::newRow("number 0") << CellValue(0) << std::optional<bool>(false);
    QTest::newRow("number 3") << CellValue(3) << std::optional<bool>(true);
}

void TestCommandTable::truthValue() {
    QFETCH(CellValue, value);
    QFETCH(std::optional<bool>, expected);
    QCOMPARE(ToTruthValue(value), expected);
}

void TestCommandTable::libraryKeyword_data() {
    QTest::addColumn<QString>("exe");
    QTest::addColumn<bool>("library");
    QTest::newRow("Unlha") << "Unlha" << true;
    QTest::newRow("zip") << "zip" << true;
    QTest::newRow("cab") << "cab" << true;
    QTest::newRow("Zip") << "Zip" << false;
    QTest::newRow("CAB") << "CAB" << false;
    QTest::newRow("unlha") << "unlha" << false;
    QTest::newRow("path") << "/usr/bin/zip" << false;
    QTest::newRow("spaces") << " zip" << false;
}

void TestCommandTable::libraryKeyword() {
    QFETCH(QString, exe);
    QFETCH(bool, library);
    QCOMPARE(IsLibraryKeyword(exe), library);
}

bool TestCommandTable::load(CSVDBS& table, const QString& text) {
    const QString path = m_dir.filePath(QStringLiteral("table.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    file.close();
    table.setFileName(path);
    table.setSeperator(QStringLiteral(","));
    table.setHeaderLine(true);
    return table.LoadFile();
}

void TestCommandTable::readsRows() {
    CSVDBS table;
    QVERIFY(load(table, "select,ext,option,Doc,to,move,exe,from\r\n"
                        "True,7z,a -mx=9,最高圧縮,Archive,True,7z,.\r\n"
                        "yes,zip,-r,説明,Directory,maybe,/usr/bin/zip,.\r\n"
                        "1,lzh,a,ライブラリ,Directory,True,Unlha,*\r\n"
                        "False,tar,-cf,,,True,tar,.\r\n"));
    QCOMPARE(CountSelectedRows(table), 2);

    QVERIFY(table.FirstRecord());
    CommandRow row = ReadCommandRow(table);
    QCOMPARE(row.select, true);
    QCOMPARE(row.ext, QStringLiteral("7z"));
    QCOMPARE(row.option, QStringLiteral("a -mx=9"));
    QCOMPARE(row.doc, QStringLiteral("最高圧縮"));
    QCOMPARE(row.to, QStringLiteral("Archive"));
    QCOMPARE(row.move, true);
    QCOMPARE(row.exe, QStringLiteral("7z"));
    QCOMPARE(row.from, QStringLiteral("."));

    table.NextRecord(); // no truth values: both count as false
    row = ReadCommandRow(table);
    QCOMPARE(row.select, false);
    QCOMPARE(row.move, false);

    table.NextRecord(); // a library row is never moved
    row = ReadCommandRow(table);
    QCOMPARE(row.select, true);
    QVERIFY(row.runsInLibrary());
    QCOMPARE(row.move, false);

    table.NextRecord(); // nothing to move without a to template
    row = ReadCommandRow(table);
    QCOMPARE(row.select, false);
    QVERIFY(row.to.isEmpty());
    QCOMPARE(row.move, false);
    QVERIFY(!row.runsInLibrary());
}

void TestCommandTable::missingColumns() {
    // A column the header lacks: false as a truth value, empty as a text.
    CSVDBS table;
    QVERIFY(load(table, "ext,exe,from\r\n7z,7z,.\r\n"));
    QVERIFY(table.FirstRecord());
    const CommandRow row = ReadCommandRow(table);
    QCOMPARE(row.select, false);
    QCOMPARE(row.move, false);
    QCOMPARE(row.to, QString());
    QCOMPARE(row.option, QString());
    QCOMPARE(row.ext, QStringLiteral("7z"));
    QCOMPARE(CountSelectedRows(table), 0);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_command_table.moc"
