// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/comparison_model.h"

#include "app/row_order.h"

#include "report/comparison_export.h"
#include "report/comparison_texts.h"
#include "report/result_texts.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

namespace {

// Turns a comparison of two runs into table rows and serves them to a view. The rows are built
// once, when a comparison is set, as parallel lists of texts, tooltips, sort values and verdicts
// with one entry per column, and painting only looks them up. Sorting moves these prepared rows
// and leaves the stored comparison in its own order, so what is read back from the model does not
// depend on how the table is sorted. Setting a new comparison drops the earlier sort order, and
// the caller has to sort again.
const QColor kSlowerColour(255, 205, 205);
const QColor kFasterColour(205, 240, 205);
const QColor kSizeChangedColour(255, 238, 200);

// The verdict column sorts the worst first: slower, faster, no change, unknown, then the rows of
// one run.
int VerdictRank(ComparisonVerdict verdict, bool thresholdOnly) {
    // A verdict backed by an interval ranks just ahead of the same verdict from the threshold
    // alone: slower is 0 or 1, faster 2 or 3.
    switch (verdict) {
    case ComparisonVerdict::Slower:
        return thresholdOnly ? 1 : 0;
    case ComparisonVerdict::Faster:
        return thresholdOnly ? 3 : 2;
    case ComparisonVerdict::NoChange:
        return 4;
    case ComparisonVerdict::Unknown:
        break;
    }
    return 5;
}

QVariant Known(qint64 bytes) {
    return bytes < 0 ? QVariant() : QVariant(double(bytes));
}

QVariant Known(std::optional<double> value) {
    return value ? QVariant(*value) : QVariant();
}

QString SizeText(qint64 bytes) {
    return bytes < 0 ? QString() : QString::number(bytes);
}

// A tint only for a change beyond the noise: a verdict of the threshold alone is not one.
ComparisonVerdict Tint(ComparisonVerdict verdict, bool thresholdOnly) {
    return thresholdOnly ? ComparisonVerdict::Unknown : verdict;
}

} // namespace

ComparisonModel::ComparisonModel(QObject* parent) : QAbstractTableModel(parent) {}

// The two places in compared index the row lists of the stored comparison, so m_comparison must
// already hold the comparison that compared belongs to.
ComparisonModel::Row ComparisonModel::MatchedRow(const RowComparison& compared) const {
    const RecordRow& before = m_comparison.before.rows[compared.before];
    const RecordRow& after = m_comparison.after.rows[compared.after];
    const double threshold = m_comparison.threshold;
    Row row;
    // Each list gets its full length here, since data() and sort() index them by column without a
    // further check.
    row.texts = QStringList(ColumnCount, QString());
    row.tips = QStringList(ColumnCount, QString());
    row.values = QList<QVariant>(ColumnCount);
    row.verdicts = QList<ComparisonVerdict>(ColumnCount, ComparisonVerdict::Unknown);
    row.texts[Format] = ComparedFormatText(m_comparison, before);
    row.tips[Format] = before.result.commandLine + u'\n' + after.result.commandLine;
    // Matched rows have the same cell and settings, so the row of the run before stands for both.
    row.texts[Settings] = ParametersText(before.result.parameters);
    row.texts[SizeBefore] = SizeText(compared.sizeBefore);
    row.texts[SizeAfter] = SizeText(compared.sizeAfter);
    row.values[SizeBefore] = Known(compared.sizeBefore);
    row.values[SizeAfter] = Known(compared.sizeAfter);
    row.tips[SizeBefore] = row.tips[SizeAfter] =
        SizeComparisonText(compared.sizeBefore, compared.sizeAfter);
    row.sizeChanged = compared.sizeChanged;
    const std::pair<int, const MeasureComparison*> measures[] = {
        {Wall, &compared.wall}, {Cpu, &compared.cpu}, {Unpack, &compared.extraction}};
    for (const auto& [column, measure] : measures) {
        row.texts[column] = RatioCellText(*measure);
        row.values[column] = Known(measure->ratio);
        row.tips[column] = MeasureComparisonText(*measure, threshold);
        row.verdicts[column] = Tint(measure->verdict, measure->thresholdOnly);
    }
    // This has to follow the loop, which writes the measure's own tooltip; the source of the
    // extraction time is then put above it.
    row.tips[Unpack] = ExtractionSourceText(compared.extractionSource) + u'\n' + row.tips[Unpack];
    row.texts[Verdict] = ComparisonVerdictText(compared.verdict, compared.thresholdOnly);
    row.values[Verdict] = VerdictRank(compared.verdict, compared.thresholdOnly);
    row.verdicts[Verdict] = Tint(compared.verdict, compared.thresholdOnly);
    const QString b = StatusText(before.result.status);
    const QString a = StatusText(after.result.status);
    row.texts[Status] = a == b ? a : b + QStringLiteral(" → ") + a;
    // Trimming removes the lone line break left by two empty details, so data() finds an empty tip
    // and shows no tooltip.
    row.tips[Status] = (before.result.detail + u'\n' + after.result.detail).trimmed();
    return row;
}

