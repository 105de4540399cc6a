// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/trade_off.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class Prompts;
class TradeOffSource;
class QAbstractAxis;
class QChart;
class QChartView;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScatterSeries;
class QTimer;

// The results as a chart: every row that succeeded as a point of its archive's size (or ratio)
// against its time, labelled with its format; the rows no other row beats on both drawn as a
// line; under it the rows to pick, and the transfer speed the last pick is made for. It follows
// the results as rows arrive. The chart is saved as PNG or SVG through the prompts.
class TradeOffChart : public QDialog {
    Q_OBJECT
    // Read by name where the chart is reached through its module.
    Q_PROPERTY(QList<QRectF> placedLabels READ PlacedLabels)
    Q_PROPERTY(int leftOutLabels READ LeftOutLabels)
public:
    TradeOffChart(TradeOffSource* source, Prompts* prompts, QWidget* parent = nullptr);

    // The owner's one chart over source: made the first time, then shown and raised.
    static TradeOffChart* Open(QWidget* owner, TradeOffSource* source, Prompts* prompts);

    QChart* Chart() const { return m_chart; }
    // Where the labels shown were placed, in the chart's coordinates, and how many were left out
    // where points crowd.
    QList<QRectF> PlacedLabels() const { return m_placedLabels; }
    int LeftOutLabels() const { return m_leftOutLabels; }
    // Builds the chart from the model now, without waiting for the coalesced update.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void ScheduleRefresh();
    void UpdateRecommendations();
    TradeOffTime Time() const;
    bool ShowsRatio() const;
    double YValue(const TradeOffPoint& point) const;
    double XValue(const TradeOffPoint& point) const;
    QAbstractAxis* MakeTimeAxis(const QList<double>& values) const;
    QScatterSeries* AddPoints(const QList<int>& places, const QString& name);
    void PlaceLabels();
    void OnHovered(QScatterSeries* series, const QPointF& point, bool state);
    QString PointToolTip(int place) const;
    void Save(bool svg);
    QByteArray PngBytes() const;
    QByteArray SvgBytes() const;

    TradeOffSource* m_source;
    Prompts* m_prompts;
    QList<TradeOffPoint> m_points;
    QList<int> m_front;              // places in m_points
    QList<int> m_shown;              // places in m_points drawn on the chart
    double m_sizeScale = 1;          // bytes per unit of the size axis
    QList<QScatterSeries*> m_labels; // the rows' labels, by time
    QFont m_labelFont;
    QList<QRectF> m_placedLabels;
    int m_leftOutLabels = 0;

    QChart* m_chart = nullptr;
    QChartView* m_view = nullptr;
    QRadioButton* m_bySize = nullptr;
    QRadioButton* m_byRatio = nullptr;
    QRadioButton* m_compress = nullptr;
    QRadioButton* m_extract = nullptr;
    QRadioButton* m_both = nullptr;
    QCheckBox* m_logTime = nullptr;
    QCheckBox* m_fromZero = nullptr;
    QLabel* m_labelNote = nullptr;
    QLabel* m_recommendations = nullptr;
    QDoubleSpinBox* m_speed = nullptr;
    QPushButton* m_savePng = nullptr;
    QPushButton* m_saveSvg = nullptr;
    QTimer* m_refresh = nullptr;
    QString m_folder; // where the chart was last saved
};
