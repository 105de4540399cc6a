// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison view as a user reaches it: 結果 → 比較… with two saved files chosen through the
// prompts, its table's verdicts, tints and tooltips, the threshold, sorting, the chart's arrows,
// saving, and what a cancelled dialog or a file that is not results does.
#include "app/comparison_model.h"
#include "app/comparison_view.h"
#include "form1_fixture.h"
#include "report/result_export.h"
#include "scripted_prompts.h"

#include <QAction>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineF>
#include <QLineSeries>
#include <QPolygonF>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableView>
#include <QTest>

#include <cmath>

namespace {

// count runs spread evenly over ±0.3% of median.
QList<double> Tight(double median, int count = 10) {
    QList<double> values;
    // Tight(1.0) runs from 0.997 to 1.003 in ten even steps, so its middle is the median asked
    // for. A count of 1 is taken apart because count - 1 would make the division 0 by 0.
    for (int i = 0; i < count; ++i)
        values << (count == 1 ? median : median * (1 + 0.003 * (2.0 * i / (count - 1) - 1)));
    return values;
}

// A negative number gives /tmp/photos.tar.xz, 0 gives /tmp/photos_0.tar.xz. The two runs use one
// each, so their archive paths and command lines differ for the same row, and the tests expect the
// rows to be matched all the same.
RecordRow Row(const char* ext, const char* option, const QList<double>& seconds, qint64 size,
              int number) {
    RecordRow row;
    row.cells = MakeCommandRow(1, QStringLiteral("True"), QString::fromUtf8(ext),
                               QString::fromUtf8(option), QString(), QStringLiteral("Directory"),
                               QStringLiteral("False"), QStringLiteral("tar"), QStringLiteral("."));
    RowResult& r = row.result;
    r.ext = row.cells.ext;
    r.archivePath = r.shownPath =
        QStringLiteral("/tmp/photos%1.%2")
            .arg(number < 0 ? QString() : u'_' + QString::number(number), r.ext);
    r.commandLine = QStringLiteral("tar %1 %2 .").arg(row.cells.option, r.archivePath);
    r.sizeBytes = size;
    for (double s : seconds) {
        RowSample sample;
        // Rounded, not cut off: 0.103 has no exact double, and truncation could lose a nanosecond.
        sample.wallNs = std::llround(s * 1e9);
        sample.userCpuUs = std::llround(s * 0.9e6);
        sample.sysCpuUs = 0;
        sample.peakRssKb = 2048;
        sample.sizeBytes = size;
        r.samples << sample;
    }
    return row;
}

RunRecord Record(int day, const QList<RecordRow>& rows) {
    RunRecord record;
    record.kalventoVersion = QStringLiteral("1.1");
    record.date = QDateTime(QDate(2026, 12, day), QTime(10, 0));
    record.folderName = QStringLiteral("写真");
    record.input.files = 3;
    record.input.bytes = 100'000;
    record.plan.repeats = 10;
    record.rows = rows;
    // The ordinal follows the place in the list, so tar.gz is row 2 in Before and row 1 in After.
    for (int i = 0; i < record.rows.size(); ++i)
        record.rows[i].result.ordinal = i + 1;
    return record;
}

// tar.xz got 10% slower, tar.gz 10% faster, tar.zst 3% slower (within 5%) and 12 bytes larger,
// tar.lz 30% slower over one run each, and tar.bz2 is only before.
RunRecord Before() {
    return Record(22, {Row("tar.xz", "-cJf", Tight(1.0), 50'000, -1),
                       Row("tar.gz", "-czf", Tight(0.2), 60'000, -1),
                       Row("tar.zst", "-I zstd -cf", Tight(0.1), 55'000, -1),
                       Row("tar.lz", "-I lzip -cf", Tight(2.0, 1), 49'000, -1),
                       Row("tar.bz2", "-cjf", Tight(0.5), 52'000, -1)});
}

// The first two rows are in the other order than in Before, so pairing rows by position would
// compare tar.gz with tar.xz and upset every verdict expected below.
RunRecord After() {
    RunRecord after = Record(23, {Row("tar.gz", "-czf", Tight(0.18), 60'000, 0),
                                  Row("tar.xz", "-cJf", Tight(1.1), 50'000, 0),
                                  Row("tar.zst", "-I zstd -cf", Tight(0.103), 55'012, 0),
                                  Row("tar.lz", "-I lzip -cf", Tight(2.6, 1), 49'000, 0)});
    // Dropping the last sample drops the slowest, which moves the middle down by about 0.03%: 1.1
    // becomes 1.0996 and still shows as 1.100. The size check spares tar.lz, which would otherwise
    // have no run left.
    for (RecordRow& row : after.rows) // the same row counts fewer runs: 9 against 10
        if (row.result.samples.size() > 1)
            row.result.samples.removeLast();
    return after;
}

// Reads the rows in the order the model has at the moment, so the same call shows the effect of a
// sort.
QStringList Column(const QAbstractItemModel* model, int column, int role = Qt::DisplayRole) {
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data(role).toString();
    return texts;
}

// The tint a user sees: none, red-ish or green-ish.
QString Tint(const QAbstractItemModel* model, int row, int column) {
    // A cell without a background gives an invalid variant, which is told apart from a brush of a
    // neutral colour.
    const QVariant brush = model->index(row, column).data(Qt::BackgroundRole);
    if (!brush.isValid())
        return QStringLiteral("none");
    const QColor c = brush.value<QBrush>().color();
    // The margins leave room for pale tints: (255, 200, 200) counts as red, since 255 is more than
    // 230. The exact shades can change without breaking the tests.
    if (c.red() > c.green() + 30 && c.red() > c.blue() + 30)
        return QStringLiteral("red");
    if (c.green() > c.red() + 20 && c.green() > c.blue() + 20)
        return QStringLiteral("green");
    // Neither red nor green: the colour's own name is returned, so a failed comparison prints what
    // was there.
    return c.name();
}

} // namespace

// Qt Test calls init before each test function and again before each data row, so every case gets
// a new folder, window and set of scripted answers. The helpers are outside the private slots, as
// Qt Test would run them as tests otherwise.
class TestComparisonView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void openedFromTheMenu();
    void cancelledOrNotResults_data();
    void cancelledOrNotResults();
    void thresholdChangesTheVerdicts();
    void sortsByValue();
    void chartJoinsBeforeToAfter();
    void withoutTheChartModule();
    void saves_data();
    void saves();

private:
    // The window, 結果 → 比較… answered with the two saved runs; the view it opened.
    ComparisonView* OpenFromTheMenu(const Form1Options& options);
    ComparisonView* OpenFromTheMenu() { return OpenFromTheMenu(m_fixture->options()); }

    // Replacing it destroys the previous window and its temporary folder. Within the fixture the
    // window is declared last and so goes first, while the prompts it was given a pointer to still
    // exist.
    std::unique_ptr<Form1Fixture> m_fixture;
    QString m_before;
    QString m_after;
};

void TestComparisonView::init() {
    m_fixture = std::make_unique<Form1Fixture>();
    // The window needs a command table in its program folder; this one row is never run, as the
    // comparison works on saved files alone.
    m_fixture->writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                         "True,tar,--force-local -cf,,Directory,False,tar,.\n"));
    m_before = m_fixture->path(QStringLiteral("before.json"));
    m_after = m_fixture->path(QStringLiteral("after.json"));
    // Written by the program's own JSON export, so these tests also cover reading back what it
    // saves.
    QVERIFY(WriteBytes(m_before, ExportRecord(Before(), ExportFormat::Json)));
    QVERIFY(WriteBytes(m_after, ExportRecord(After(), ExportFormat::Json)));
}

// Gives null when the menu item is missing, has another text, or opened no view. It returns a
// value, so it cannot use QVERIFY itself; each caller checks the pointer before using it. The view
// is a child of the window and must not be used after the fixture is replaced.
ComparisonView* TestComparisonView::OpenFromTheMenu(const Form1Options& options) {
    Form1& form = m_fixture->open(options);
    // The answers are given in order, so the first file is the run before and the second the run
    // after. They must be in place before the trigger, which asks for them at once.
    m_fixture->prompts.openFileAnswers = {m_before, m_after};
    QAction* item = form.findChild<QAction*>(QStringLiteral("mnCompareResults"));
    if (!item || item->text() != QStringLiteral("比較(&C)…"))
        return nullptr;
    item->trigger();
    return form.findChild<ComparisonView*>();
}

void TestComparisonView::openedFromTheMenu() {
    ComparisonView* view = OpenFromTheMenu();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    const QList<ScriptedPrompts::Shown>& shown = m_fixture->prompts.shown;
    // Just the two file dialogs: any message box would be counted here too.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, ScriptedPrompts::Shown::Kind::OpenFile);
    QCOMPARE(shown[0].title, QStringLiteral("比べる前の結果を開く"));
    QCOMPARE(shown[1].title, QStringLiteral("比べる後の結果を開く"));
    QCOMPARE(shown[1].text, m_fixture->folder.path()); // beside the first

    const QTableView* table = view->findChild<QTableView*>(QStringLiteral("comparisonTable"));
    QVERIFY(table);
    const QAbstractItemModel* model = table->model();
    using C = ComparisonModel::Column;
    // The rows come in the order of the first file, with the unmatched one last.
    QCOMPARE(Column(model, C::Format),
             (QStringList{"tar.xz", "tar.gz", "tar.zst", "tar.lz", "tar.bz2"}));
    QCOMPARE(Column(model, C::Verdict),
             (QStringList{"遅くなった", "速くなった", "変化なし", "遅くなった（しきい値のみ）",
                          "前の実行だけ"}));
    // Each value is after divided by before, so 0.18 / 0.2 shows as 0.900. The star marks tar.lz,
    // with one run on each side and thus no interval; tar.bz2 has nothing to divide.
    QCOMPARE(Column(model, C::Wall), (QStringList{"1.100", "0.900", "1.030", "1.300*", ""}));
    // Tinted where the change is beyond the noise only.
    QStringList wallTints, verdictTints;
    for (int r = 0; r < model->rowCount(); ++r) {
        wallTints << Tint(model, r, C::Wall);
        verdictTints << Tint(model, r, C::Verdict);
    }
    // tar.zst is within the 5% threshold, and tar.lz, though 30% slower, has no interval to show
    // that it is more than noise.
    QCOMPARE(wallTints, (QStringList{"red", "green", "none", "none", "none"}));
    QCOMPARE(verdictTints, (QStringList{"red", "green", "none", "none", "none"}));
    // The changed size is shown, and stands out.
    QCOMPARE(model->index(2, C::SizeBefore).data().toString(), "55000");
    QCOMPARE(model->index(2, C::SizeAfter).data().toString(), "55012");
    QVERIFY(model->index(2, C::SizeAfter).data(Qt::FontRole).value<QFont>().bold());
    // tar.xz has 50000 bytes in both runs, so its cell asks for no font of its own.
    QVERIFY(!model->index(0, C::SizeAfter).data(Qt::FontRole).isValid());
    QVERIFY(model->index(2, C::SizeAfter).data(Qt::ToolTipRole).toString().contains("+12"));
    // The interval in the tooltip, or why there is none.
    const QString slower = model->index(0, C::Wall).data(Qt::ToolTipRole).toString();
    // The interval is matched only up to 1.09, which leaves its last digits free, and 1.050 is the
    // 5% threshold as a ratio.
    QVERIFY2(slower.contains("95% 信頼区間: 1.09") && slower.contains("（10 回 / 9 回）") &&
                 slower.contains("区間がすべて 1.050 より上です"),
             qPrintable(slower));
    const QString once = model->index(3, C::Wall).data(Qt::ToolTipRole).toString();
    QVERIFY2(once.contains("区間なし: 片方の測定が 1 回だけです"), qPrintable(once));
    QVERIFY(view->findChild<QLabel*>(QStringLiteral("notes"))
                ->text()
                .contains("ばらつきを越えて遅くなった行があります"));
    view->close();
    // The view may be deleted only when events are next handled, so this waits for it. The view
    // pointer must not be used from here on.
    QTRY_VERIFY(!m_fixture->form->findChild<ComparisonView*>()); // gone once closed
}

void TestComparisonView::cancelledOrNotResults_data() {
    // The answers are words and not paths because this function runs before init has made the
    // row's folder; the test turns them into paths.
    QTest::addColumn<QStringList>("answers"); // NOTES: a text file, NONE: a missing file
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("message");
    QTest::newRow("the first cancelled") << QStringList{} << 1 << QString();
    QTest::newRow("the second cancelled") << QStringList{"BEFORE"} << 2 << QString();
    // The second answer is never asked for: the first file is refused before the second dialog,
    // hence one dialog.
    QTest::newRow("not results")
        << QStringList{"NOTES", "AFTER"} << 1
        << "結果を開けませんでした。\nJSON として読めません（1 バイト目）。";
    QTest::newRow("a missing second")
        << QStringList{"BEFORE", "NONE"} << 2 << "結果を開けませんでした。\nNo such file";
}

void TestComparisonView::cancelledOrNotResults() {
    QFETCH(QStringList, answers);
    QFETCH(int, dialogs);
    QFETCH(QString, message);
    QVERIFY(WriteBytes(m_fixture->path(QStringLiteral("notes.txt")), "not results\n"));
    Form1& form = m_fixture->open();
    // Any word but the first three leads to none.json, which nothing creates. An empty list leaves
    // the first dialog without an answer, which counts as cancelled.
    for (const QString& answer : answers)
        m_fixture->prompts.openFileAnswers
            << (answer == u"BEFORE"  ? m_before
                : answer == u"AFTER" ? m_after
                : answer == u"NOTES" ? m_fixture->path(QStringLiteral("notes.txt"))
                                     : m_fixture->path(QStringLiteral("none.json")));
    form.findChild<QAction*>(QStringLiteral("mnCompareResults"))->trigger();
    QVERIFY(!form.findChild<ComparisonView*>());
    // The list of prompts shown holds message boxes too, so only the file dialogs are counted.
    int opened = 0;
    for (const ScriptedPrompts::Shown& s : m_fixture->prompts.shown)
        opened += s.kind == ScriptedPrompts::Shown::Kind::OpenFile;
    QCOMPARE(opened, dialogs);
    // An empty message stands for no box at all: cancelling is silent, while a file that cannot be
    // used is reported once.
    QCOMPARE(m_fixture->prompts.messageTexts(),
             message.isEmpty() ? QStringList{} : QStringList{message});
}

// A threshold of 0 takes any change beyond the noise: the 3% of tar.zst is one.
void TestComparisonView::thresholdChangesTheVerdicts() {
    ComparisonView* view = OpenFromTheMenu();
    QVERIFY(view);
    QAbstractItemModel* model = view->Model();
    QCOMPARE(model->index(2, ComparisonModel::Verdict).data().toString(), "変化なし");
    // Setting the value in code has the same effect as typing it: the open model is judged again,
    // without reading the files a second time.
    view->findChild<QDoubleSpinBox*>(QStringLiteral("threshold"))->setValue(0);
    QCOMPARE(model->index(2, ComparisonModel::Verdict).data().toString(), "遅くなった");
    QCOMPARE(Tint(model, 2, ComparisonModel::Wall), "red");
    // The bound named in the tooltip follows the threshold: 1.050 at 5%, 1.000 at 0. The runs
    // spread by 0.3%, so an interval around 1.03 stays clear of 1.000.
    QVERIFY(model->index(2, ComparisonModel::Wall)
                .data(Qt::ToolTipRole)
                .toString()
                .contains("区間がすべて 1.000 より上です"));
}

void TestComparisonView::sortsByValue() {
    ComparisonView* view = OpenFromTheMenu();
    QVERIFY(view);
    QTableView* table = view->findChild<QTableView*>(QStringLiteral("comparisonTable"));
    // The first click on a column sorts upwards, a second on the same column turns it round.
    ClickHeader(table, ComparisonModel::Wall);
    const QAbstractItemModel* model = table->model();
    // Ascending by the ratio, the row without one last.
    QCOMPARE(Column(model, ComparisonModel::Format),
             (QStringList{"tar.gz", "tar.zst", "tar.xz", "tar.lz", "tar.bz2"}));
    // Only the four rows with a ratio change places; tar.bz2 stays last and does not come first as
    // a plain reversal would put it.
    ClickHeader(table, ComparisonModel::Wall);
    QCOMPARE(Column(model, ComparisonModel::Format),
             (QStringList{"tar.lz", "tar.xz", "tar.zst", "tar.gz", "tar.bz2"}));
    // The verdicts sort the worst first; a new threshold keeps the order chosen.
    ClickHeader(table, ComparisonModel::Verdict);
    // tar.xz is the only row slower beyond the noise at 5%, so it must lead; tar.lz has the
    // weaker, threshold-only verdict.
    QCOMPARE(Column(model, ComparisonModel::Format).first(), "tar.xz");
    // At 0 tar.zst becomes slower too. It can be among the first two only if the rows are sorted
    // anew after the verdicts change.
    view->findChild<QDoubleSpinBox*>(QStringLiteral("threshold"))->setValue(0);
    QCOMPARE(Column(model, ComparisonModel::Verdict).mid(0, 2),
             (QStringList{"遅くなった", "遅くなった"}));
}

// A line from each matched row's point before to its point after, its after end a dot of the
// verdict's colour labelled with the format and a head; the row only before has none.
void TestComparisonView::chartJoinsBeforeToAfter() {
    ComparisonView* view = OpenFromTheMenu();
    QVERIFY(view);
    QStringList arrows;
    // Keyed by label, so the order of the dots does not matter, unlike that of the arrows.
    QMap<QString, QString> dots; // label -> colour
    for (QAbstractSeries* series :
         view->findChild<QChartView*>(QStringLiteral("comparisonChart"))->chart()->series()) {
        // The series are told apart by object name alone, and the casts rely on it: an arrow must
        // be a line series, an afterPoint a scatter series.
        if (series->objectName() == QLatin1String("arrow")) {
            const auto* line = static_cast<QLineSeries*>(series);
            QCOMPARE(line->count(), 2);
            // Three decimals hide the small shift from the run After leaves out: 1.0996 reads
            // 1.100.
            arrows << QStringLiteral("%1→%2")
                          .arg(line->at(0).x(), 0, 'f', 3)
                          .arg(line->at(1).x(), 0, 'f', 3);
        }
        if (series->objectName() == QLatin1String("afterPoint")) {
            const auto* dot = static_cast<QScatterSeries*>(series);
            const QColor c = dot->color();
            dots.insert(dot->pointLabelsFormat(), c.red() > c.green() + 30   ? "red"
                                                  : c.green() > c.red() + 30 ? "green"
                                                                             : "grey");
        }
    }
    // The x values are seconds, in the order of the first file. tar.bz2 has no point after, so no
    // arrow.
    QCOMPARE(arrows, (QStringList{"1.000→1.100", "0.200→0.180", "0.100→0.103", "2.000→2.600"}));
    QCOMPARE(dots,
             (QMap<QString, QString>{
                 {"tar.xz", "red"}, {"tar.gz", "green"}, {"tar.zst", "grey"}, {"tar.lz", "grey"}}));

    // Each line long enough to carry a head ends in one: its tip at the dot, its base towards the
    // ring. A shorter one has none (the dot beside its ring shows the move).
    auto* chartView = view->findChild<QChartView*>(QStringLiteral("comparisonChart"));
    // The size decides how many pixels a move takes up, and so which lines are long enough for a
    // head. Waiting for the window and handling its events lets the layout settle before positions
    // are read.
    view->resize(1400, 1000);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCoreApplication::processEvents();
    QChart* chart = chartView->chart();
    QList<QLineF> lines; // in the scene, as drawn
    for (QAbstractSeries* series : chart->series())
        if (series->objectName() == QLatin1String("arrow")) {
            auto* line = static_cast<QLineSeries*>(series);
            // The points are values on the axes; both mappings are needed to bring them to scene
            // coordinates, where they are compared with the heads.
            lines << QLineF(chart->mapToScene(chart->mapToPosition(line->at(0), line)),
                            chart->mapToScene(chart->mapToPosition(line->at(1), line)));
        }
    const QVariantList heads = chartView->property("arrowHeads").toList();
    constexpr double kShortestWithHead = 28; // the dot and twice a head's length
    // Counts the heads apart from the lines, since short lines are skipped. The heads must
    // therefore come in the same order as the lines.
    qsizetype h = 0;
    for (const QLineF& line : lines) {
        if (line.length() < kShortestWithHead)
            continue;
        QVERIFY(h < heads.size());
        const QPolygonF head = heads[h++].value<QPolygonF>();
        QCOMPARE(head.size(), 3);
        // The first corner is the tip, the other two the base, whose midpoint is used for the
        // direction.
        const QPointF tip = head[0];
        const QPointF base = (head[1] + head[2]) / 2;
        // The tip may lie up to 7 from the line's end, as the dot covers that end. The next check
        // makes sure the head points from before to after: its base is nearer the start than its
        // tip.
        QVERIFY(QLineF(tip, line.p2()).length() <= 7);
        QVERIFY(QLineF(base, line.p1()).length() < QLineF(tip, line.p1()).length());
    }
    // Without this the loop could skip every line and the test would pass having looked at no
    // head.
    QVERIFY2(h > 0, "no line long enough for a head: the fixture's moves are too small");
    // Equal counts also mean that no short line was given a head.
    QCOMPARE(heads.size(), h);
}

// A chart module that cannot be loaded leaves the comparison without its chart, says why, and
// the table is there as ever.
void TestComparisonView::withoutTheChartModule() {
    Form1Options options = m_fixture->options();
    // The path must not exist on any machine that runs the test, since it is the failure to load
    // that is wanted.
    options.chartModulePath = QStringLiteral("/nonexistent/libkalvento_chart.so");
    ComparisonView* view = OpenFromTheMenu(options);
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(!view->findChild<QChartView*>());
    // The four matched rows and the one only before.
    QCOMPARE(view->findChild<QTableView*>(QStringLiteral("comparisonTable"))->model()->rowCount(),
             5);
    const QStringList messages = m_fixture->prompts.messageTexts();
    // One message although three prompts were shown: the two file dialogs are not in this list.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral(
                 "グラフの部品を読み込めないため、比較はグラフなしで開きます。\n")) &&
                 messages[0].contains(
                     QStringLiteral("/nonexistent/libkalvento_chart.so がありません。")),
             qPrintable(messages[0]));
}

void TestComparisonView::saves_data() {
    // The start of the file is enough to tell the formats apart, and leaves the rest of each free
    // to change.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("json") << "comparison.json" << QByteArray("{");
    QTest::newRow("csv") << "comparison.csv" << QByteArray("match,ext,");
    QTest::newRow("markdown") << "comparison.md" << QByteArray("# Kalvento の比較");
    QTest::newRow("text") << "comparison.txt" << QByteArray("前: 写真, 3 ファイル");
    // The page in the window's language.
    QTest::newRow("html") << "comparison.html" << QByteArray("<!DOCTYPE html>\n<html lang=\"ja\">");
    // The upper-case ending shows that the format is chosen without regard to case.
    QTest::newRow("htm") << "comparison.HTM" << QByteArray("<!DOCTYPE html>\n<html lang=\"ja\">");
}

void TestComparisonView::saves() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    ComparisonView* view = OpenFromTheMenu();
    QVERIFY(view);
    const QString path = m_fixture->path(name);
    // Has to be set before the click, which asks for the name and writes the file before it
    // returns.
    m_fixture->prompts.saveFileAnswers = {path};
    view->findChild<QPushButton*>(QStringLiteral("saveComparison"))->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith(start), bytes.left(100));
    if (name.endsWith(QLatin1String(".json"))) {
        const QJsonObject top = QJsonDocument::fromJson(bytes).object();
        // Matched rows and the unmatched one are kept in separate lists, so 4 and 1 and not 5.
        QCOMPARE(top.value("rows").toArray().size(), 4);
        QCOMPARE(top.value("only_before").toArray().size(), 1);
    } else if (start.startsWith("<!DOCTYPE")) {
        // Every matched row in the table, its chart, no script or style but the page's own.
        const QString page = QString::fromUtf8(bytes);
        QVERIFY(page.contains(QStringLiteral("<h1>Kalvento の比較: 写真</h1>")));
        // One dot for each matched row; tar.bz2 has no time after and so none.
        QCOMPARE(page.count(QStringLiteral("<circle class=\"after\"")), 4);
        QCOMPARE(page.count(QStringLiteral("<script")), 1);
    }
    // A save that worked says nothing. It also makes the count of 1 below belong to the refused
    // name alone.
    QCOMPARE(m_fixture->prompts.messageTexts(), QStringList{});
    // A name of no known kind saves nothing, and says so.
    m_fixture->prompts.saveFileAnswers = {m_fixture->path(QStringLiteral("comparison.doc"))};
    view->findChild<QPushButton*>(QStringLiteral("saveComparison"))->click();
    QVERIFY(!QFile::exists(m_fixture->path(QStringLiteral("comparison.doc"))));
    QCOMPARE(m_fixture->prompts.messageTexts().size(), 1);
}

// Q_OBJECT is used in a source file and not in a header, so the generated moc file has to be
// included after the class.
QTEST_MAIN(TestComparisonView)
#include "tst_comparison_view.moc"
