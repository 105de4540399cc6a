// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/trade_off_chart.h"

#include "chart/chart_axes.h"
#include "chart/trade_off_source.h"
#include "common/prompts.h"
#include "report/label_placement.h"
#include "report/result_file.h"
#include "report/result_texts.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <utility>

namespace {

// Draws archive results as a scatter chart in a dialog and names the rows to pick under it.
// Refresh is the centre: it takes the points from the source, picks those the current axes can
// show, finds the front, builds axes and series anew, then places the labels and updates the
// recommendations. Model signals reach it through a zero-interval timer, the switches and showing
// the dialog call it directly. The lists of places, in m_shown, m_front and the series' "place"
// property, are indexes into m_points and hold only until the next Refresh replaces it. Saving
// draws the view or its scene into bytes.
constexpr double kDotSize = 9;
// Wider than a dot, so the ring stays visible around the dot drawn over it.
constexpr double kRingSize = 15; // around the front's points
// The unseen marker of a label series.
constexpr double kLabelMarker = 2;
// The pen and marker sizes enter the baseline sum in PlaceLabels: 2 / 2 + 1 + 2 = 4 pixels from
// the point up to the text's baseline.
constexpr int kLabelPen = 1;
constexpr int kDotPen = 1;
const QColor kPointColour(32, 96, 176);
const QColor kDiffersColour(200, 40, 40); // read back, the archive does not hold the folder
const QColor kFrontColour(230, 120, 0);
// The curves of the sweeps, one a table row, in turn.
const QColor kSweepColours[] = {QColor(90, 150, 90), QColor(140, 90, 170), QColor(70, 140, 160),
                                QColor(170, 130, 60), QColor(120, 120, 120)};
// Of a sweep's points, this many carry its values as labels: its ends and some between.
constexpr int kSweepLabels = 4;

// The places (in shown) of each sweep of two points or more, in the order they ran.
QList<QList<int>> SweepCurves(const QList<TradeOffPoint>& points, const QList<int>& shown) {
    // The two lists run in step: tableRows[n] is the table row whose places are in curves[n]. With
    // places 0 and 2 from table row 3, place 1 without settings and place 3 from row 5, the curves
    // are {0, 2} and {3}, and the last is then dropped.
    QList<QList<int>> curves;
    QList<int> tableRows;
    for (int i : shown) {
        const TradeOffPoint& point = points[i];
        if (point.settings.isEmpty())
            continue;
        const qsizetype at = tableRows.indexOf(point.tableRow);
        if (at < 0) {
            tableRows << point.tableRow;
            curves << QList<int>{i};
        } else {
            curves[at] << i;
        }
    }
    // Dropped only now, since the lookup above needs both lists to match. A single point makes no
    // line and keeps its plain format label.
    curves.removeIf([](const QList<int>& curve) { return curve.size() < 2; });
    return curves;
}

// Whether the n-th of a curve's count points is one of those labelled.
bool LabelledOnCurve(qsizetype n, qsizetype count) {
    // This also keeps small counts away from the spacing below, which could round two labels to
    // one point.
    if (count <= kSweepLabels)
        return true;
    // Spreads the labels evenly from first to last. For 10 points the steps are k * 9 / 3, so 0,
    // 3, 6 and 9 are labelled; for 6 points 0, 1.67, 3.33 and 5 round to 0, 2, 3 and 5.
    for (int k = 0; k < kSweepLabels; ++k)
        if (n == qRound(double(k) * double(count - 1) / (kSweepLabels - 1)))
            return true;
    return false;
}

} // namespace

