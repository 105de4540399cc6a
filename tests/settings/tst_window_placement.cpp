// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window_placement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window side of the interface: it hands out and records placements as a real window would.
struct RecordingWindow : PlacementWindow {
    // What GetPlacement answers. A test sets it to stand for the window before a save or a
    // restore.
    WindowPlacementRecord current;
    // Every placement received, in order, so a test can check both how often a restore placed the
    // window and with what.
    QList<WindowPlacementRecord> applied;

    WindowPlacementRecord GetPlacement() const override { return current; }
    void SetPlacement(const WindowPlacementRecord& placement) override {
        applied.append(placement);
        // A later GetPlacement sees the new placement, as it would with a real window.
        current = placement;
    }
};

// Takes the four edges, not a width and height, in the order left, top, right, bottom. The INI
// file lists them as Left, Right, Top, Bottom.
WindowPlacementRecord Placement(int left, int top, int right, int bottom, int showCmd) {
    WindowPlacementRecord placement;
    placement.left = left;
    placement.top = top;
    placement.right = right;
    placement.bottom = bottom;
    placement.showCmd = showCmd;
    return placement;
}

} // namespace

// Lets the record serve as a column of the test tables, which hold QVariant cells.
Q_DECLARE_METATYPE(WindowPlacementRecord)

