// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/command_table.h"

#include <QTest>

#include <optional>

// Qt Test keeps column values as QVariants, so the optional type must be declared to the meta-type
// system before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestCommandTable : public QObject {
    Q_OBJECT
private slots:
    void truthValue_data();
    void truthValue();
    void libraryKeyword_data();
    void libraryKeyword();
    void makesRows();
};

void TestCommandTable::truthValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<std::optional<bool>>("expected");
    const std::optional<bool> none;
    QTest::newRow("True") << "True" << std::optional<bool>(true);
    QTest::newRow("true") << "true" << std::optional<bool>(true);
    QTest::newRow("TRUE") << "TRUE" << std::optional<bool>(true);
    QTest::newRow("False") << "False" << std::optional<bool>(false);
    QTest::newRow("fALSE") << "fALSE" << std::optional<bool>(false);
    QTest::newRow("text 0") << "0" << std::optional<bool>(false);
    QTest::newRow("text 0.0") << "0.0" << std::optional<bool>(false);
    QTest::newRow("text 1") << "1" << std::optional<bool>(true);
    QTest::newRow("text -1") << "-1" << std::optional<bool>(true);
    QTest::newRow("text 2.5") << "2.5" << std::optional<bool>(true);
    QTest::newRow("empty text") << "" << none;
    QTest::newRow("yes") << "yes" << none;
    // The whole text must match; a word that merely begins with True gives no value.
    QTest::newRow("Truee") << "Truee" << none;
    QTest::newRow("spaces around") << " True " << std::optional<bool>(true);
}

void TestCommandTable::truthValue() {
    QFETCH(QString, value);
    QFETCH(std::optional<bool>, expected);
    QCOMPARE(ToTruthValue(value), expected);
}

// The match is exact in case and spacing. Unlike ToTruthValue, which accepts " True ", this lookup
// rejects " zip", and a path ending in zip is a program.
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

void TestCommandTable::makesRows() {
    // After the record number the arguments follow the order select, ext, option, doc, to, move,
    // exe, from. All are text, so swapping two still compiles; the checks below use mostly
    // different values to catch that.
    CommandRow row =
        MakeCommandRow(4, "True", "7z", "a -mx=9", "最高圧縮", "Archive", "True", "7z", ".");
    QCOMPARE(row.record, 4);
    QCOMPARE(row.select, true);
    QCOMPARE(row.ext, QStringLiteral("7z"));
    QCOMPARE(row.option, QStringLiteral("a -mx=9"));
    QCOMPARE(row.doc, QStringLiteral("最高圧縮"));
    QCOMPARE(row.to, QStringLiteral("Archive"));
    QCOMPARE(row.move, true);
    QCOMPARE(row.exe, QStringLiteral("7z"));
    QCOMPARE(row.from, QStringLiteral("."));

    // No truth values: both count as false.
    row = MakeCommandRow(1, "yes", "zip", "-r", "", "Directory", "maybe", "/usr/bin/zip", ".");
    QCOMPARE(row.select, false);
    QCOMPARE(row.move, false);

    // A library row is never moved.
    row = MakeCommandRow(1, "1", "lzh", "a", "", "Directory", "True", "Unlha", "*");
    QCOMPARE(row.select, true);
    QVERIFY(row.runsInLibrary());
    QCOMPARE(row.move, false);

    // Nothing to move without a to template, and no library either.
    row = MakeCommandRow(1, "False", "tar", "-cf", "", "", "True", "cab", ".");
    QVERIFY(row.to.isEmpty());
    QCOMPARE(row.move, false);
    QVERIFY(!row.runsInLibrary());
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_command_table.moc"
