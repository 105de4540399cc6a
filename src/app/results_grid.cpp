// SPDX-License-Identifier: GPL-3.0-or-later
// The results grid: one row per executed command, sortable by its numbers.
#include "app/form1.h"

#include "app/grid_view.h"
#include "app/results_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>

namespace {

// Full-width spaces give the command and archive columns their widths, in any language.
QString ResultsFormatString() {
    const QChar wide(0x3000);
    const QChar bar(u'|');
    return Form1::tr("形式") + bar + QString(12, wide) + Form1::tr("コマンド") + QString(11, wide) +
           bar + Form1::tr("サイズ(Byte)") + bar + Form1::tr("時間(Sec)") + bar + QString(4, wide) +
           Form1::tr("書庫名") + QString(4, wide);
}

} // namespace

void Form1::ResetResultsGrid() {
    m_pendingRows.clear();
    m_resultsModel->Clear();
    m_record.reset();
    m_resultsModel->setFormatString(ResultsFormatString());
    m_results->SizeColumnsToHeaders();
    m_sortColumn = -1;
    if (m_inputText) {
        m_inputText->clear();
        m_inputText->setToolTip(QString());
    }
}

// The first click on a number's header sorts ascending, a second one on the same header
// descending; the rows of a run in progress stay in the order they ran.
void Form1::OnResultsHeaderClicked(int column) {
    if (IsRunning() || !ResultsModel::IsNumericColumn(column))
        return;
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    m_resultsModel->Sort(column, m_sortOrder);
}

void Form1::FlushResults() {
    m_progress->setRange(0, std::max(1, m_progressMaximum));
    m_progress->setValue(m_progressValue);
    if (m_pendingRows.isEmpty())
        return;
    const int first = m_resultsModel->Rows();
    m_resultsModel->AppendRows(std::exchange(m_pendingRows, {}));
    WidenResultColumns(first);
}

// The columns start as wide as their headers and grow to show what the run puts in them; only
// the new rows are measured.
void Form1::WidenResultColumns(int firstRow) {
    for (int c = 0; c < ResultsModel::ColumnCount; ++c) {
        int widest = 0;
        QString widestText;
        const QFontMetrics metrics(m_results->font());
        for (int r = firstRow; r < m_resultsModel->Rows(); ++r) {
            const QString text = m_resultsModel->Text(r, c);
            const int width = metrics.horizontalAdvance(text);
            if (width > widest) {
                widest = width;
                widestText = text;
            }
        }
        m_results->WidenColumnFor(c, widestText);
    }
}
