// SPDX-License-Identifier: GPL-3.0-or-later
// The trade-off chart over a results model, opened through its module as the window opens it: its
// points and front, the log switch, live updates, the transfer speed, hovering, saving, its place
// in the 結果 menu, and a module that cannot be used.
#include "app/chart_module.h"
#include "app/results_model.h"
#include "form1_fixture.h"
#include "scripted_prompts.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {

RowResult Row(const char* ext, qint64 size, double seconds,
              RowResult::Status status = RowResult::Status::Ok) {
    static int ordinal = 0;
    RowResult r;
    r.ordinal = ++ordinal;
    r.ext = QString::fromUtf8(ext);
    r.commandLine = QStringLiteral("archiver ") + r.ext;
    r.status = status;
    r.sizeBytes = size;
    r.wallNs = qint64(seconds * 1e9);
    r.userCpuUs = r.sysCpuUs = 1000;
    return r;
}

// tar is the fastest, txz the smallest, tgz between them; zip is beaten by tgz on both. The failed
// row left a tiny archive quickly: were it counted, it would beat every row.
void Fill(ResultsModel& model) {
    model.SetInputBytes(1'000'000);
    model.AppendRows({Row("tar", 1'000'000, 0.01), Row("tgz", 300'000, 0.05),
                      Row("txz", 200'000, 0.5), Row("zip", 350'000, 0.08),
                      Row("7z", 10, 0.001, RowResult::Status::ExitFailed),
                      Row("none", -1, 0.001, RowResult::Status::StartFailed)});
}

// The chart over model, from the module, as the window opens it (and so shown).
QWidget& OpenChart(QWidget& owner, ResultsModel& model, ScriptedPrompts& prompts) {
    QWidget* chart = ChartModule::Open(QString(), &owner, &model, prompts);
    if (!chart)
        qFatal("the chart module did not open: %s", qPrintable(prompts.messageTexts().join(u' ')));
    return *chart;
}

QChart* ChartOf(QWidget& chart) {
    return chart.findChild<QChartView*>(QStringLiteral("chartView"))->chart();
}

QList<QXYSeries*> Series(QWidget& chart, const char* name) {
    QList<QXYSeries*> found;
    for (QAbstractSeries* s : ChartOf(chart)->series())
        if (s->objectName() == QLatin1String(name))
            found.append(static_cast<QXYSeries*>(s));
    return found;
}

// The rows' labels, sorted; a dot and a label for each row, each a series of one point.
QStringList Labels(QWidget& chart) {
    QStringList labels;
    QList<int> dots, labelled;
    for (QXYSeries* s : Series(chart, "row"))
        dots.append(s->count() == 1 ? s->property("place").toInt() : -1);
    for (QXYSeries* s : Series(chart, "label")) {
        labelled.append(s->count() == 1 ? s->property("place").toInt() : -2);
        labels.append(s->pointLabelsFormat());
    }
    std::sort(dots.begin(), dots.end());
    std::sort(labelled.begin(), labelled.end());
    if (dots != labelled)
        return {QStringLiteral("dots and labels differ")};
    labels.sort();
    return labels;
}

QXYSeries* LabelOf(QWidget& chart, const QString& format) {
    for (QXYSeries* label : Series(chart, "label"))
        if (label->pointLabelsFormat() == format)
            return label;
    return nullptr;
}

// The dot of the row labelled so.
QXYSeries* DotOf(QWidget& chart, const QString& format) {
    QXYSeries* label = LabelOf(chart, format);
    for (QXYSeries* dot : Series(chart, "row"))
        if (label && dot->property("place") == label->property("place"))
            return dot;
    return nullptr;
}

QList<QPointF> FrontPoints(QWidget& chart) {
    const QList<QXYSeries*> rings = Series(chart, "frontPoints");
    return rings.size() == 1 ? rings[0]->points() : QList<QPointF>{};
}

QString Recommendations(QWidget& chart) {
    return chart.findChild<QLabel*>(QStringLiteral("recommendations"))->text();
}

// How many labels the chart left out where points crowd.
int LeftOut(const QWidget& chart) {
    return chart.property("leftOutLabels").toInt();
}

QAbstractAxis* TimeAxis(QWidget& chart) {
    const QList<QAbstractAxis*> axes = ChartOf(chart)->axes(Qt::Horizontal);
    return axes.size() == 1 ? axes[0] : nullptr;
}

} // namespace

