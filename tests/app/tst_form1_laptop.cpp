// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a laptop's screen, as the offscreen platform's configuration describes it
// (data/screen_1280x800.json, data/screen_1366x768.json: this program runs once on each). At a
// first start the window is wider than its designed size, as far as the results grid's columns
// and the screen's available area go; a stored placement is kept as it was.
#include "form1_fixture.h"

#include "settings/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

const QString kTable = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                      "True,tar,-cf,tar,Directory,False,tar,.\n");

// The client area the window was designed for, 8715 twips wide.
int DesignedWidth(QWidget* window) {
    return qRound(twips::ToPixels(8715, twips::DpiX(window)));
}

} // namespace

class TestForm1Laptop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstSize_data();
    void firstSize();
};

void TestForm1Laptop::initTestCase() {
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(screen == QSize(1280, 800) || screen == QSize(1366, 768),
             "run with data/screen_1280x800.json or data/screen_1366x768.json");
}

void TestForm1Laptop::firstSize_data() {
    QTest::addColumn<QString>("hidden"); // [Columns] Hidden
    QTest::addColumn<QRect>("stored");   // [WinPos]; empty: none, no size: the corner only
    QTest::addColumn<bool>("wider");     // than designed
    QTest::addColumn<bool>("allSeen");   // every column shown is in sight, whole
    QTest::newRow("first start") << "" << QRect() << true << false;
    // Some columns hidden: the window is as wide as the others need, the screen has room to spare.
    QTest::newRow("first start, the unpacking hidden")
        << "command,archive,extract,extract_speed,unpack,unpack_speed,unpack_cpu,unpack_memory,"
           "unpack_verify"
        << QRect() << true << true;
    // Three columns fit the designed width: it stays.
    QTest::newRow("first start, most columns hidden")
        << "command,archive,settings,ratio,wall,speed,cpu,parallelism,memory,verify,extract,"
           "extract_speed,unpack,unpack_speed,unpack_cpu,unpack_memory,unpack_verify,status"
        << QRect() << false << true;
    QTest::newRow("corner stored") << "" << QRect(30, 40, 0, 0) << true << false;
    QTest::newRow("placement stored") << "" << QRect(20, 30, 600, 500) << false << false;
}

void TestForm1Laptop::firstSize() {
    QFETCH(QString, hidden);
    QFETCH(QRect, stored);
    QFETCH(bool, wider);
    QFETCH(bool, allSeen);
    Form1Fixture f;
    f.writeTable(kTable);
    if (!hidden.isEmpty())
        QVERIFY(WriteIniString(f.iniPath(), "Columns", "Hidden", hidden));
    if (!stored.isNull()) {
        QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Left", QString::number(stored.left())));
        QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Top", QString::number(stored.top())));
    }
    if (!stored.isEmpty()) {
        QVERIFY(
            WriteIniString(f.iniPath(), "WinPos", "Right", QString::number(stored.right() + 1)));
        QVERIFY(
            WriteIniString(f.iniPath(), "WinPos", "Bottom", QString::number(stored.bottom() + 1)));
    }
    Form1& form = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (!stored.isEmpty()) {
        QTRY_COMPARE(form.geometry(), stored);
        return;
    }
    const QRect available = form.screen()->availableGeometry();
    QTableView* results = Grid(form, "MSHFlexGrid1");
    const QString width = QStringLiteral("%1 of %2, designed %3")
                              .arg(form.width())
                              .arg(available.width())
                              .arg(DesignedWidth(&form));
    QVERIFY2(wider ? form.width() > DesignedWidth(&form) : form.width() == DesignedWidth(&form),
             qPrintable(width));
    QVERIFY(form.width() <= available.width());
    QVERIFY(form.height() <= available.height());
    if (!stored.isNull())
        QCOMPARE(form.geometry().topLeft(), stored.topLeft());
    // Every column shown is seen whole; or, where they need more, the window takes the screen's
    // whole width.
    QVERIFY2((results->horizontalScrollBar()->maximum() == 0) == allSeen, qPrintable(width));
    QVERIFY2(allSeen ? form.width() < available.width() : form.width() == available.width(),
             qPrintable(width));
    // The status bar's strip holds its items whole at this screen's DPI.
    const QStringList strip = StatusStripProblems(*form.statusBar(), twips::DpiY(&form));
    QVERIFY2(strip.isEmpty(), qPrintable(strip.join(u'\n')));
}

QTEST_MAIN(TestForm1Laptop)
#include "tst_form1_laptop.moc"
