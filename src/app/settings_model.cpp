// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_model.h"

// Keeps the grid's header texts, row texts and tooltips, and answers a Qt view's questions about
// them. The number of headers is the number of columns, so setFormatString() has to come before
// SetRows(): rows are cut or padded to that count, and texts cut off are gone. Changes to the
// whole table reset the model, while SetText() reports a single cell.
SettingsModel::SettingsModel(QObject* parent) : QAbstractTableModel(parent) {}

void SettingsModel::setFormatString(const QString& format) {
    beginResetModel();
    m_headers = format.split(QLatin1Char('|'));
    // data() indexes a row with any column below the header count, so rows already held must
    // follow the new count.
    for (QStringList& row : m_rows)
        row.resize(m_headers.size());
    endResetModel();
}

void SettingsModel::Clear() {
    beginResetModel();
    m_rows.clear();
    m_toolTips.clear();
    endResetModel();
}

void SettingsModel::SetRows(const QList<QStringList>& rows, const QStringList& toolTips) {
    beginResetModel();
    m_rows = rows;
    m_toolTips = toolTips;
    for (QStringList& row : m_rows)
        row.resize(m_headers.size());
    endResetModel();
}

QString SettingsModel::Text(int row, int column) const {
    if (row < 0 || row >= Rows())
        return QString();
    // value() answers an empty string for a column outside the row, so only the row is checked
    // above.
    return m_rows[row].value(column);
}

void SettingsModel::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= Rows() || column < 0 || column >= m_headers.size())
        return;
    m_rows[row][column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

int SettingsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : Rows();
}

int SettingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant SettingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Rows() || index.column() >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_rows[index.row()][index.column()];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignTop);
    // The tooltip list may be shorter than the rows; value() then gives an empty text and no
    // tooltip.
    if (role == Qt::ToolTipRole && !m_toolTips.value(index.row()).isEmpty())
        return m_toolTips.value(index.row());
    return {};
}

QVariant SettingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_headers.size()) {
        if (role == Qt::DisplayRole)
            return m_headers[section];
        // Read without the full-width spaces that give the columns their widths.
        if (role == Qt::AccessibleTextRole)
            return m_headers[section].trimmed();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