namespace QTest {
// QCOMPARE uses this to print both records when they differ. Qt Test releases the text with
// delete[], so it has to be a copy made by qstrdup and not a pointer into the temporary array.
template <> char* toString(const WindowPlacementRecord& p) {
    return qstrdup(QStringLiteral("left %1 top %2 right %3 bottom %4 showCmd %5")
                       .arg(p.left)
                       .arg(p.top)
                       .arg(p.right)
                       .arg(p.bottom)
                       .arg(p.showCmd)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// QCOMPARE needs this operator. It decides what counts as the same placement: the four edges and
// the show state.
bool operator==(const WindowPlacementRecord& a, const WindowPlacementRecord& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           a.showCmd == b.showCmd;
}

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void ontoAttachedScreens_data();
    void ontoAttachedScreens();
    void roundTrip_data();
    void roundTrip();
    void restoreStored_data();
    void restoreStored();
    void saveKeepsOtherSections();
    void winPosIniPath_data();
    void winPosIniPath();

private:
    // Shared by the tests that write files, each under its own name; rows that reuse a name remove
    // the old file first.
    QTemporaryDir m_dir;
};

void TestWindowPlacement::roundTrip_data() {
    QTest::addColumn<WindowPlacementRecord>("placement");
    QTest::addColumn<QByteArray>("expectedFile");

    // The expected bytes fix the order of the keys as well as the values, because a new file lists
    // them in the order they are written.
    QTest::newRow("normal") << Placement(100, 50, 681, 610, 1)
                            << QByteArray("[WinPos]\nLeft=100\nRight=681\nTop=50\nBottom=610\n"
                                          "showCmd=1\n");
    // Coordinates left of or above the main monitor are negative and have to keep their sign in
    // both directions.
    QTest::newRow("left of the main monitor") << Placement(-1600, -20, -1019, 540, 1)
                                              << QByteArray("[WinPos]\nLeft=-1600\nRight=-1019\n"
                                                            "Top=-20\nBottom=540\nshowCmd=1\n");
    // A maximized window keeps its restored rectangle beside the show state.
    QTest::newRow("maximized") << Placement(10, 20, 591, 580, 3)
                               << QByteArray("[WinPos]\nLeft=10\nRight=591\nTop=20\nBottom=580\n"
                                             "showCmd=3\n");
    QTest::newRow("minimized") << Placement(0, 0, 581, 560, 2)
                               << QByteArray("[WinPos]\nLeft=0\nRight=581\nTop=0\nBottom=560\n"
                                             "showCmd=2\n");
}

// Saves from one window and restores into another. The second starts with edges that no row uses,
// so each edge it ends up with must have come from the file.
void TestWindowPlacement::roundTrip() {
    QFETCH(WindowPlacementRecord, placement);
    QFETCH(QByteArray, expectedFile);
    const QString path = m_dir.filePath(QStringLiteral("round.ini"));
    QFile::remove(path);

    RecordingWindow closing;
    closing.current = placement;
    SaveWindowPlacement(closing, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expectedFile);

    RecordingWindow opening;
    opening.current = Placement(200, 200, 400, 400, 1);
    RestoreWindowPlacement(opening, path);
    QCOMPARE(opening.applied.size(), 1);
    QCOMPARE(opening.applied.first(), placement);
}

// Null content means there is no INI file.
void TestWindowPlacement::restoreStored_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<WindowPlacementRecord>("expected");

    // The window as the system first placed it.
    const auto current = [](int left, int right, int showCmd = 1) {
        // Top and bottom are the same in every row and match the window set up in restoreStored,
        // so a row spells out only what the file may change.
        return Placement(left, 30, right, 530, showCmd);
    };
    // Even without a file the window is placed once, with the values it already had.
    QTest::newRow("no file") << QByteArray() << current(100, 700);
    QTest::newRow("no section") << QByteArray("[Other]\nLeft=5\n") << current(100, 700);
    // Each key falls back on its own. Right stays at 700 while Left moves from 100 to 40, so the
    // width grows from 600 to 660.
    QTest::newRow("only Left: width changes with it")
        << QByteArray("[WinPos]\nLeft=40\n") << current(40, 700);
    QTest::newRow("names in other case")
        << QByteArray("[winpos]\n LEFT = -8 \nSHOWCMD=3\n") << current(-8, 700, 3);
    QTest::newRow("plus sign") << QByteArray("[WinPos]\nLeft=+5\n") << current(5, 700);
    // Both ends of the int range are valid values and must not be taken for overflow.
    QTest::newRow("32-bit limits") << QByteArray("[WinPos]\nLeft=-2147483648\nRight=2147483647\n")
                                   << current(int(-2147483647 - 1), 2147483647);

    // Stricter than profile::ReadInt, which reads "12abc" as 12 and wraps 2147483648. Here the
    // whole text has to be a decimal number within the int range, or the window keeps its current
    // value.
    const QList<QByteArray> noNumbers = {
        "",    "abc",  "12abc",      "1.5",         "-",
        "1 2", "0x10", "2147483648", "-2147483649", "99999999999999999999"};
    // Right=650 is valid in each of these files and still has to take effect, so one bad value
    // does not discard the others.
    for (const QByteArray& value : noNumbers)
        QTest::addRow("Left \"%s\" keeps the current value", value.constData())
            << "[WinPos]\nLeft=" + value + "\nRight=650\n"
            << current(100, 650);
}

void TestWindowPlacement::restoreStored() {
    QFETCH(QByteArray, content);
    QFETCH(WindowPlacementRecord, expected);
    const QString path = m_dir.filePath(QStringLiteral("stored.ini"));
    QFile::remove(path);
    // Null means no file, while an empty array would still create one.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    RecordingWindow window;
    window.current = Placement(100, 30, 700, 530, 1);
    RestoreWindowPlacement(window, path);
    QCOMPARE(window.applied.size(), 1);
    QCOMPARE(window.applied.first(), expected);
    // A restore only reads: it neither creates a missing file nor removes an existing one.
    QCOMPARE(QFile::exists(path), !content.isNull());
}

void TestWindowPlacement::saveKeepsOtherSections() {
    const QString path = m_dir.filePath(QStringLiteral("shared.ini"));
    // The section already holds showCmd and Left, in another order than a save uses. Both are
    // replaced where they stand, and the missing Right, Top and Bottom are added after them.
    const QByteArray before = "; user notes\n[Font]\nName=ＭＳ Ｐゴシック\n\n"
                              "[WinPos]\nshowCmd=2\nLeft=1\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    // Closing flushes the bytes to disk before the save reads the file. The later open starts
    // afresh from the path and so sees the saved content.
    file.close();

    RecordingWindow window;
    window.current = Placement(10, 20, 30, 40, 1);
    SaveWindowPlacement(window, path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("; user notes\n[Font]\nName=ＭＳ Ｐゴシック\n\n"
                                        "[WinPos]\nshowCmd=1\nLeft=10\nRight=30\nTop=20\n"
                                        "Bottom=40\n"));
}

void TestWindowPlacement::winPosIniPath_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("expected");

