// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The settings grid's rows: the texts of four columns of the command table, one row per record
// (row 0 shows record 1). Texts are shown as the table returns them, nothing normalised.
class SettingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SettingsModel(QObject* parent = nullptr);

    // "|"-separated header texts; they also set the column count.
    void setFormatString(const QString& format);

    void Clear();
    int Rows() const { return int(m_rows.size()); }
    // Every row at once, each of as many texts as there are columns, and what each row's
    // tooltip says (none where a text is empty or missing).
    void SetRows(const QList<QStringList>& rows, const QStringList& toolTips = {});
    QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    QList<QStringList> m_rows;
    QStringList m_toolTips;
};
