// SPDX-License-Identifier: GPL-3.0-or-later
// CellValue: its kinds, its text form and its number.

#include "table/cell_value.h"
#include "table_test_support.h"

#include <QTest>

#include <limits>

// Checks a cell value in isolation, with no table or file involved. The tables in toText_data()
// and toNumber_data() feed one constructor call per row to the test of the same name, while
// kinds() and equality() check their cases inline. Together they pin down which constructor
// argument gives which kind, and how each kind reads as text and as a number.
class TestCellValue : public QObject {
    Q_OBJECT

private slots:
    void kinds();
    void toText_data();
    void toText();
    void toNumber_data();
    void toNumber();
    void equality();
};

void TestCellValue::kinds() {
    QCOMPARE(CellValue().kind(), CellValue::Kind::Empty);
    QVERIFY(CellValue().isEmpty());
    QVERIFY(CellValue(QStringLiteral("x")).isText());
    QVERIFY(CellValue("").isText()); // the empty text is a text, not an empty cell
    QVERIFY(CellValue(QString()).isText());
    QVERIFY(CellValue(true).isBool());
    QVERIFY(CellValue(false).isBool());
    QVERIFY(CellValue(1.5).isNumber());
    QVERIFY(CellValue(3).isNumber());
}

void TestCellValue::toText_data() {
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << CellValue() << QString();
    QTest::newRow("text unchanged") << CellValue(QStringLiteral(" a, \"b\" ")) << " a, \"b\" ";
    // A plain C string has to become text. Pointers convert to bool more readily than to QString,
    // so a wrong overload would show "True" here.
    QTest::newRow("literal") << CellValue("zip") << "zip";
    QTest::newRow("true") << CellValue(true) << "True";
    QTest::newRow("false") << CellValue(false) << "False";
    QTest::newRow("integer") << CellValue(42) << "42";
    QTest::newRow("negative") << CellValue(-7) << "-7";
    QTest::newRow("whole double") << CellValue(3.0) << "3";
    QTest::newRow("fraction") << CellValue(1.5) << "1.5";
    // In doubles 0.1 + 0.2 is 0.30000000000000004; the text form rounds that tail away.
    QTest::newRow("sum of tenths") << CellValue(0.1 + 0.2) << "0.3";
    QTest::newRow("negative zero") << CellValue(-0.0) << "0";
    QTest::newRow("large") << CellValue(123456789012.0) << "123456789012";
}

void TestCellValue::toText() {
    QFETCH(CellValue, value);
    QFETCH(QString, text);
    QCOMPARE(value.toText(), text);
}

void TestCellValue::toNumber_data() {
    QTest::addColumn<CellValue>("value");
    QTest::addColumn<double>("number");
    QTest::newRow("empty") << CellValue() << 0.0;
    // Text is not parsed: "12" counts as 0, not 12.
    QTest::newRow("text") << CellValue("12") << 0.0;
    QTest::newRow("true") << CellValue(true) << -1.0;
    QTest::newRow("false") << CellValue(false) << 0.0;
    QTest::newRow("number") << CellValue(2.25) << 2.25;
}

void TestCellValue::toNumber() {
    QFETCH(CellValue, value);
    QFETCH(double, number);
    // QCOMPARE allows doubles a small relative difference, but against an expected 0.0 only zero
    // itself passes.
    QCOMPARE(value.toNumber(), number);
}

void TestCellValue::equality() {
    QVERIFY(CellValue() == CellValue());
    QVERIFY(CellValue("a") == CellValue(QStringLiteral("a")));
    QVERIFY(!(CellValue("a") == CellValue("A")));
    QVERIFY(!(CellValue("") == CellValue()));
    QVERIFY(CellValue(true) == CellValue(true));
    // Both sides give -1 from toNumber(), so equality has to look at the kind as well.
    QVERIFY(!(CellValue(true) == CellValue(-1))); // a boolean is not a number
    QVERIFY(!(CellValue("True") == CellValue(true)));
    QVERIFY(CellValue(2) == CellValue(2.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN differs from itself, so a cell holding it does not even equal its own copy.
    QVERIFY(!(CellValue(nan) == CellValue(nan)));
}

QTEST_GUILESS_MAIN(TestCellValue)
#include "tst_cell_value.moc"