// Fills only the size column of the run that has the row. The other size and the ratios keep
// invalid values, which puts the row last when sorting by them.
ComparisonModel::Row ComparisonModel::OnlyRow(const RecordRow& record, bool before) const {
    Row row;
    row.texts = QStringList(ColumnCount, QString());
    row.tips = QStringList(ColumnCount, QString());
    row.values = QList<QVariant>(ColumnCount);
    row.verdicts = QList<ComparisonVerdict>(ColumnCount, ComparisonVerdict::Unknown);
    row.texts[Format] = ComparedFormatText(m_comparison, record);
    row.tips[Format] = record.result.commandLine;
    row.texts[Settings] = ParametersText(record.result.parameters);
    const int size = before ? SizeBefore : SizeAfter;
    row.texts[size] = SizeText(record.result.sizeBytes);
    row.values[size] = Known(record.result.sizeBytes);
    row.texts[Verdict] = before ? tr("前の実行だけ") : tr("後の実行だけ");
    row.tips[Verdict] = before ? tr("後の実行にこの行（同じセルと設定）はありません")
                               : tr("前の実行にこの行（同じセルと設定）はありません");
    // These continue the ranks 0 to 5 of VerdictRank(), so an ascending sort puts the rows of one
    // run after all matched ones.
    row.values[Verdict] = before ? 6 : 7;
    row.texts[Status] = StatusText(record.result.status);
    row.tips[Status] = record.result.detail;
    return row;
}

void ComparisonModel::SetComparison(const RunComparison& comparison) {
    beginResetModel();
    // The stored copy comes first because MatchedRow() and OnlyRow() read the rows and the
    // threshold from it, not from the argument.
    m_comparison = comparison;
    m_rows.clear();
    for (const RowComparison& compared : m_comparison.rows)
        m_rows << MatchedRow(compared);
    for (int place : m_comparison.onlyBefore)
        m_rows << OnlyRow(m_comparison.before.rows[place], true);
    for (int place : m_comparison.onlyAfter)
        m_rows << OnlyRow(m_comparison.after.rows[place], false);
    endResetModel();
}

int ComparisonModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below its cells, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ComparisonModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ComparisonModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return {};
    const Row& row = m_rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.texts[column];
    case Qt::ToolTipRole:
        return row.tips[column].isEmpty() ? QVariant() : QVariant(row.tips[column]);
    case Qt::BackgroundRole:
        // Verdicts are set only for the ratio and verdict columns of matched rows. Every other
        // cell holds Unknown and passes both tests, which leaves the size cell to its own test
        // below.
        if (row.verdicts[column] == ComparisonVerdict::Slower)
            return QBrush(kSlowerColour);
        if (row.verdicts[column] == ComparisonVerdict::Faster)
            return QBrush(kFasterColour);
        if (column == SizeAfter && row.sizeChanged)
            return QBrush(kSizeChangedColour);
        return {};
    case Qt::FontRole:
        if (column == SizeAfter && row.sizeChanged) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        // This range relies on the enum's order: the two sizes and the three ratios lie side by
        // side from SizeBefore to Unpack.
        if (column >= SizeBefore && column <= Unpack)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ComparisonModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        switch (section) {
        case Format:
            return tr("形式");
        case Settings:
            return tr("設定");
        case SizeBefore:
            return tr("前のサイズ");
        case SizeAfter:
            return tr("後のサイズ");
        case Wall:
            return tr("実時間 後/前");
        case Cpu:
            return tr("CPU 後/前");
        case Unpack:
            return tr("解凍 後/前");
        case Verdict:
            return tr("判定");
        case Status:
            return tr("状態");
        }
    }
    if (role == Qt::ToolTipRole && section >= Wall && section <= Unpack)
        return tr("中央値の比（後 / 前）。赤: ばらつきを越えて遅くなった、緑: 速くなった。"
                  "* は区間がなく、しきい値だけで判定した比です");
    return {};
}

void ComparisonModel::sort(int column, Qt::SortOrder order) {
    // A view passes column -1 when no header is chosen; the rows then stay as they are.
    if (column < 0 || column >= ColumnCount || m_rows.size() < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The persistent indexes are listed before the rows move, so that each can be pointed at its
    // row's new place and a selection stays on the same rows.
    const QModelIndexList before = persistentIndexList();
    // Row numbers are sorted rather than the rows, because the index update below needs to know
    // where each row went. With the stable sort, equal rows keep their present order, so an
    // earlier sort by another column still shows among them.
    QList<int> places = IdentityOrder(m_rows.size());
    // Sizes, ratios and verdicts compare as numbers, so 900 comes before 1000; the format,
    // settings and status columns compare as text.
    const bool byValue = column >= SizeBefore && column <= Verdict;
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        const Row& ra = m_rows[a];
        const Row& rb = m_rows[b];
        if (byValue) {
            const QVariant va = ra.values[column];
            const QVariant vb = rb.values[column];
            if (va.isValid() != vb.isValid())
                return va.isValid(); // rows without the value last, whatever the order
            // Two missing values count as equal. Answering true here would say that each comes
            // before the other, which std::stable_sort does not allow.
            if (!va.isValid())
                return false;
            return order == Qt::AscendingOrder ? va.toDouble() < vb.toDouble()
                                               : va.toDouble() > vb.toDouble();
        }
        const int c = ra.texts[column].localeAwareCompare(rb.texts[column]);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    changePersistentIndexList(before, MovedIndexes(*this, before, Reorder(m_rows, places)));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
