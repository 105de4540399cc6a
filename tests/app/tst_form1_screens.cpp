// SPDX-License-Identifier: GPL-3.0-or-later
// The window on two screens side by side (data/two_screens.json, the offscreen platform's own
// configuration): "left", 1200 x 900 at 96 DPI, and "right", 1600 x 1200 at 144 DPI. The layout in
// twips follows the screen the window is on; a stored placement is taken onto the screens there.
// (Each screen's base DPI is its logical DPI: with 96 as the base, Qt would scale the 144 DPI
// screen by 1.5 and show it to the window at 96.)
#include "form1_fixture.h"

#include "settings/window_placement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QtTest>

namespace {

const QString kTable = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                      "True,tar,-cf,tar,Directory,False,tar,.\n");

int Px(double twipsValue, double dpi) {
    return qRound(twips::ToPixels(twipsValue, dpi));
}

} // namespace

class TestForm1Screens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void layoutFollowsTheScreensDpi();
    void placementAcrossTheScreens_data();
    void placementAcrossTheScreens();
};

void TestForm1Screens::initTestCase() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[1]->logicalDotsPerInchX(), 144.0);
}

void TestForm1Screens::layoutFollowsTheScreensDpi() {
    Form1Fixture f;
    f.writeTable(kTable);
    Form1& form = f.open();
    const auto check = [&](const QString& screenName, double dpi) {
        QTRY_COMPARE(form.screen()->name(), screenName);
        QTRY_COMPARE(twips::DpiY(&form), dpi);
        QTRY_VERIFY2(StatusStripProblems(*form.statusBar(), dpi).isEmpty(),
                     qPrintable(StatusStripProblems(*form.statusBar(), dpi).join(u'\n')));
        // The main window's own layout gives the bar its new place on the next pass.
        QTRY_COMPARE(form.statusBar()->geometry().bottom(), form.height() - 1);
        QCOMPARE(twips::DpiX(&form), dpi);
        const QLabel* label = form.findChild<QLabel*>(QStringLiteral("lbl0"));
        QCOMPARE(label->size(), QSize(Px(615, dpi), Px(255, dpi)));
        QCOMPARE(label->x(), Px(400, dpi));
        const QWidget* results = Grid(form, "MSHFlexGrid1");
        QCOMPARE(results->x(), Px(1000, dpi));
        // The grid ends where the status bar begins: nothing of it hidden, no gap.
        QTRY_COMPARE(results->mapTo(&form, QPoint(0, results->height())).y(),
                     form.statusBar()->geometry().top());
    };
    form.setGeometry(100, 100, 700, 600);
    check(QStringLiteral("left"), 96);
    form.setGeometry(1300, 100, 700, 600);
    check(QStringLiteral("right"), 144);
    form.setGeometry(200, 150, 700, 600);
    check(QStringLiteral("left"), 96);
}

void TestForm1Screens::placementAcrossTheScreens_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("on the right screen")
        << QRect(1500, 200, 600, 400) << QRect(1500, 200, 600, 400);
    QTest::newRow("across both") << QRect(900, 100, 600, 400) << QRect(900, 100, 600, 400);
    QTest::newRow("beyond the right one")
        << QRect(4000, 200, 600, 400) << QRect(2200, 200, 600, 400);
    QTest::newRow("below the left one") << QRect(100, 1000, 600, 400) << QRect(100, 500, 600, 400);
}

void TestForm1Screens::placementAcrossTheScreens() {
    QFETCH(QRect, stored);
    QFETCH(QRect, placed);
    Form1Fixture f;
    f.writeTable(kTable);
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Left", QString::number(stored.left())));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Top", QString::number(stored.top())));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Right", QString::number(stored.right() + 1)));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Bottom", QString::number(stored.bottom() + 1)));
    Form1& form = f.open();
    QTRY_COMPARE(form.geometry(), placed);
}

QTEST_MAIN(TestForm1Screens)
#include "tst_form1_screens.moc"
