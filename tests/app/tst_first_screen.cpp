// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's first screen loads: not the chart's Qt Charts (with its OpenGL), not
// libarchive, not the bold face of the grids' font. Each comes when it is first needed: the chart
// through its module when it is opened, libarchive when a run's archive is read back. One window
// in a process of its own (this program links what the window links, and nothing more), looked at
// through /proc/self/maps.
#include "app/results_model.h"
#include "form1_fixture.h"

#include <QAction>
#include <QDialog>
#include <QTest>

namespace {

constexpr int kRunTimeoutMs = 120000;

// The files mapped into this process whose path holds one of the parts.
QStringList Mapped(const QStringList& parts) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("/proc/self/maps cannot be read")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(std::max<qsizetype>(0, line.indexOf('/'))));
        for (const QString& part : parts)
            if (line.contains('/') && path.contains(part) && !found.contains(path))
                found << path;
    }
    return found;
}

const QStringList kChart = {QStringLiteral("libQt6Charts"), QStringLiteral("libQt6OpenGL"),
                            QStringLiteral("libkalvento_chart")};
const QStringList kArchive = {QStringLiteral("libarchive.so")};
const QStringList kBold = {QStringLiteral("CJK-Bold")};

} // namespace

class TestFirstScreen : public QObject {
    Q_OBJECT
private slots:
    void loadsEachPartWhenFirstNeeded();
};

void TestFirstScreen::loadsEachPartWhenFirstNeeded() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"));
    Form1& form = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.windowIcon().isNull()); // all the first screen draws, drawn
    QCOMPARE(Mapped(kChart), QStringList{});
    QCOMPARE(Mapped(kArchive), QStringList{});
    QCOMPARE(Mapped(kBold), QStringList{});

    // The chart opens through its module, which brings Qt Charts.
    form.findChild<QAction*>(QStringLiteral("mnChart"))->trigger();
    auto* chart = form.findChild<QDialog*>(QStringLiteral("TradeOffChart"));
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
    QCOMPARE(Mapped({QStringLiteral("libkalvento_chart.so")}).size(), 1);
    QVERIFY(!Mapped({QStringLiteral("libQt6Charts")}).isEmpty());
    QCOMPARE(Mapped(kArchive), QStringList{});
    chart->close();

    // A run reads its archive back: libarchive is opened then, and the check is made.
    const QString folder = MakeFolder(f.folder, QStringLiteral("input"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, kRunTimeoutMs);
    QCOMPARE(f.prompts.messageTexts(), (QStringList{folder, QStringLiteral("全圧縮完了")}));
    QCOMPARE(CellText(Grid(form, "MSHFlexGrid1"), 0, ResultsModel::Verify), QStringLiteral("一致"));
    QCOMPARE(Mapped(kArchive).size(), 1);
}

QTEST_MAIN(TestFirstScreen)
#include "tst_first_screen.moc"