class TestTradeOffChart : public QObject {
    Q_OBJECT
private slots:
    void pointsAndFront();
    void logTimeAxis();
    void followsTheModel();
    void marksAgreeWithThePicks();
    void transferSpeed();
    void hoverShowsTheRow();
    void nearbyLabelsApart();
    void crowdedLabelsGiveWay();
    void valueAxisNearTheData();
    void sweepsAreCurves();
    void ownExtractionFirst();
    void savesPngAndSvg_data();
    void savesPngAndSvg();
    void openedFromTheMenu();
    void unusableModuleIsTold_data();
    void unusableModuleIsTold();
};

// The rows of a sweep of one table row are one curve, in the order they ran, with its values
// labelled at its ends and a few points between; the front is over every point.
void TestTradeOffChart::sweepsAreCurves() {
    ResultsModel model;
    model.SetInputBytes(1'000'000);
    QList<RowResult> rows;
    for (int level = 1; level <= 9; ++level) {
        RowResult r = Row("tar.zst", 400'000 - level * 20'000, 0.01 * level * level);
        r.tableRow = 2;
        r.parameters = {{QStringLiteral("level"), QString::number(level)}};
        rows << r;
    }
    RowResult gz = Row("tar.gz", 300'000, 0.05);
    gz.tableRow = 3;
    rows << gz;
    model.AppendRows(rows);
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    const QList<QXYSeries*> curves = Series(chart, "sweepLine");
    QCOMPARE(curves.size(), 1);
    QCOMPARE(curves[0]->count(), 9);
    QCOMPARE(curves[0]->property("tableRow").toInt(), 2);
    for (int i = 1; i < 9; ++i) // in the order the levels ran
        QVERIFY(curves[0]->at(i).x() > curves[0]->at(i - 1).x());
    QStringList labels;
    for (QXYSeries* label : Series(chart, "label"))
        labels << label->pointLabelsFormat();
    labels.sort();
    QCOMPARE(labels, (QStringList{"level=4", "level=6", "level=9", "tar.gz", "tar.zst level=1"}));
    // The front is over all points: gzip beats the levels it is both smaller and faster than.
    QCOMPARE(Series(chart, "frontLine").size(), 1);
    QVERIFY(Series(chart, "frontPoints").value(0)->count() >= 2);
}

// A row's own extraction is its extraction time, in the grid and in the chart; where it failed,
// the grid says how and the chart takes libarchive's reading; a row without one has only the
// reading.
void TestTradeOffChart::ownExtractionFirst() {
    ResultsModel model;
    model.SetInputBytes(1'000'000);
    const auto withUnpack = [](RowResult row, UnpackResult::Status status) {
        row.verification.result = Verification::Result::Match;
        row.verification.extractNs = 20'000'000;
        UnpackResult& unpack = row.unpack.emplace();
        unpack.status = status;
        unpack.detail = QStringLiteral("unpack detail");
        RowSample sample;
        sample.wallNs = 50'000'000;
        sample.userCpuUs = 40'000;
        sample.sysCpuUs = 5'000;
        sample.peakRssKb = 2048;
        if (status == UnpackResult::Status::Ok)
            unpack.samples = {sample, sample};
        unpack.verification.result = status == UnpackResult::Status::Ok
                                         ? Verification::Result::Differs
                                         : Verification::Result::NotChecked;
        return row;
    };
    const RowResult tar = withUnpack(Row("tar", 1'000'000, 0.01), UnpackResult::Status::Ok);
    const RowResult txz = withUnpack(Row("txz", 200'000, 0.5), UnpackResult::Status::ExitFailed);
    RowResult plain = Row("tgz", 300'000, 0.05);
    plain.verification.result = Verification::Result::Match;
    plain.verification.extractNs = 10'000'000;
    model.AppendRows({tar, txz, plain});
    QCOMPARE(model.Text(0, ResultsModel::Unpack), QStringLiteral("0.050"));
    QCOMPARE(model.Text(0, ResultsModel::UnpackSpeed), QStringLiteral("20.0"));
    QCOMPARE(model.Text(0, ResultsModel::UnpackCpu), QStringLiteral("0.045"));
    QCOMPARE(model.Text(0, ResultsModel::UnpackVerify), QStringLiteral("不一致"));
    QCOMPARE(model.Text(1, ResultsModel::Unpack), QStringLiteral("エラー終了"));
    QCOMPARE(model.index(1, ResultsModel::Unpack).data(Qt::ToolTipRole).toString(),
             QStringLiteral("unpack detail"));
    QCOMPARE(model.Text(2, ResultsModel::Unpack), QString());
    const QList<TradeOffPoint> points = model.TradeOffPoints();
    QCOMPARE(points.size(), 3);
    QCOMPARE(points[0].extractSeconds, std::optional<double>(0.05));
    QVERIFY(points[0].ownExtraction);
    QCOMPARE(points[1].extractSeconds, std::optional<double>(0.02));
    QVERIFY(!points[1].ownExtraction);
    QCOMPARE(points[2].extractSeconds, std::optional<double>(0.01));
}

void TestTradeOffChart::pointsAndFront() {
    ResultsModel model;
    Fill(model);
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    QCOMPARE(Labels(chart), (QStringList{"tar", "tgz", "txz", "zip"}));
    const QList<QPointF> front = FrontPoints(chart);
    QCOMPARE(front.size(), 3);
    const QList<QXYSeries*> line = Series(chart, "frontLine");
    QCOMPARE(line.size(), 1);
    QCOMPARE(line[0]->points(), front);
    for (int i = 1; i < front.size(); ++i)
        QVERIFY(front[i - 1].x() < front[i].x());
    // Sizes in kB on the vertical axis: txz is the last, smallest point of the front.
    QCOMPARE(front.last(), QPointF(0.5, 200));

    const QString text = Recommendations(chart);
    QVERIFY2(text.contains(QStringLiteral("最小の書庫: txz（200,000 バイト、圧縮率 20.0%）")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("最速: tar（0.010 秒）")), qPrintable(text));
    // No row has an extraction time yet; every row has a ratio.
    QVERIFY(!chart.findChild<QRadioButton*>(QStringLiteral("byExtractTime"))->isEnabled());
    QVERIFY(!chart.findChild<QRadioButton*>(QStringLiteral("byBothTimes"))->isEnabled());
    // Size and compression time to begin with; each row of switches keeps one of its own on.
    auto* size = chart.findChild<QRadioButton*>(QStringLiteral("bySize"));
    auto* ratio = chart.findChild<QRadioButton*>(QStringLiteral("byRatio"));
    QVERIFY(size->isChecked());
    QVERIFY(chart.findChild<QRadioButton*>(QStringLiteral("byCompressTime"))->isChecked());
    QVERIFY(ratio->isEnabled());
    ratio->click();
    QCOMPARE(FrontPoints(chart).last(), QPointF(0.5, 20));
    QVERIFY(!size->isChecked());
    QVERIFY(chart.findChild<QRadioButton*>(QStringLiteral("byCompressTime"))->isChecked());
}

void TestTradeOffChart::logTimeAxis() {
    ResultsModel model;
    Fill(model);
    model.AppendRows({Row("store", 900'000, 0)}); // too fast to measure
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    QCOMPARE(TimeAxis(chart)->type(), QAbstractAxis::AxisTypeValue);
    chart.findChild<QCheckBox*>(QStringLiteral("logTime"))->click();
    QCOMPARE(TimeAxis(chart)->type(), QAbstractAxis::AxisTypeLogValue);
    QCOMPARE(Labels(chart).size(), 5);
    // A time of 0 is drawn at a small positive one, inside the axis.
    const auto* axis = static_cast<QLogValueAxis*>(TimeAxis(chart));
    for (QXYSeries* s : Series(chart, "row")) {
        QVERIFY(s->at(0).x() > 0);
        QVERIFY(s->at(0).x() >= axis->min());
        QVERIFY(s->at(0).x() <= axis->max());
    }
    chart.findChild<QCheckBox*>(QStringLiteral("logTime"))->click();
    QCOMPARE(TimeAxis(chart)->type(), QAbstractAxis::AxisTypeValue);
}

void TestTradeOffChart::followsTheModel() {
    ResultsModel model;
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    QCOMPARE(Labels(chart), QStringList{});
    QCOMPARE(Recommendations(chart), QStringLiteral("成功した行がまだありません。"));
    Fill(model);
    QTRY_COMPARE(Labels(chart).size(), 4);
    // A row smaller and faster than every other takes the whole front.
    model.AppendRows({Row("lz4", 100, 0.001)});
    QTRY_COMPARE(Labels(chart).size(), 5);
    QCOMPARE(FrontPoints(chart).size(), 1);
    QVERIFY(Recommendations(chart).contains(QStringLiteral("最小の書庫: lz4")));
    model.Clear();
    QTRY_COMPARE(Labels(chart), QStringList{});
    QCOMPARE(Recommendations(chart), QStringLiteral("成功した行がまだありません。"));
}

// Two archives of one size, two rows of one time: the grid's marks and the chart's picks name the
// same rows, whatever order the grid is sorted in.
void TestTradeOffChart::marksAgreeWithThePicks() {
    ResultsModel model;
    model.SetInputBytes(1'000'000);
    model.AppendRows({Row("gz6", 300'000, 0.05), Row("gz9", 300'000, 0.04),
                      Row("lz4", 900'000, 0.01), Row("lzo", 950'000, 0.01)});
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        model.Sort(ResultsModel::Wall, order);
        QStringList bold;
        for (int row = 0; row < model.rowCount(); ++row)
            for (const auto& [column, name] :
                 {std::pair{ResultsModel::Size, "size"}, std::pair{ResultsModel::Wall, "wall"}})
                if (model.index(row, column).data(Qt::FontRole).value<QFont>().bold())
                    bold << model.Text(row, ResultsModel::Format) + u' ' + QLatin1String(name);
        bold.sort();
        QCOMPARE(bold, (QStringList{"gz9 size", "lz4 wall"}));
        QTRY_VERIFY(Recommendations(chart).contains(QStringLiteral("最小の書庫: gz9")));
        QVERIFY(Recommendations(chart).contains(QStringLiteral("最速: lz4")));
    }
}

// At 10 MB/s tgz takes least in all (0.05 + 0.03 s); at 0.1 MB/s sending dominates and txz wins.
void TestTradeOffChart::transferSpeed() {
    ResultsModel model;
    Fill(model);
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    auto* speed = chart.findChild<QDoubleSpinBox*>(QStringLiteral("transferSpeed"));
    QCOMPARE(speed->value(), 10.0);
    const QString fast = Recommendations(chart);
    QVERIFY2(fast.contains(QStringLiteral("転送 10 MB/s なら: tgz（圧縮 0.050 秒 + 転送 0.030 秒 ="
                                          " 0.080 秒、展開時間は測っていないので含めていません）")),
             qPrintable(fast));
    speed->setValue(0.1);
    QVERIFY2(Recommendations(chart).contains(QStringLiteral("転送 0.1 MB/s なら: txz")),
             qPrintable(Recommendations(chart)));
}

void TestTradeOffChart::hoverShowsTheRow() {
    ResultsModel model;
    Fill(model);
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    QXYSeries* tgz = DotOf(chart, QStringLiteral("tgz"));
    QVERIFY(tgz);
    emit tgz->hovered(tgz->at(0), true);
    QTRY_VERIFY(QToolTip::isVisible());
    const QString tip = QToolTip::text();
    QVERIFY2(tip.contains(QStringLiteral("archiver tgz")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("300000")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("30.0%")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("パレート最適")), qPrintable(tip));
    emit tgz->hovered(tgz->at(0), false);
    QTRY_VERIFY(!QToolTip::isVisible());
}

// Two rows of nearly the same size and time: their labels do not cover each other, and each
// stays near its dot, on any size of the window.
void TestTradeOffChart::nearbyLabelsApart() {
    ResultsModel model;
    model.AppendRows(
        {Row("tar.xz", 700'000, 0.97), Row("tar.zst", 710'000, 0.98), Row("tar", 2'000'000, 0.01)});
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    // A label's text lies centred over its series' point, a few pixels above it: the same for all.
    const auto box = [&](const char* format) {
        QXYSeries* label = LabelOf(chart, QString::fromUtf8(format));
        const QFontMetricsF metrics(label->pointLabelsFont());
        const QPointF at = ChartOf(chart)->mapToPosition(label->at(0), label);
        const double width = metrics.horizontalAdvance(label->pointLabelsFormat());
        return QRectF(at.x() - width / 2, at.y() - metrics.height(), width, metrics.height());
    };
    const auto near = [&](const char* format) {
        QXYSeries* dot = DotOf(chart, QString::fromUtf8(format));
        const QPointF at = ChartOf(chart)->mapToPosition(dot->at(0), dot);
        const QRectF text = box(format);
        const double reach = 4 * QFontMetricsF(chart.font()).height();
        return text.adjusted(-reach, -reach, reach, reach).contains(at);
    };
    for (QSize size : {QSize(900, 680), QSize(1400, 900), QSize(600, 420)}) {
        chart.resize(size);
        QTRY_VERIFY(!box("tar.xz").intersects(box("tar.zst")));
        QVERIFY(near("tar.xz"));
        QVERIFY(near("tar.zst"));
        QVERIFY(near("tar"));
    }
}

// Forty rows on almost one spot: the labels shown never cover each other or a dot and stay near
// their points, the front's first; the rest are left out, and the chart says so. The PNG and SVG
// are drawn from the same scene.
void TestTradeOffChart::crowdedLabelsGiveWay() {
    ResultsModel model;
    QList<RowResult> rows;
    for (int i = 0; i < 40; ++i)
        rows << Row(QStringLiteral("fmt%1").arg(i).toUtf8().constData(), 700'000 + i * 100,
                    0.5 + i * 0.0002);
    rows << Row("tar", 2'000'000, 0.01);
    model.AppendRows(rows);
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    for (QSize size : {QSize(900, 680), QSize(600, 420)}) {
        chart.resize(size);
        QTRY_VERIFY(LeftOut(chart) > 0);
        const QList<QRectF> boxes = chart.property("placedLabels").value<QList<QRectF>>();
        QCOMPARE(boxes.size() + LeftOut(chart), 41);
        const QRectF plot = ChartOf(chart)->plotArea();
        for (qsizetype n = 0; n < boxes.size(); ++n) {
            QVERIFY(plot.contains(boxes[n]));
            for (qsizetype m = 0; m < n; ++m)
                QVERIFY2(!boxes[m].intersects(boxes[n]), qPrintable(QString::number(n)));
            for (QXYSeries* dot : Series(chart, "row")) {
                const QPointF at = ChartOf(chart)->mapToPosition(dot->at(0), dot);
                QVERIFY(!boxes[n].contains(at));
            }
        }
        auto* note = chart.findChild<QLabel*>(QStringLiteral("labelNote"));
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QString::number(LeftOut(chart))));
    }
    // Both ends of the front keep their labels: tar, the fastest, and the smallest.
    QList<QXYSeries*> shown;
    for (QXYSeries* label : Series(chart, "label"))
        if (label->pointLabelsVisible())
            shown << label;
    const auto labelled = [&](const QString& format) {
        return std::any_of(shown.begin(), shown.end(),
                           [&](QXYSeries* l) { return l->pointLabelsFormat() == format; });
    };
    QVERIFY(labelled(QStringLiteral("tar")));
    QVERIFY(labelled(QStringLiteral("fmt0")));
}

// Two archives 1% apart: the size axis starts near them so their dots are far apart; the switch
// takes it back to 0.
void TestTradeOffChart::valueAxisNearTheData() {
    ResultsModel model;
    model.AppendRows({Row("tar.xz", 700'000, 0.9), Row("tar.zst", 707'000, 0.3)});
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    const auto axis = [&] {
        const QList<QAbstractAxis*> axes = ChartOf(chart)->axes(Qt::Vertical);
        return axes.size() == 1 ? qobject_cast<QValueAxis*>(axes[0]) : nullptr;
    };
    const auto apart = [&] {
        const QPointF a = ChartOf(chart)->mapToPosition(DotOf(chart, "tar.xz")->at(0));
        const QPointF b = ChartOf(chart)->mapToPosition(DotOf(chart, "tar.zst")->at(0));
        return qAbs(a.y() - b.y()) / ChartOf(chart)->plotArea().height();
    };
    QVERIFY(axis());
    QVERIFY2(axis()->min() > 600 && axis()->min() <= 700,
             qPrintable(QString::number(axis()->min())));
    QVERIFY(axis()->max() >= 707);
    QVERIFY2(apart() > 0.3, qPrintable(QString::number(apart())));
    auto* fromZero = chart.findChild<QCheckBox*>(QStringLiteral("valueFromZero"));
    QVERIFY(!fromZero->isChecked());
    fromZero->click();
    QCOMPARE(axis()->min(), 0.0);
    QVERIFY(apart() < 0.05);
}

void TestTradeOffChart::savesPngAndSvg_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("png") << "savePng"
                         << "chart.png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "saveSvg"
                         << "chart.svg" << QByteArray("<?xml");
}

void TestTradeOffChart::savesPngAndSvg() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QByteArray, starts);
    ResultsModel model;
    Fill(model);
    ScriptedPrompts prompts;
    QWidget owner;
    QWidget& chart = OpenChart(owner, model, prompts);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    prompts.saveFileAnswers = {path, folder.filePath(QStringLiteral("missing/") + name)};
    auto* save = chart.findChild<QPushButton*>(button);
    save->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(starts));
    if (name.endsWith(QStringLiteral(".svg"))) {
        QVERIFY(bytes.contains("<svg"));
        QVERIFY(bytes.contains("txz")); // the labels stay text
    }
    QCOMPARE(prompts.messageTexts(), QStringList{});
    // The next save is offered beside the last one; a folder that is not there fails, and says so.
    save->click();
    QCOMPARE(prompts.shown.last().kind, ScriptedPrompts::Shown::Kind::Message);
    QVERIFY(
        prompts.shown.last().text.startsWith(QStringLiteral("グラフを保存できませんでした。\n")));
    QCOMPARE(QFileInfo(prompts.shown[1].text).absolutePath(), folder.path());
    QCOMPARE(prompts.unexpected, 0);
}