    QTest::newRow("normal folder") << "/opt/kalvento"
                                   << "kalvento"
                                   << "/opt/kalvento/kalvento.ini";
    // The slash at the end must not be doubled.
    QTest::newRow("folder ending in slash") << "/opt/kalvento/"
                                            << "kalvento"
                                            << "/opt/kalvento/kalvento.ini";
    QTest::newRow("root folder") << "/"
                                 << "kalvento"
                                 << "/kalvento.ini";
    QTest::newRow("extension dropped") << "/tools"
                                       << "bench.exe"
                                       << "/tools/bench.ini";
    // Only the text after the last dot is replaced, so "a.b.exe" becomes "a.b.ini".
    QTest::newRow("only the last extension") << "/tools"
                                             << "a.b.exe"
                                             << "/tools/a.b.ini";
    // The only dot is the first character. Treating it as the start of an extension would leave an
    // empty name in front of ".ini".
    QTest::newRow("leading dot is no extension") << "/tools"
                                                 << ".bench"
                                                 << "/tools/.bench.ini";
    // A dot in the folder does not count; the extension is looked for in the executable's name
    // alone.
    QTest::newRow("folder with a dot") << "/home/u/k.d"
                                       << "kalvento"
                                       << "/home/u/k.d/kalvento.ini";
}

void TestWindowPlacement::winPosIniPath() {
    QFETCH(QString, folder);
    QFETCH(QString, executable);
    QFETCH(QString, expected);
    QCOMPARE(WinPosIniPath(folder, executable), expected);
}

void TestWindowPlacement::ontoAttachedScreens_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("placed");
    // QRect takes x, y, width and height, unlike Placement above. The three screens stand side by
    // side and share edges: left ends where full begins, and right starts at x 1920.
    const QRect full(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QRect left(-1920, 0, 1920, 1080);
    const QList<QRect> one{full};
    // Reachable where it is: left alone.
    QTest::newRow("on the only screen")
        << QRect(100, 100, 600, 400) << one << QRect(100, 100, 600, 400);
    // 220 pixels of its width are still on the screen (1920 - 1700), and that is enough to leave
    // it alone, even with its top edge 50 above the screen.
    QTest::newRow("partly past an edge")
        << QRect(1700, -50, 600, 400) << one << QRect(1700, -50, 600, 400);
    QTest::newRow("on a second screen")
        << QRect(2000, 100, 600, 400) << QList<QRect>{full, right} << QRect(2000, 100, 600, 400);
    QTest::newRow("on a screen left of the first")
        << QRect(-1500, 200, 600, 400) << QList<QRect>{left, full} << QRect(-1500, 200, 600, 400);
    // The monitor it was on is gone: onto the nearest edge, moved as little as it can be.
    QTest::newRow("right of the only screen")
        << QRect(2500, 100, 600, 400) << one << QRect(1320, 100, 600, 400);
    // Only y changes: 1080 - 400 = 680 is the lowest position at which the whole height fits.
    QTest::newRow("below it") << QRect(100, 1500, 600, 400) << one << QRect(100, 680, 600, 400);
    QTest::newRow("far up and left")
        << QRect(-5000, -5000, 600, 400) << one << QRect(0, 0, 600, 400);
    // The screen's last column is 1919, so a window starting at 1920 only touches it and counts as
    // off the screen.
    QTest::newRow("just past the right edge")
        << QRect(1920, 300, 600, 400) << one << QRect(1320, 300, 600, 400);
    // The second screen ends at 1920 + 1280 = 3200, so x becomes 3200 - 600 = 2600.
    QTest::newRow("the nearer of two")
        << QRect(3400, 100, 600, 400) << QList<QRect>{full, right} << QRect(2600, 100, 600, 400);
    // The window covers 1010 to 1160, which is 10 pixels from the left screen and 40 from the
    // right one. It goes to the left screen, at 1000 - 150 = 850.
    QTest::newRow("in the gap between two")
        << QRect(1010, 100, 150, 100)
        << QList<QRect>{QRect(0, 0, 1000, 800), QRect(1200, 0, 1000, 800)}
        << QRect(850, 100, 150, 100);
    // A size that does not fit is cut to the screen's.
    QTest::newRow("larger than the screen left") << QRect(2500, 0, 2560, 1440) << one << full;
    // Width and height are cut separately: 2400 shrinks to 1920, while the height of 500 and the y
    // of 200 already fit and stay.
    QTest::newRow("wider only") << QRect(-3000, 200, 2400, 500) << one << QRect(0, 200, 1920, 500);
    // The available area: a panel along the top is not covered.
    QTest::newRow("above a panel")
        << QRect(100, -500, 600, 400) << QList<QRect>{QRect(0, 30, 1920, 1050)}
        << QRect(100, 30, 600, 400);
    // With no screen to move onto, the rectangle comes back unchanged.
    QTest::newRow("no screens known")
        << QRect(5000, 5000, 600, 400) << QList<QRect>{} << QRect(5000, 5000, 600, 400);
}

void TestWindowPlacement::ontoAttachedScreens() {
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, placed);
    QCOMPARE(OntoAttachedScreens(stored, screens), placed);
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
