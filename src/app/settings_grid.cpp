// The settings grid: four columns of the command table, and the toggle of a row's selection.
#include "form1.h"

#include "command_table.h"
#include "flex_grid.h"
#include "twips.h"

namespace {

// Full-width spaces around the headers give columns 2 and 3 their widths.
QString SettingsFormatString() {
    const QChar wide(0x3000);
    return QStringLiteral("圧縮実行|拡張子|") + QString(6, wide) + QStringLiteral("オプション") +
           QString(5, wide) + QLatin1Char('|') + QString(16, wide) + QStringLiteral("説明") +
           QString(19, wide);
}

// A release this close to the grid's top edge does not count.
constexpr double kToggleMinimumTwips = 195;

const QString kSelectField = QStringLiteral("select");

} // namespace

void Form1::FillSettingsGrid() {
    static const QStringList fields = {column::Select, column::Ext, column::Option, column::Doc};
    m_settings->Clear();
    m_settings->setCols(4);
    m_settings->setFormatString(SettingsFormatString());
    // After a failed load the table has no records (-1); the header row stays in sight.
    m_settings->setRows(std::max(1, m_table.RecordCount() + 1));
    const int records = m_table.RecordCount();
    for (int r = 1; r <= records; ++r) {
        m_settings->setRow(r);
        for (int c = 0; c < fields.size(); ++c) {
            m_settings->setCol(c);
            m_settings->setCellAlignment(0);
            m_settings->setText(m_table.GetField(fields[c], -1).toText());
        }
        m_table.NextRecord();
    }
}

void Form1::OnSettingsGridMouseUp(Qt::MouseButton button, QPointF position, int row) {
    if (button != Qt::LeftButton)
        return;
    if (twips::FromPixels(position.y(), twips::DpiY(m_settings)) <= kToggleMinimumTwips)
        return;
    // A table whose load failed is never written back over the file it could not read; the run
    // reads the table meanwhile; a save in progress is not interleaved with another.
    if (!m_tableLoaded || IsRunning() || m_saving)
        return;
    if (row < 0 || m_settings->Row() < 1 || m_settings->Row() > m_table.RecordCount())
        return;
    ToggleSelect();
}

void Form1::ToggleSelect() {
    m_settings->setCol(0);
    const std::optional<bool> value = ToTruthValue(CellValue(m_settings->Text()));
    const int record = m_settings->Row();
    if (!value || *value) {
        m_settings->setText(QStringLiteral("False"));
        m_table.SetField(kSelectField, CellValue(false), record);
    } else {
        m_settings->setText(QStringLiteral("True"));
        m_table.SetField(kSelectField, CellValue(true), record);
    }
    m_saving = true;
    m_table.WriteFile();
    m_saving = false;
}
