// SPDX-License-Identifier: GPL-3.0-or-later
// The settings grid: four columns of the command table, and the toggle of a row's selection.
#include "app/form1.h"

#include "app/grid_view.h"
#include "app/settings_model.h"
#include "app/status_texts.h"
#include "app/twips.h"
#include "run/command_table.h"

#include <QHeaderView>

namespace {

// Full-width spaces around the headers give columns 2 and 3 their widths, in any language.
QString SettingsFormatString() {
    const QChar wide(0x3000);
    const QChar bar(u'|');
    return Form1::tr("圧縮実行") + bar + Form1::tr("拡張子") + bar + QString(6, wide) +
           Form1::tr("オプション") + QString(5, wide) + bar + QString(16, wide) +
           Form1::tr("説明") + QString(19, wide);
}

// A release this close to the grid's top edge does not count.
constexpr double kToggleMinimumTwips = 195;

const QString kSelectField = QStringLiteral("select");

} // namespace

void Form1::FillSettingsGrid() {
    static const QStringList fields = {column::Select, column::Ext, column::Option, column::Doc};
    m_settingsModel->Clear();
    m_settingsModel->setFormatString(SettingsFormatString());
    m_settings->SizeColumnsToHeaders();
    // Record r is shown in row r - 1; after a failed load (-1 records) only the header shows.
    QList<QStringList> rows;
    const int records = m_table.RecordCount();
    for (int r = 1; r <= records; ++r) {
        QStringList texts;
        for (const QString& field : fields)
            texts.append(m_table.GetField(field, r).toText());
        rows.append(texts);
    }
    m_settingsModel->SetRows(rows);
}

void Form1::OnSettingsGridMouseUp(Qt::MouseButton button, QPointF position, int row) {
    if (button != Qt::LeftButton)
        return;
    if (twips::FromPixels(position.y(), twips::DpiY(m_settings)) <= kToggleMinimumTwips)
        return;
    // A table whose load failed is never written back over the file it could not read; a save
    // in progress is not interleaved with another; the table is left alone during a run.
    if (!m_tableLoaded || IsRunning() || m_saving)
        return;
    // Below the last row nothing is toggled.
    if (row < 0 || row >= m_settingsModel->Rows() || row >= m_table.RecordCount())
        return;
    ToggleSelect(row);
}

void Form1::ToggleSelect(int row) {
    const int record = row + 1;
    const QString before = m_settingsModel->Text(row, 0);
    const CellValue stored = m_table.GetField(kSelectField, record);
    const std::optional<bool> value = ToTruthValue(before);
    const bool select = value && !*value;
    m_settingsModel->SetText(row, 0, select ? QStringLiteral("True") : QStringLiteral("False"));
    m_table.SetField(kSelectField, CellValue(select), record);
    m_saving = true;
    const bool saved = m_table.WriteFile();
    m_saving = false;
    if (saved)
        return;
    // The file still holds the value from before the click; the grid and the table say so again.
    m_settingsModel->SetText(row, 0, before);
    m_table.SetField(kSelectField, stored, record);
    Say(tr("KalventoCommandLines.csvに保存できませんでした。選択は元のままです。") +
        WhyText(m_table.errorString()));
}