TradeOffChart::TradeOffChart(TradeOffSource* source, Prompts* prompts, QWidget* parent)
    : QDialog(parent), m_source(source), m_prompts(prompts) {
    setObjectName(QStringLiteral("TradeOffChart"));
    setWindowTitle(tr("グラフ - %1").arg(ApplicationTitle()));
    setAttribute(Qt::WA_WindowPropagation); // the owner's font, Japanese
    // Read after the attribute is set, so it is the owner's font that is scaled. PlaceLabels
    // measures with this same font, so the measured widths match the drawn text.
    m_labelFont = font();
    m_labelFont.setPointSizeF(m_labelFont.pointSizeF() * 0.9);
    // Runs while m_refresh is still null, so nothing in it may set off Refresh, which stops that
    // timer first.
    createControls();

    // Rows arrive in batches, each with a few signals: they make one rebuild.
    m_refresh = new QTimer(this);
    // With no interval it fires once control is back in the event loop. Starting it again while it
    // is pending only restarts it, so a burst of signals ends in one timeout.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &TradeOffChart::Refresh);
    const QAbstractItemModel* rows = m_source->Model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &TradeOffChart::ScheduleRefresh);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &TradeOffChart::ScheduleRefresh);
    connect(rows, &QAbstractItemModel::modelReset, this, &TradeOffChart::ScheduleRefresh);
    connect(rows, &QAbstractItemModel::dataChanged, this, &TradeOffChart::ScheduleRefresh);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &TradeOffChart::ScheduleRefresh);
    // Built when it is shown (showEvent), not before.
}

// Needs a real owner, whose direct children are searched. Closing the dialog only hides it, so a
// later call finds the same one with its switches and speed as they were left; prompts is used
// only when a new one is made.
TradeOffChart* TradeOffChart::Open(QWidget* owner, TradeOffSource* source, Prompts* prompts) {
    TradeOffChart* chart = nullptr;
    for (TradeOffChart* c : owner->findChildren<TradeOffChart*>(Qt::FindDirectChildrenOnly))
        if (c->m_source == source)
            chart = c;
    if (!chart)
        chart = new TradeOffChart(source, prompts, owner);
    chart->show();
    chart->raise();
    chart->activateWindow();
    return chart;
}

