// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/run_comparison.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

// The rows of a comparison of two runs: each matched row with its sizes, the ratios after / before
// of its measures and its verdict, then the rows only one run has. A change beyond the noise is
// tinted (slower red, faster green), a changed size too; tooltips give the intervals. Sorting
// compares values, rows without the value last.
class ComparisonModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Format,
        Settings, // a sweep's values
        SizeBefore,
        SizeAfter,
        Wall, // the ratios after / before
        Cpu,
        Unpack,
        Verdict,
        Status,
        ColumnCount
    };

    explicit ComparisonModel(QObject* parent = nullptr);

    void SetComparison(const RunComparison& comparison);
    const RunComparison& Comparison() const { return m_comparison; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Row {
        QStringList texts;
        QStringList tips;
        QList<QVariant> values;            // what a column sorts by; invalid: none
        QList<ComparisonVerdict> verdicts; // per column: the tint's reason, Unknown for none
        bool sizeChanged = false;
    };

    Row MatchedRow(const RowComparison& compared) const;
    Row OnlyRow(const RecordRow& row, bool before) const;

    RunComparison m_comparison;
    QList<Row> m_rows;
};
