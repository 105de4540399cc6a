// The results grid: one row per executed command, sortable by size and time.
#include "form1.h"

#include "flex_grid.h"

namespace {

// Full-width spaces give the command and archive columns their widths.
QString ResultsFormatString() {
    const QChar wide(0x3000);
    return QStringLiteral("形式|") + QString(12, wide) + QStringLiteral("コマンド") +
           QString(11, wide) + QStringLiteral("|サイズ(Byte)|時間(Sec)|") + QString(4, wide) +
           QStringLiteral("書庫名") + QString(4, wide);
}

constexpr int kSizeColumn = 2;
constexpr int kTimeColumn = 3;

const QColor kFailedRowColour(255, 220, 220);

void MarkFailedRow(FlexGrid& grid, int row, const QString& detail) {
    for (int c = 0; c < grid.Cols(); ++c) {
        QTableWidgetItem* cell = grid.item(row, c);
        if (!cell) {
            cell = new QTableWidgetItem;
            grid.setItem(row, c, cell);
        }
        cell->setBackground(kFailedRowColour);
        cell->setToolTip(detail);
    }
}

} // namespace

void Form1::ResetResultsGrid() {
    m_results->Clear();
    m_results->setCols(5);
    m_results->setFormatString(ResultsFormatString());
    m_results->setRows(2);
}

void Form1::AddResultRow(int generation, const CompressJob& job) {
    if (generation != m_runGeneration)
        return;
    m_results->setRows(m_results->Rows() + 1);
    m_results->setRow(job.ResultRow);
    m_results->setCol(0);
    m_results->setCellAlignment(0);
    SetResultText(job.Ext);
    m_results->setCol(1);
    m_results->setCellAlignment(0);
    SetResultText(job.CommandLine);
    m_results->setCol(2);
    SetResultText(job.SizeText);
    m_results->setCol(3);
    SetResultText(job.TimeText);
    m_results->setCol(4);
    SetResultText(job.Outcome.shownPath);
    if (job.Outcome.failed())
        MarkFailedRow(*m_results, job.ResultRow, job.Outcome.detail);
    m_resultRow = job.ResultRow + 1;
}

// The columns start as wide as their headers and grow to show what the run puts in them.
void Form1::SetResultText(const QString& text) {
    m_results->setText(text);
    m_results->WidenColumnFor(text);
}

void Form1::OnResultsClicked() {
    // The trailing row of a run in progress must stay where the next result goes.
    if (IsRunning())
        return;
    const int col = m_results->Col();
    if (col == kSizeColumn || col == kTimeColumn)
        m_results->SortGenericAscending();
}