void TradeOffChart::createControls() {
    m_chart = new QChart;
    m_chart->setTitle(tr("書庫のサイズと時間（左下ほど小さく速い）"));
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, and the dialog owns the view.
    m_view = new QChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("chartView"));
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setMinimumSize(480, 320);
    m_view->setAccessibleName(m_chart->title()); // a picture: screen readers get what it shows
    // Points move on the screen when the chart is resized: their labels are placed again.
    connect(m_chart, &QChart::plotAreaChanged, this, &TradeOffChart::PlaceLabels);

    const auto radio = [this](const QString& text, const char* name) {
        auto* button = new QRadioButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    m_bySize = radio(tr("サイズ(&S)"), "bySize");
    m_byRatio = radio(tr("圧縮率(&R)"), "byRatio");
    m_compress = radio(tr("圧縮(&M)"), "byCompressTime");
    m_extract = radio(tr("展開(&E)"), "byExtractTime");
    m_both = radio(tr("圧縮＋展開(&B)"), "byBothTimes");
    // The two rows of switches are groups of their own.
    auto* vertical = new QButtonGroup(this);
    vertical->addButton(m_bySize);
    vertical->addButton(m_byRatio);
    auto* horizontal = new QButtonGroup(this);
    for (QRadioButton* b : {m_compress, m_extract, m_both})
        horizontal->addButton(b);
    // Set before the signals are connected, so the initial choice does not call Refresh during
    // construction.
    m_bySize->setChecked(true);
    m_compress->setChecked(true);
    for (QRadioButton* b : {m_bySize, m_byRatio, m_compress, m_extract, m_both})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice sends toggled twice, off from the old button and on from the new
            // one. Acting on the second alone gives one rebuild.
            if (on)
                Refresh();
        });
    const QString noExtraction = tr("展開時間を測った行がないので選べません。");
    m_extract->setToolTip(noExtraction);
    m_both->setToolTip(noExtraction);
    m_logTime = new QCheckBox(tr("時間を対数目盛で(&L)"), this);
    m_logTime->setObjectName(QStringLiteral("logTime"));
    connect(m_logTime, &QCheckBox::toggled, this, &TradeOffChart::Refresh);
    m_fromZero = new QCheckBox(tr("縦軸を 0 から(&Z)"), this);
    m_fromZero->setObjectName(QStringLiteral("valueFromZero"));
    m_fromZero->setToolTip(tr("切ると、縦軸は値の少し下から始まり、近いサイズの違いが見えます。"));
    connect(m_fromZero, &QCheckBox::toggled, this, &TradeOffChart::Refresh);

    auto* switches = new QHBoxLayout;
    switches->addWidget(new QLabel(tr("縦軸:"), this));
    switches->addWidget(m_bySize);
    switches->addWidget(m_byRatio);
    switches->addSpacing(24);
    switches->addWidget(new QLabel(tr("横軸の時間:"), this));
    switches->addWidget(m_compress);
    switches->addWidget(m_extract);
    switches->addWidget(m_both);
    switches->addSpacing(24);
    switches->addWidget(m_logTime);
    switches->addWidget(m_fromZero);
    switches->addStretch();

    m_labelNote = new QLabel(this);
    m_labelNote->setObjectName(QStringLiteral("labelNote"));
    m_labelNote->hide();

    m_recommendations = new QLabel(this);
    m_recommendations->setObjectName(QStringLiteral("recommendations"));
    m_recommendations->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_speed = new QDoubleSpinBox(this);
    m_speed->setObjectName(QStringLiteral("transferSpeed"));
    // The lower bound keeps the speed above zero for the recommendations.
    m_speed->setRange(0.01, 1e6);
    m_speed->setDecimals(2);
    m_speed->setValue(kDefaultTransferMBps);
    m_speed->setSuffix(QStringLiteral(" MB/s"));
    m_speed->setAccessibleName(tr("転送速度"));
    m_speed->setToolTip(
        tr("書庫を送る速さ（1 MB = 1,000,000 バイト）。最後のおすすめがこの速さで決まります。"));
    // The speed moves no point, so only the texts are made anew and the chart stays. The value was
    // set before this connection and so sends nothing here.
    connect(m_speed, &QDoubleSpinBox::valueChanged, this, &TradeOffChart::UpdateRecommendations);

    m_savePng = new QPushButton(tr("PNG で保存(&P)…"), this);
    m_savePng->setObjectName(QStringLiteral("savePng"));
    // In a dialog, push buttons are auto-default: without this, Enter in the speed box could press
    // one of them and open a save dialog.
    m_savePng->setAutoDefault(false);
    connect(m_savePng, &QPushButton::clicked, this, [this] { Save(false); });
    m_saveSvg = new QPushButton(tr("SVG で保存(&V)…"), this);
    m_saveSvg->setObjectName(QStringLiteral("saveSvg"));
    m_saveSvg->setAutoDefault(false);
    connect(m_saveSvg, &QPushButton::clicked, this, [this] { Save(true); });
    auto* close = new QPushButton(tr("閉じる(&C)"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* bottom = new QHBoxLayout;
    auto* speedLabel = new QLabel(tr("転送速度(&T):"), this);
    // Lets the label's mnemonic, Alt+T, move the focus to the speed box.
    speedLabel->setBuddy(m_speed);
    bottom->addWidget(speedLabel);
    bottom->addWidget(m_speed);
    bottom->addStretch();
    bottom->addWidget(m_savePng);
    bottom->addWidget(m_saveSvg);
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    // The only stretch in the column: extra height goes to the chart.
    layout->addWidget(m_view, 1);
    layout->addWidget(m_labelNote);
    layout->addLayout(switches);
    layout->addWidget(m_recommendations);
    layout->addLayout(bottom);
    resize(900, 680);
}

void TradeOffChart::showEvent(QShowEvent* event) {
    // Catches up with the model changes that ScheduleRefresh passed over while the dialog was
    // hidden.
    QDialog::showEvent(event);
    Refresh();
}

// A hidden chart waits: it is rebuilt when it is shown again.
void TradeOffChart::ScheduleRefresh() {
    if (isVisible())
        m_refresh->start();
}

TradeOffTime TradeOffChart::Time() const {
    // Compress is the fallback, which matches the choice Refresh goes back to when no row has an
    // extraction time.
    if (m_extract->isChecked())
        return TradeOffTime::Extract;
    if (m_both->isChecked())
        return TradeOffTime::CompressAndExtract;
    return TradeOffTime::Compress;
}

bool TradeOffChart::ShowsRatio() const {
    return m_byRatio->isChecked();
}

double TradeOffChart::XValue(const TradeOffPoint& point) const {
    // The zero stands in only for a missing time, and Refresh leaves such points out of m_shown,
    // so it is not drawn.
    const double seconds = TimeOf(point, Time()).value_or(0.0);
    // A logarithmic axis has no place for zero, so very short times are raised to the least one it
    // shows. The tooltip still tells the real figures.
    return m_logTime->isChecked() ? std::max(seconds, kLeastLogSeconds) : seconds;
}

double TradeOffChart::YValue(const TradeOffPoint& point) const {
    if (ShowsRatio())
        return point.ratioPercent.value_or(0.0);
    // Needs m_sizeScale from the current points, so Refresh sets it before it asks for any value.
    return double(point.sizeBytes) / m_sizeScale;
}

void TradeOffChart::Refresh() {
    // This rebuild covers whatever a pending timer was waiting for.
    m_refresh->stop();
    m_points = m_source->TradeOffPoints();

    // Switches for what no row has are off.
    const bool anyExtraction = std::any_of(m_points.begin(), m_points.end(),
                                           [](const TradeOffPoint& p) { return p.extractSeconds; });
    const bool anyRatio = std::any_of(m_points.begin(), m_points.end(),
                                      [](const TradeOffPoint& p) { return p.ratioPercent; });
    {
        // Without the blockers, checking a button here would call Refresh from within itself. The
        // button switched off still sends its signal, but the handler ignores that one.
        const QSignalBlocker blockCompress(m_compress);
        const QSignalBlocker blockSize(m_bySize);
        if (!anyExtraction)
            m_compress->setChecked(true);
        if (!anyRatio)
            m_bySize->setChecked(true);
    }
    // Done after the fallback above, so a button about to be disabled is no longer the checked
    // one.
    m_extract->setEnabled(anyExtraction);
    m_both->setEnabled(anyExtraction);
    m_byRatio->setEnabled(anyRatio);

    // The points the axes can show, and the front among them.
    const TradeOffTime time = Time();
    // Runs in step with m_shown: shown[n] is m_points[m_shown[n]].
    QList<TradeOffPoint> shown;
    m_shown.clear();
    qint64 largest = 0;
    for (int i = 0; i < m_points.size(); ++i) {
        const TradeOffPoint& p = m_points[i];
        // Both needed values must be there. Leaving the point out here also keeps it from the
        // front, the curves and the labels.
        if (!TimeOf(p, time) || (ShowsRatio() && !p.ratioPercent))
            continue;
        m_shown.append(i);
        shown.append(p);
        largest = std::max(largest, p.sizeBytes);
    }
    m_front.clear();
    // ParetoFront answers with indexes into shown, which are turned into places in m_points. With
    // m_shown {0, 2, 5}, an answer of 1 means place 2.
    for (int at : ParetoFront(shown, time))
        m_front.append(m_shown[at]);
    // One unit for the whole axis, chosen by the largest archive shown.
    m_sizeScale = SizeUnitFor(largest);

    m_chart->removeAllSeries();
    for (QAbstractAxis* axis : m_chart->axes()) {
        m_chart->removeAxis(axis);
        // The chart deletes the series it removes, but removeAxis hands the axis back to the
        // caller, so it must be deleted here.
        delete axis;
    }
    QList<double> xs, ys;
    for (int i : m_shown) {
        xs.append(XValue(m_points[i]));
        ys.append(YValue(m_points[i]));
    }
    QAbstractAxis* xAxis = MakeTimeAxis(xs);
    xAxis->setObjectName(QStringLiteral("timeAxis"));
    const QString unit = SizeUnitName(m_sizeScale);
    QAbstractAxis* yAxis = ValueAxisOver(
        ys,
        ShowsRatio() ? tr("圧縮率（%）")
                     : tr("書庫のサイズ（%1）").arg(unit.isEmpty() ? tr("バイト") : unit),
        m_fromZero->isChecked());
    yAxis->setObjectName(QStringLiteral("valueAxis"));
    m_chart->addAxis(xAxis, Qt::AlignBottom);
    m_chart->addAxis(yAxis, Qt::AlignLeft);

    // The front: a line through its points by time, and a ring around each.
    auto* line = new QLineSeries;
    line->setObjectName(QStringLiteral("frontLine"));
    line->setName(tr("パレート最適（ほかのどの行にもサイズと時間の両方では負けない行）"));
    line->setPen(QPen(kFrontColour, 2));
    for (int i : m_front)
        line->append(XValue(m_points[i]), YValue(m_points[i]));
    m_chart->addSeries(line);
    QScatterSeries* rings = AddPoints(m_front, QStringLiteral("frontPoints"));
    rings->setMarkerSize(kRingSize);
    // Only the outline is drawn, so the ring does not hide what lies inside it.
    rings->setColor(Qt::transparent);
    rings->setBorderColor(kFrontColour);
    rings->setPen(QPen(kFrontColour, 2));

    // Each sweep's points joined in the order they ran, its values labelled at a few of them.
    QHash<int, QString> labels; // place -> label
    // In labels, a place that is absent gets its format as the label, while one with an empty text
    // gets no label at all. The second case marks a sweep's points between the labelled ones.
    const QList<QList<int>> curves = SweepCurves(m_points, m_shown);
    for (qsizetype c = 0; c < curves.size(); ++c) {
        const QList<int>& curve = curves[c];
        auto* sweep = new QLineSeries;
        sweep->setObjectName(QStringLiteral("sweepLine"));
        // Ties the line to its table row for whoever looks the series up by object name.
        sweep->setProperty("tableRow", m_points[curve.first()].tableRow);
        sweep->setName(tr("%1（表の %2 行目の sweep）")
                           .arg(m_points[curve.first()].format)
                           .arg(m_points[curve.first()].tableRow));
        // The colours repeat: with five of them, the sixth curve (c = 5) takes the first again.
        sweep->setPen(QPen(kSweepColours[c % std::size(kSweepColours)], 1.5, Qt::DashLine));
        for (int i : curve)
            sweep->append(XValue(m_points[i]), YValue(m_points[i]));
        m_chart->addSeries(sweep);
        // The first label also names the format; the later ones carry the settings alone, to stay
        // short.
        for (qsizetype n = 0; n < curve.size(); ++n) {
            const TradeOffPoint& point = m_points[curve[n]];
            if (LabelledOnCurve(n, curve.size()))
                labels.insert(curve[n],
                              n == 0 ? point.format + u' ' + point.settings : point.settings);
            else
                labels.insert(curve[n], QString());
        }
    }

    // Each row's format is the point label of a series of its own, with an unseen marker that
    // PlaceLabels moves to keep the label clear of the others. The dots come after, on top, so
    // the pointer finds them.
    m_labels.clear();
    // The order made here becomes the order of m_labels, and with it the order in which places are
    // given out. The sort is stable, so points with equal times stay in the order they ran.
    QList<int> byTime = m_shown;
    std::stable_sort(byTime.begin(), byTime.end(), [this](int a, int b) {
        // The front's labels are placed first: where points crowd, the others give way.
        const bool frontA = m_front.contains(a), frontB = m_front.contains(b);
        if (frontA != frontB)
            return frontA;
        return XValue(m_points[a]) < XValue(m_points[b]);
    });
    for (int i : byTime) {
        const QString text = labels.value(i, m_points[i].format);
        if (text.isEmpty())
            continue;
        auto* label = new QScatterSeries;
        label->setObjectName(QStringLiteral("label"));
        // Leads PlaceLabels back to the row, since the series' own point will be moved.
        label->setProperty("place", i);
        label->append(XValue(m_points[i]), YValue(m_points[i]));
        label->setMarkerSize(kLabelMarker);
        label->setColor(Qt::transparent);
        label->setPen(QPen(Qt::transparent, kLabelPen));
        label->setPointLabelsFormat(text);
        label->setPointLabelsVisible(true);
        label->setPointLabelsFont(m_labelFont);
        label->setPointLabelsColor(QColor(40, 40, 40));
        // Lets a text near the edge be drawn whole beyond the plot area.
        label->setPointLabelsClipping(false);
        m_chart->addSeries(label);
        m_labels.append(label);
    }
    // One series per row, so that hovering can tell the row from the series alone and a differing
    // row can have its own colour.
    for (int i : m_shown) {
        const bool differs = m_points[i].differs;
        QScatterSeries* dot =
            AddPoints({i}, differs ? QStringLiteral("differingRow") : QStringLiteral("row"));
        dot->setProperty("place", i);
        dot->setName(differs ? tr("フォルダと一致しない書庫") : tr("成功した行"));
        dot->setMarkerSize(kDotSize);
        const QColor colour = differs ? kDiffersColour : kPointColour;
        dot->setColor(colour);
        dot->setPen(QPen(colour, kDotPen));
    }
    // A series can be attached only to an axis the chart already holds, so this waits until both
    // are added. Without it, the series would not follow the axes' ranges.
    for (QAbstractSeries* series : m_chart->series()) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }
    // The legend names the line and one row's dot, not every row.
    const QList<QLegendMarker*> markers = m_chart->legend()->markers();
    bool rowNamed = false;
    bool differingNamed = false;
    // exchange returns the flag's old value: the first "row" marker finds false and is kept, later
    // ones find true and are hidden. The name is tested first, so a flag changes only at its own
    // kind. Rings and labels match nothing and are hidden too.
    for (QLegendMarker* marker : markers) {
        const QString name = marker->series()->objectName();
        const bool keep =
            name == QStringLiteral("frontLine") || name == QStringLiteral("sweepLine") ||
            (name == QStringLiteral("row") && !std::exchange(rowNamed, true)) ||
            (name == QStringLiteral("differingRow") && !std::exchange(differingNamed, true));
        marker->setVisible(keep);
    }
    // Comes after the axes are attached, because the placement maps values to positions through
    // them.
    PlaceLabels();
    UpdateRecommendations();
}

