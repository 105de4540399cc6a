// SPDX-License-Identifier: GPL-3.0-or-later
// The archiver's last lines as a failed row's detail shows them.
#include "run/row_detail.h"

#include <QTest>

// Compares LastOutputLines with the expected text for raw archiver output, then checks how
// AddDetail builds up a row's detail. The input column holds bytes, not text, so a row can start
// in the middle of a character or hold invalid ones.
class TestRowDetail : public QObject {
    Q_OBJECT
private slots:
    void lastLines_data();
    void lastLines();
    void detailLines();
};

void TestRowDetail::lastLines_data() {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("lines");
    QTest::newRow("last lines") << QByteArray("1\n2\n3\n4\n5\n6\n7\n") << false << 3 << "5\n6\n7";
    QTest::newRow("fewer lines than asked") << QByteArray("only\n") << false << 5 << "only";
    QTest::newRow("no final newline") << QByteArray("a\nb") << false << 5 << "a\nb";
    QTest::newRow("CRLF and blank lines") << QByteArray("a\r\n\r\nb\r\n\n") << false << 5 << "a\nb";
    QTest::newRow("progress with CR") << QByteArray("10%\r50%\r100%\n") << false << 1 << "100%";
    // The cut flag says the start of the output is gone, so "ond", the piece before the first
    // newline, is dropped rather than shown as a whole line.
    QTest::newRow("a cut output drops its first piece of a line")
        << QByteArray("ond\nthird\n") << true << 5 << "third";
    // With no newline, dropping the first piece would leave nothing. Just the stray continuation
    // byte 0xAD goes, and the two whole three-byte characters stay.
    QTest::newRow("cut inside one long Japanese line")
        << QByteArray("\xad\xe3\x81\xa7\xe3\x81\x99") << true << 5 << "です";
    QTest::newRow("longer than the detail keeps") << QByteArray(8000, 'x') + "\nlast\n"
                                                  << false << 5 << "last";
    // 0xFF and 0xFE cannot occur in UTF-8. Each becomes one U+FFFD, and the text around them is
    // kept.
    QTest::newRow("invalid UTF-8") << QByteArray("bad \xff\xfe byte\n") << false << 5
                                   << QString("bad ") + QChar(0xFFFD) + QChar(0xFFFD) + " byte";
    QTest::newRow("nothing printed") << QByteArray() << false << 5 << "";
}

void TestRowDetail::lastLines() {
    QFETCH(QByteArray, output);
    QFETCH(bool, cut);
    QFETCH(int, maxLines);
    QFETCH(QString, lines);
    QCOMPARE(LastOutputLines(output, cut, maxLines), lines);
}

void TestRowDetail::detailLines() {
    RowResult result;
    AddDetail(result, QStringLiteral("終了コード 3"));
    // An empty text adds neither a line nor a newline; otherwise the detail would have a blank
    // line in the middle.
    AddDetail(result, QString());
    AddDetail(result, QStringLiteral("zip error"));
    QCOMPARE(result.detail, QStringLiteral("終了コード 3\nzip error"));
}

QTEST_GUILESS_MAIN(TestRowDetail)
#include "tst_row_detail.moc"