void TestTradeOffChart::openedFromTheMenu() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"));
    Form1& form = f.open();
    QAction* item = form.findChild<QAction*>(QStringLiteral("mnChart"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("グラフ(&G)…"));
    item->trigger();
    auto* chart = form.findChild<QDialog*>(QStringLiteral("TradeOffChart"));
    QVERIFY(chart);
    QVERIFY(chart->isVisible());
    QVERIFY(ChartOf(*chart));
    chart->close();
    item->trigger();
    QCOMPARE(form.findChildren<QDialog*>(QStringLiteral("TradeOffChart")).size(), 1);
    QVERIFY(chart->isVisible());
    QCOMPARE(f.prompts.unexpected, 0);
}

// A module that is not there, or a library that is not the chart's, opens nothing and says why;
// the window goes on.
void TestTradeOffChart::unusableModuleIsTold_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QStringLiteral("/nonexistent/libkalvento_chart.so")
                             << QStringLiteral("/nonexistent/libkalvento_chart.so がありません。");
    QTest::newRow("not the chart's")
        << QStringLiteral(KALVENTO_TEST_LIBS "/libZIP32J.so")
        << QStringLiteral("libZIP32J.so に KalventoChartVersion がありません。");
}

void TestTradeOffChart::unusableModuleIsTold() {
    QFETCH(QString, module);
    QFETCH(QString, reason);
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,zip,-r,zip,Directory,False,zip,.\n"));
    Form1Options options = f.options();
    options.chartModulePath = module;
    Form1& form = f.open(options);
    form.findChild<QAction*>(QStringLiteral("mnChart"))->trigger();
    QCOMPARE(form.findChildren<QDialog*>(QStringLiteral("TradeOffChart")).size(), 0);
    const QStringList messages = f.prompts.messageTexts();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(
                 QStringLiteral("グラフの部品を読み込めないため、グラフを開けません。\n")),
             qPrintable(messages[0]));
    QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
    QVERIFY(form.isVisible());
}

QTEST_MAIN(TestTradeOffChart)
#include "tst_trade_off_chart.moc"