// Each label where the one placement rule puts it (see PlaceLabels), or hidden where points crowd
// so that it would cover another or sit away from its point. A label series draws its text
// centred over its one point, a fixed distance above it: that point is moved to put the text
// where it was placed.
void TradeOffChart::PlaceLabels() {
    // Runs after each rebuild and on each change of the plot area, so it starts from the rows'
    // values and keeps nothing of the last placement.
    const QRectF plot = m_chart->plotArea();
    m_placedLabels.clear();
    m_leftOutLabels = 0;
    // The code below also relies on there being a first label.
    if (m_labels.isEmpty() || plot.isEmpty()) {
        m_labelNote->hide();
        return;
    }
    const QFontMetricsF metrics(m_labelFont);
    // Where Qt puts the text's baseline above the series' point.
    const double baseline = kLabelMarker / 2 + kLabelPen + 2;
    QList<LabelToPlace> toPlace;
    QList<int> labelled;
    for (QScatterSeries* label : std::as_const(m_labels)) {
        const int place = label->property("place").toInt();
        // A front point is kept clear by its ring, with a radius of 7.5, any other by its dot,
        // with 4.5.
        const double size = m_front.contains(place) ? kRingSize : kDotSize;
        // Mapped from the row's values and not from the label series, whose point an earlier
        // placement may have moved.
        const QPointF at = m_chart->mapToPosition(
            QPointF(XValue(m_points[place]), YValue(m_points[place])), label);
        toPlace << LabelToPlace{
            at, size / 2,
            QSizeF(metrics.horizontalAdvance(label->pointLabelsFormat()) + 2, metrics.height())};
        labelled << place;
    }
    // The points without a label (a sweep's between its labelled ones) are kept clear too.
    QList<QRectF> others;
    for (int place : std::as_const(m_shown)) {
        if (labelled.contains(place))
            continue;
        // The series only tells which axes to map by. All share the same two, so the first label
        // serves for each point.
        const QPointF at = m_chart->mapToPosition(
            QPointF(XValue(m_points[place]), YValue(m_points[place])), m_labels.first());
        others << QRectF(at.x() - kDotSize / 2, at.y() - kDotSize / 2, kDotSize, kDotSize);
    }
    // The leading colons reach the free function, which this method's name would otherwise hide.
    // The boxes are read in the order of toPlace, so boxes[n] is for m_labels[n].
    const QList<std::optional<QRectF>> boxes = ::PlaceLabels(toPlace, plot, others);
    for (qsizetype n = 0; n < m_labels.size(); ++n) {
        QScatterSeries* label = m_labels[n];
        const std::optional<QRectF>& box = boxes[n];
        // Set both ways: a label hidden in a small window can come back when there is room.
        label->setPointLabelsVisible(box.has_value());
        if (!box) {
            ++m_leftOutLabels;
            continue;
        }
        m_placedLabels << *box;
        // Works back from the box to the point that makes Qt draw the text there. Positions grow
        // downwards: with a top of 100 and an ascent of 12 the text's baseline is at 112, and the
        // point goes 4 below it, at 116.
        label->replace(
            0, m_chart->mapToValue(
                   QPointF(box->center().x(), box->top() + metrics.ascent() + baseline), label));
    }
    m_labelNote->setText(tr("点が込み合っているため、名前を %1 個省きました。点にポインターを置くと"
                            "表示されます。")
                             .arg(m_leftOutLabels));
    m_labelNote->setVisible(m_leftOutLabels > 0);
}

