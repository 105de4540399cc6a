// SPDX-License-Identifier: GPL-3.0-or-later
// The results grid: one row per executed command, sortable by its numbers.
#include "app/results_pane.h"

#include "app/captioned_text.h"
#include "app/grid_view.h"
#include "app/results_model.h"
#include "report/result_texts.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace {

// Full-width spaces give the command and archive columns their widths, in any language.
QString ResultsFormatString() {
    const QChar wide(0x3000);
    const QChar bar(u'|');
    return ResultsPane::tr("形式") + bar + QString(12, wide) + ResultsPane::tr("コマンド") +
           QString(11, wide) + bar + ResultsPane::tr("サイズ(Byte)") + bar +
           ResultsPane::tr("時間(Sec)") + bar + QString(4, wide) + ResultsPane::tr("書庫名") +
           QString(4, wide);
}

} // namespace

ResultsPane::ResultsPane(QWidget* client, QLabel* input, QObject* parent)
    : QObject(parent), m_input(input) {
    m_model = new ResultsModel(this);
    m_view = new GridView(client);
    m_view->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_view->setModel(m_model);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ResultsPane::OnHeaderClicked);
    Reset();
}

// A new run, or a record shown, starts at the first column, in the order the rows come.
void ResultsPane::Reset() {
    m_model->Clear();
    m_model->setFormatString(ResultsFormatString());
    for (int c = 0; c < ResultsModel::ColumnCount; ++c)
        m_view->setColumnHidden(c, m_hidden.contains(c));
    m_view->SizeColumnsToHeaders();
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
    m_sortColumn = -1;
    ShowSortIndicator();
    ShowInput(QString(), QString());
    emit cleared();
}

void ResultsPane::SetColumnShown(int column, bool shown) {
    if (column < 0 || column >= ResultsModel::ColumnCount)
        return;
    if (shown)
        m_hidden.remove(column);
    else
        m_hidden.insert(column);
    m_view->setColumnHidden(column, !shown);
    if (shown)
        FitColumn(column);
}

void ResultsPane::ShowInput(const QString& text, const QString& toolTip) {
    ShowCaptionedText(m_input, tr("入力"), text);
    m_input->setToolTip(toolTip);
}

void ResultsPane::AddInputNote(const QString& note) {
    ShowCaptionedText(m_input, tr("入力"), m_input->text() + QStringLiteral("　⚠ ") + note);
    const QString tip = m_input->toolTip();
    m_input->setToolTip(tip.isEmpty() ? note : tip + u'\n' + note);
}

void ResultsPane::SetInputBytes(qint64 bytes) {
    m_model->SetInputBytes(bytes);
}

void ResultsPane::Append(const QList<RowResult>& rows) {
    if (rows.isEmpty())
        return;
    const int first = m_model->Rows();
    m_model->AppendRows(rows);
    WidenColumns(first);
}

QString ResultsPane::InputText(const platform::FolderCensus& census, const MeasurePlan& plan) {
    QString input = InputSummaryText(census);
    if (plan.cache == CacheState::Cold)
        input += tr("（コールドキャッシュ: できる範囲で追い出しています）");
    else if (plan.cache == CacheState::Warm)
        input += tr("（ウォームキャッシュ）");
    if (plan.RunsPerRow() > 1)
        input += tr("　%1 回 + ウォームアップ %2 回").arg(plan.repeats).arg(plan.warmup);
    return input;
}

// The first click on a number's header sorts ascending, a second one on the same header
// descending; the rows of a run in progress stay in the order they ran.
void ResultsPane::OnHeaderClicked(int column) {
    if (!m_locked && ResultsModel::IsNumericColumn(column)) {
        if (column == m_sortColumn)
            m_sortOrder =
                m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        else
            m_sortOrder = Qt::AscendingOrder;
        m_sortColumn = column;
        m_model->Sort(column, m_sortOrder);
    }
    // The header turns its mark on every click; it shows the order the rows are in.
    ShowSortIndicator();
}

void ResultsPane::ShowSortIndicator() {
    m_view->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
}

// The columns start as wide as their headers and grow to show what the rows put in them; only
// the new rows are measured. A column whose cells may turn bold (the best rows move as rows come)
// is measured in bold.
void ResultsPane::WidenColumns(int firstRow) {
    for (int c = 0; c < ResultsModel::ColumnCount; ++c)
        if (!m_hidden.contains(c))
            m_view->WidenColumn(c, WidestText(c, firstRow));
}

void ResultsPane::FitColumn(int column) {
    m_view->setColumnWidth(column, std::max(m_view->HeaderWidth(column), WidestText(column, 0)));
}

// One measure of the font for all the rows: a flood of fast rows measures many at once.
int ResultsPane::WidestText(int column, int firstRow) const {
    const bool bold = ResultsModel::CanBeMarked(column);
    QFont font = m_view->font();
    font.setBold(bold);
    const QFontMetrics metrics(font);
    int widest = -1;
    QString widestText;
    for (int r = firstRow; r < m_model->Rows(); ++r) {
        const QString text = m_model->Text(r, column);
        if (const int width = metrics.horizontalAdvance(text); width > widest) {
            widest = width;
            widestText = text;
        }
    }
    return m_view->WidthForText(widestText, bold);
}
