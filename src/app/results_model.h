// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/trade_off_source.h"
#include "report/row_measures.h"
#include "report/trade_off.h"
#include "run/row_result.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <optional>

// The results grid's rows: one per executed command, in the order the run reported them until
// the user sorts. The texts are made once, when a row arrives; sorting compares the values. The
// chart reads its points through it.
class ResultsModel : public QAbstractTableModel, public TradeOffSource {
    Q_OBJECT
public:
    enum Column {
        Format,
        Command,
        Size,
        Time,
        Archive,
        Settings, // a sweep's values: level=19 threads=4
        Ratio,
        Wall,
        Speed,
        Cpu,
        Parallelism, // CPU time / wall time
        Memory,
        Verify,       // reading the archive back: 一致, 不一致, ...
        Extract,      // the reading's time
        ExtractSpeed, // input bytes / the reading's time
        Unpack,       // the archiver's own extraction: its time,
        UnpackSpeed,  // input bytes / that time,
        UnpackCpu,    // its CPU time,
        UnpackMemory, // its peak memory
        UnpackVerify, // and what it gave back against the folder
        Status,
        ColumnCount
    };

    explicit ResultsModel(QObject* parent = nullptr);

    // The headers of the first columns, "|"-separated; the later columns keep their own.
    void setFormatString(const QString& format);

    // No rows, and no input measured.
    void Clear();
    int Rows() const { return int(m_rows.size()); }
    // The dropped folder's bytes, which ratio and speed are made of; -1 when not known.
    void SetInputBytes(qint64 bytes);
    // Many rows in one insertion, so a fast run does not redraw the view for each.
    void AppendRows(const QList<RowResult>& results);
    QString Text(int row, int column) const { return m_rows.at(row).texts.value(column); }
    const RowResult& Result(int row) const { return m_rows.at(row).result; }

    static bool IsNumericColumn(int column);
    // Whether a column's cells can be shown bold (the smallest archive, the fastest row).
    static bool CanBeMarked(int column);
    // A column's name that never changes with the language, for what is kept of it (the INI):
    // "format", "size", "unpack_cpu", ...; and the column of such a name, -1 for none.
    static QString ColumnKey(int column);
    static int ColumnOfKey(const QString& key);
    // By value, rows that failed last whatever the order, rows without the value before them.
    void Sort(int column, Qt::SortOrder order);

    // The rows that succeeded with an archive and a time, in the order they ran, for the trade-off
    // chart and the marks: size, the median wall time, the ratio where the input is known, the
    // reading's time where it was read back.
    QList<TradeOffPoint> TradeOffPoints() const override;
    // The command, then size, ratio, wall time, speed, CPU and memory where they are known.
    QStringList PointFigures(int row) const override;
    QAbstractItemModel* Model() override { return this; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        RowResult result;
        RowMeasures measures;
        QStringList texts;
        QStringList spreads; // per column: the spread over the counted runs, for the tooltip
    };

    void Measure(Row& row) const;
    static std::optional<double> Value(const Row& row, int column);
    bool IsMarked(int row, int column) const;
    QString ToolTip(int row, int column) const;
    QString MarkText(int row, int column) const;
    QString AccessibleText(int row, int column) const;
    void FindBest();

    QStringList m_headers;
    QList<Row> m_rows;
    qint64 m_inputBytes = -1;
    int m_smallest = -1;
    int m_fastest = -1;
};
