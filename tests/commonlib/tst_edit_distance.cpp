// SPDX-License-Identifier: GPL-3.0-or-later
// The edit distance, with swapped neighbours as one edit.
#include "common/edit_distance.h"

#include <QTest>

// Checks EditDistance against word pairs with known counts, asking for each pair in both
// directions. distance_data() fills the columns that distance() fetches by name, so names and
// types must agree between the two.
class TestEditDistance : public QObject {
    Q_OBJECT
private slots:
    void distance_data();
    void distance();
};

void TestEditDistance::distance_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("edits");
    QTest::newRow("the same") << "table"
                              << "table" << 0;
    QTest::newRow("both empty") << ""
                                << "" << 0;
    // With one side empty, the distance is the length of the other.
    QTest::newRow("from nothing") << ""
                                  << "runs" << 4;
    QTest::newRow("to nothing") << "runs"
                                << "" << 4;
    QTest::newRow("one put in") << "repeat"
                                << "repeats" << 1;
    QTest::newRow("one replaced") << "cold"
                                  << "colt" << 1;
    // Without the swap rule this pair would cost two replacements.
    QTest::newRow("neighbours swapped") << "tabel"
                                        << "table" << 1;
    // Nothing stands before the swapped pair, the edge case for a swap.
    QTest::newRow("swapped at the start") << "ulnpack"
                                          << "lunpack" << 1;
    // No part is edited twice: a swap and a put-in over the same letters are three edits.
    QTest::newRow("swap then insert between") << "ca"
                                              << "abc" << 3;
    QTest::newRow("letter case counts") << "Quiet"
                                        << "quiet" << 1;
    // f becomes l and a becomes i, while "st" stays.
    QTest::newRow("nothing alike") << "fast"
                                   << "list" << 2;
    QTest::newRow("outside Latin") << "圧縮"
                                   << "縮圧" << 1;
}

void TestEditDistance::distance() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, edits);
    QCOMPARE(EditDistance(from, to), edits);
    // An edit can be undone at the same cost, so the order of the words must not matter.
    QCOMPARE(EditDistance(to, from), edits);
}

QTEST_GUILESS_MAIN(TestEditDistance)
#include "tst_edit_distance.moc"