// Adds the points in the order of places, so an index in the series is an index in that list.
// OnHovered relies on this for the rings. Callers set size and colour afterwards.
QScatterSeries* TradeOffChart::AddPoints(const QList<int>& places, const QString& name) {
    auto* series = new QScatterSeries;
    series->setObjectName(name);
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    for (int i : places)
        series->append(XValue(m_points[i]), YValue(m_points[i]));
    m_chart->addSeries(series);
    connect(series, &QScatterSeries::hovered, this,
            [this, series](const QPointF& point, bool state) { OnHovered(series, point, state); });
    return series;
}

QAbstractAxis* TradeOffChart::MakeTimeAxis(const QList<double>& values) const {
    QString title;
    switch (Time()) {
    case TradeOffTime::Compress:
        title = tr("圧縮時間（秒）");
        break;
    case TradeOffTime::Extract:
        title = tr("展開時間（秒）");
        break;
    case TradeOffTime::CompressAndExtract:
        title = tr("圧縮＋展開時間（秒）");
        break;
    }
    // The switch for starting at zero is not passed on: it governs the vertical axis only.
    if (!m_logTime->isChecked())
        return ValueAxisOver(values, title);
    return LogAxisOver(values, title + tr("・対数目盛"));
}

void TradeOffChart::OnHovered(QScatterSeries* series, const QPointF& point, bool state) {
    if (!state) {
        QToolTip::hideText();
        return;
    }
    const QList<QPointF> points = series->points();
    // Looks the point up by its coordinates. Two front rows with the same size and time share
    // them, and the first is then the one told.
    const int at = int(points.indexOf(point));
    if (at < 0)
        return;
    // The series' points are m_front's (the rings) or one row's.
    const int place = series->objectName() == QStringLiteral("frontPoints")
                          ? m_front.value(at, -1)
                          : series->property("place").toInt();
    // Also stops the -1 that stands for a ring without an entry in m_front.
    if (place < 0 || place >= m_points.size())
        return;
    QToolTip::showText(QCursor::pos(), PointToolTip(place), m_view);
}

