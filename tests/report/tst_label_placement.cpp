// SPDX-License-Identifier: GPL-3.0-or-later
// Placing a chart's labels: beside their points, inside the frame, never over a marker or another
// label; left out where nothing near the point is free.
#include "report/label_placement.h"

#include <QtTest>

class TestLabelPlacement : public QObject {
    Q_OBJECT
private slots:
    void places_data();
    void places();
};

void TestLabelPlacement::places_data() {
    QTest::addColumn<QList<LabelToPlace>>("labels");
    QTest::addColumn<QList<QRectF>>("others");
    QTest::addColumn<QList<int>>("placed"); // the labels given a place; crowds: those at least
    QTest::addColumn<QString>("first");     // where the first one goes: above, right, left, none

    const QSizeF text(40, 12);
    QTest::newRow("a lone point: above") << QList<LabelToPlace>{{{100, 100}, 4, text}}
                                         << QList<QRectF>() << QList<int>{0} << "above";
    QTest::newRow("against the frame's top: beside")
        << QList<LabelToPlace>{{{100, 8}, 4, text}} << QList<QRectF>() << QList<int>{0} << "right";
    QTest::newRow("against the top right corner: left")
        << QList<LabelToPlace>{{{195, 8}, 4, text}} << QList<QRectF>() << QList<int>{0} << "left";
    QTest::newRow("a marker above and right: left")
        << QList<LabelToPlace>{{{100, 100}, 4, text}}
        << QList<QRectF>{{90, 80, 20, 10}, {110, 90, 10, 20}} << QList<int>{0} << "left";
    QTest::newRow("no room in the frame at all")
        << QList<LabelToPlace>{{{100, 100}, 4, QSizeF(400, 12)}} << QList<QRectF>() << QList<int>()
        << "none";
    // Two points a pixel apart: the second label takes another place around its point.
    QTest::newRow("two close points")
        << QList<LabelToPlace>{{{100, 100}, 4, text}, {{101, 100}, 4, text}} << QList<QRectF>()
        << QList<int>{0, 1} << "above";
    // Many on one spot: some get a place, the rest are left out, none over another.
    QList<LabelToPlace> crowd;
    for (int i = 0; i < 30; ++i)
        crowd.append({{100, 100}, 4, text});
    QTest::newRow("thirty on one spot")
        << crowd << QList<QRectF>() << QList<int>{0, 1, 2, 3} << "above";
}

void TestLabelPlacement::places() {
    QFETCH(QList<LabelToPlace>, labels);
    QFETCH(QList<QRectF>, others);
    QFETCH(QList<int>, placed);
    QFETCH(QString, first);
    const QRectF frame(0, 0, 200, 200);
    const QList<std::optional<QRectF>> boxes = PlaceLabels(labels, frame, others);
    QCOMPARE(boxes.size(), labels.size());
    QList<int> given;
    for (qsizetype n = 0; n < boxes.size(); ++n) {
        if (!boxes[n])
            continue;
        given << int(n);
        const QRectF box = *boxes[n];
        const LabelToPlace& label = labels[n];
        QCOMPARE(box.size(), label.size);
        QVERIFY(frame.contains(box));
        // Near its point: within three lines of it, and off every marker but its own circle.
        const QPointF p = label.point;
        QVERIFY(box.adjusted(-label.markerRadius - 1, -3 * box.height(), label.markerRadius + 1,
                             3 * box.height())
                    .contains(p));
        QVERIFY(!box.contains(p));
        for (const QRectF& other : others)
            QVERIFY(!other.intersects(box));
        for (qsizetype m = 0; m < boxes.size(); ++m) {
            const double r = labels[m].markerRadius;
            const QRectF marker(labels[m].point.x() - r, labels[m].point.y() - r, 2 * r, 2 * r);
            if (m != n)
                QVERIFY2(!marker.intersects(box), qPrintable(QString::number(m)));
            if (m < n && boxes[m])
                QVERIFY2(!boxes[m]->intersects(box), qPrintable(QString::number(m)));
        }
    }
    if (labels.size() > 2) {
        QCOMPARE(given.mid(0, placed.size()), placed);
        QVERIFY(given.size() < labels.size());
    } else {
        QCOMPARE(given, placed);
    }
    if (first == QLatin1String("none"))
        return;
    const QRectF box = *boxes.first();
    const QPointF p = labels.first().point;
    if (first == QLatin1String("above"))
        QVERIFY(box.bottom() < p.y() && qAbs(box.center().x() - p.x()) < 0.01);
    else if (first == QLatin1String("right"))
        QVERIFY(box.left() > p.x() && qAbs(box.center().y() - p.y()) < 0.01);
    else
        QVERIFY(box.right() < p.x() && qAbs(box.center().y() - p.y()) < 0.01);
}

QTEST_APPLESS_MAIN(TestLabelPlacement)
#include "tst_label_placement.moc"