// The row's figures as the results grid shows them.
QString TradeOffChart::PointToolTip(int place) const {
    const TradeOffPoint& point = m_points[place];
    QStringList lines{point.settings.isEmpty() ? point.format
                                               : point.format + u' ' + point.settings};
    // Asks by the model's row, which is not the same as the place in m_points.
    lines << m_source->PointFigures(point.row);
    if (point.extractSeconds)
        lines << (point.ownExtraction ? tr("解凍(秒): %1") : tr("展開(秒): %1"))
                     .arg(SecondsText(point.extractSeconds));
    if (point.differs)
        lines << tr("書庫がフォルダと一致しないので、おすすめから外しています");
    if (m_front.contains(place))
        lines << tr("パレート最適");
    return lines.join(u'\n');
}

void TradeOffChart::UpdateRecommendations() {
    // Uses all points and not just those shown, so the picks do not change with the axes.
    const QStringList lines =
        RecommendationTexts(m_points, Recommend(m_points, m_speed->value()), m_speed->value());
    m_recommendations->setText(lines.isEmpty() ? tr("成功した行がまだありません。")
                                               : lines.join(u'\n'));
}

void TradeOffChart::Save(bool svg) {
    const QString name =
        svg ? QStringLiteral("kalvento-chart.svg") : QStringLiteral("kalvento-chart.png");
    const QString suggested = QDir(m_folder.isEmpty() ? QDir::homePath() : m_folder).filePath(name);
    const QString path =
        svg ? m_prompts->SaveFileDialog({{tr("SVG 画像"), QStringLiteral("*.svg")}},
                                        tr("グラフを SVG で保存"), suggested)
            : m_prompts->SaveFileDialog({{tr("PNG 画像"), QStringLiteral("*.png")}},
                                        tr("グラフを PNG で保存"), suggested);
    // No path means nothing was chosen, so it ends without a message.
    if (path.isEmpty())
        return;
    QString why;
    // The picture is made only now, once there is a path to write it to.
    if (!SaveResultFile(path, svg ? SvgBytes() : PngBytes(), &why)) {
        m_prompts->MessageBox(tr("グラフを保存できませんでした。") + WhyText(why), QString(),
                              Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    // Remembered only after a successful save, so a folder that failed is not suggested next time.
    // It lasts as long as the dialog object.
    m_folder = QFileInfo(path).absolutePath();
}

QByteArray TradeOffChart::PngBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Takes the view as it stands on the screen, so the picture has the window's current size and
    // label placement.
    m_view->grab().save(&buffer, "PNG");
    return bytes;
}

// Drawn from the chart's scene, so lines and texts stay vectors.
QByteArray TradeOffChart::SvgBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF area = m_chart->sceneBoundingRect();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // The size in whole pixels is rounded, while the view box keeps the exact one, so the drawing
    // scales to fit.
    generator.setSize(area.size().toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), area.size()));
    generator.setTitle(windowTitle());
    QPainter painter(&generator);
    // Maps the chart's rectangle in the scene to one starting at 0, 0, which is where the view box
    // starts.
    m_view->scene()->render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    // The generator writes its document to the buffer when painting ends, so bytes is complete
    // only after this.
    painter.end();
    return bytes;
}
