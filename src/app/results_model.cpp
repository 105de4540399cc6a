// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results_model.h"

#include "app/row_order.h"

#include "report/result_texts.h"
#include "report/sample_stats.h"
#include "report/trade_off_points.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

namespace {

const QColor kFailedRowColour(255, 220, 220);
const QColor kDiffersRowColour(255, 238, 200); // ran, but its archive does not hold the folder

// Takes any type with a result member, so this free function does not have to name the model's own
// row type.
bool Differs(const auto& row) {
    return row.result.verification.result == Verification::Result::Differs;
}

// Lets Value() return one type for every column. An empty value stays empty instead of becoming 0,
// which would sort as a real measurement.
std::optional<double> AsDouble(std::optional<qint64> value) {
    if (!value)
        return std::nullopt;
    return double(*value);
}

} // namespace

ResultsModel::ResultsModel(QObject* parent) : QAbstractTableModel(parent) {
    // Format, Command, Size, Time and Archive stay empty here: their headers come from
    // setFormatString(). The others are set below.
    m_headers = QStringList(ColumnCount, QString());
    m_headers[Settings] = tr("設定");
    m_headers[Ratio] = tr("圧縮率");
    m_headers[Wall] = tr("実時間(秒)");
    m_headers[Speed] = tr("速度(MB/s)");
    m_headers[Cpu] = tr("CPU(秒)");
    m_headers[Parallelism] = tr("並列度");
    m_headers[Memory] = tr("最大メモリ(MB)");
    m_headers[Verify] = tr("検証");
    m_headers[Extract] = tr("展開(秒)");
    m_headers[ExtractSpeed] = tr("展開速度(MB/s)");
    m_headers[Unpack] = tr("解凍(秒)");
    m_headers[UnpackSpeed] = tr("解凍速度(MB/s)");
    m_headers[UnpackCpu] = tr("解凍CPU(秒)");
    m_headers[UnpackMemory] = tr("解凍メモリ(MB)");
    m_headers[UnpackVerify] = tr("解凍検証");
    m_headers[Status] = tr("状態");
}

void ResultsModel::setFormatString(const QString& format) {
    // Fields fill the columns from the left: "A|B" sets columns 0 and 1 and leaves the rest.
    // Fields beyond the last column are ignored.
    const QStringList given = format.split(QLatin1Char('|'));
    for (int c = 0; c < given.size() && c < ColumnCount; ++c)
        m_headers[c] = given[c];
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

// Forgets the input size along with the rows, so SetInputBytes() must be called after this and not
// before. -1 means an unknown size, or that no row is marked.
void ResultsModel::Clear() {
    beginResetModel();
    m_rows.clear();
    m_inputBytes = -1;
    m_smallest = -1;
    m_fastest = -1;
    endResetModel();
}

void ResultsModel::SetInputBytes(qint64 bytes) {
    m_inputBytes = bytes;
    // The measures depend on the input size and each row keeps its finished texts, so rows already
    // present have to be worked out again.
    for (Row& row : m_rows)
        Measure(row);
    // Without rows, Rows() - 1 would be -1 and the range would have no valid end.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(Rows() - 1, ColumnCount - 1));
}

void ResultsModel::AppendRows(const QList<RowResult>& results) {
    // An empty insertion would give beginInsertRows() a last row before the first, which Qt does
    // not allow.
    if (results.isEmpty())
        return;
    // Both ends count: two results added to three rows are announced as rows 3 to 4.
    beginInsertRows(QModelIndex(), Rows(), Rows() + int(results.size()) - 1);
    for (const RowResult& result : results) {
        Row row{result, {}, {}, {}};
        Measure(row);
        m_rows.append(row);
    }
    endInsertRows();
    // Runs after endInsertRows(), because it emits dataChanged for rows the views must already
    // know.
    FindBest();
}

// Works out once what the cells need: the measures, their texts and the spread of the samples.
// data() then only looks things up, however often a view repaints. The result is a snapshot, so it
// has to be made again when the row's result or m_inputBytes changes.
void ResultsModel::Measure(Row& row) const {
    const RowResult& r = row.result;
    row.measures = MeasureRow(r, m_inputBytes);
    const RowMeasures& m = row.measures;
    // Starts with an empty text for every column, so those not assigned below, such as the
    // extraction's when there was none, show blank.
    row.texts = QStringList(ColumnCount, QString());
    row.texts[Format] = r.ext;
    row.texts[Command] = r.commandLine;
    row.texts[Size] = SizeText(r);
    row.texts[Time] = TimeText(r);
    row.texts[Archive] = r.shownPath;
    row.texts[Settings] = ParametersText(r.parameters);
    row.texts[Ratio] = PercentText(m.ratioPercent);
    row.texts[Wall] = SecondsText(m.wallSeconds);
    row.texts[Speed] = SpeedText(m.speedMBps);
    row.texts[Cpu] = SecondsText(m.cpuSeconds);
    row.texts[Parallelism] = ParallelismText(m.parallelism);
    row.texts[Memory] = MegabytesText(m.peakMB);
    row.texts[Verify] = VerificationWord(r.verification.result);
    row.texts[Extract] = SecondsText(m.extractSeconds);
    row.texts[ExtractSpeed] = SpeedText(m.extractSpeedMBps);
    if (r.unpack) {
        const UnpackResult& unpack = *r.unpack;
        // A failed extraction shows its status where the seconds would be, so the cell does not
        // look as if nothing had been tried.
        row.texts[Unpack] =
            unpack.failed() ? UnpackStatusText(unpack.status) : SecondsText(m.unpackSeconds);
        row.texts[UnpackSpeed] = SpeedText(m.unpackSpeedMBps);
        row.texts[UnpackCpu] = SecondsText(m.unpackCpuSeconds);
        row.texts[UnpackMemory] = MegabytesText(m.unpackPeakMB);
        row.texts[UnpackVerify] = VerificationWord(unpack.verification.result);
    }
    row.texts[Status] = StatusText(r.status);

    const RowStats stats = StatsOf(r);
    row.spreads = QStringList(ColumnCount, QString());
    const QString seconds = tr("秒");
    // Time and Wall show the same measurement, one of them rounded, so they share one spread.
    row.spreads[Time] = row.spreads[Wall] = SpreadText(stats.wallSeconds, 1, 3, seconds);
    row.spreads[Cpu] = SpreadText(stats.cpuSeconds, 1, 3, seconds);
    // The factor turns bytes into decimal megabytes, 250,000,000 into 250; seconds above keep the
    // factor 1.
    row.spreads[Memory] = SpreadText(stats.peakBytes, 1e-6, 1, QStringLiteral("MB"));
    // A failed extraction gets no spread, since its samples would not describe a finished one.
    if (r.unpack && !r.unpack->failed()) {
        const RowStats unpack = StatsOf(r.unpack->samples);
        row.spreads[Unpack] = SpreadText(unpack.wallSeconds, 1, 3, seconds);
        row.spreads[UnpackCpu] = SpreadText(unpack.cpuSeconds, 1, 3, seconds);
        row.spreads[UnpackMemory] = SpreadText(unpack.peakBytes, 1e-6, 1, QStringLiteral("MB"));
    }
}

// A tooltip lists this many differences; the row's details (Enter, or its context menu) all.
constexpr int kToolTipDifferences = 20;

// A failure tells why on every cell; otherwise a cell tells why it is marked and how its runs
// spread; the state tells why a row ran once only.
QString ResultsModel::ToolTip(int rowIndex, int column) const {
    const Row& row = m_rows[rowIndex];
    // The checks run from the most to the least important and the first match returns, so a failed
    // row does not reach the marks or spreads below.
    if (row.result.failed())
        return row.result.detail;
    if (column == Status)
        return row.result.detail;
    if (column == Verify)
        return VerificationDetailText(row.result.verification, kToolTipDifferences);
    if (column == Archive && row.result.archiveRemoved)
        return tr("測定後に削除しました");
    // The extraction's half of the row says its own failure, and what it gave back.
    if (const std::optional<UnpackResult>& unpack = row.result.unpack;
        unpack && column >= Unpack && column <= UnpackVerify) {
        if (unpack->failed())
            return unpack->detail;
        if (column == UnpackVerify)
            return VerificationDetailText(unpack->verification, kToolTipDifferences);
    }
    // Both can apply: the fastest row's wall time gets one line for the mark and one for its
    // spread.
    QStringList lines;
    if (IsMarked(rowIndex, column))
        lines << MarkText(rowIndex, column);
    if (!row.spreads.value(column).isEmpty())
        lines << row.spreads.value(column);
    return lines.join(u'\n');
}

// Decides which columns sort and which align right. It has to list the same columns as Value():
// one missing there would have no values to sort by, and one missing here could not be sorted.
bool ResultsModel::IsNumericColumn(int column) {
    switch (column) {
    case Size:
    case Time:
    case Ratio:
    case Wall:
    case Speed:
    case Cpu:
    case Parallelism:
    case Memory:
    case Extract:
    case ExtractSpeed:
    case Unpack:
    case UnpackSpeed:
    case UnpackCpu:
    case UnpackMemory:
        return true;
    default:
        return false;
    }
}

// Size and Ratio can carry the mark of the smallest archive; Time, Wall and Speed that of the
// fastest row.
bool ResultsModel::CanBeMarked(int column) {
    return column == Size || column == Ratio || column == Time || column == Wall || column == Speed;
}

namespace {

// In the order of the columns.
const char* const kColumnKeys[ResultsModel::ColumnCount] = {
    "format",        "command",       "size",          "time",   "archive",      "settings",
    "ratio",         "wall",          "speed",         "cpu",    "parallelism",  "memory",
    "verify",        "extract",       "extract_speed", "unpack", "unpack_speed", "unpack_cpu",
    "unpack_memory", "unpack_verify", "status"};

} // namespace

// The keys are stored in the INI by ResultsColumns, so they must keep their spelling, and a new
// column needs its key at its own position. A number outside the table gives an empty string.
QString ResultsModel::ColumnKey(int column) {
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumnKeys[column])
                                               : QString();
}

int ResultsModel::ColumnOfKey(const QString& key) {
    // Letter case is ignored, so "CPU" in an INI edited by hand still finds "cpu". -1 means no
    // such column.
    for (int c = 0; c < ColumnCount; ++c)
        if (key.compare(QLatin1String(kColumnKeys[c]), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Gives the number behind a cell, not its rounded text, so two rows that look equal can still sort
// apart. Empty means that the row has no such value.
std::optional<double> ResultsModel::Value(const Row& row, int column) {
    const RowMeasures& m = row.measures;
    switch (column) {
    case Size:
        return AsDouble(m.sizeBytes);
    case Time: // the whole seconds shown are the wall time rounded
    case Wall:
        return m.wallSeconds;
    case Ratio:
        return m.ratioPercent;
    case Speed:
        return m.speedMBps;
    case Cpu:
        return m.cpuSeconds;
    case Parallelism:
        return m.parallelism;
    case Memory:
        return m.peakMB;
    case Extract:
        return m.extractSeconds;
    case ExtractSpeed:
        return m.extractSpeedMBps;
    case Unpack:
        return m.unpackSeconds;
    case UnpackSpeed:
        return m.unpackSpeedMBps;
    case UnpackCpu:
        return m.unpackCpuSeconds;
    case UnpackMemory:
        return m.unpackPeakMB;
    default:
        return std::nullopt;
    }
}

void ResultsModel::Sort(int column, Qt::SortOrder order) {
    if (!IsNumericColumn(column) || m_rows.size() < 2)
        return;
    // Has to come before the rows move, so that views can save what they hold, such as the
    // selection, as persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Holds old row numbers, and these are sorted instead of the rows: sizes 30, 10, 20 ascending
    // turn 0, 1, 2 into 1, 2, 0.
    QList<int> places = IdentityOrder(m_rows.size());
    const auto rank = [&](int i) {
        // 0: a value, 1: a row that succeeded without the value, 2: a failed row.
        if (m_rows[i].result.failed())
            return 2;
        return Value(m_rows[i], column) ? 0 : 1;
    };
    // The sort is stable, so rows with equal values keep the order they had, in both directions.
    std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
        const int ra = rank(a);
        const int rb = rank(b);
        // Different ranks settle the order by themselves. Two rows of the same rank 1 or 2 compare
        // as equal, which keeps their order and also keeps the empty values from being read below.
        if (ra != rb || ra != 0)
            return ra < rb;
        const double va = *Value(m_rows[a], column);
        const double vb = *Value(m_rows[b], column);
        // Only the comparison of values turns round with the direction. The ranks do not, so rows
        // without a value and failed rows stay at the end in descending order too.
        return order == Qt::AscendingOrder ? va < vb : va > vb;
    });
    // The rows are rearranged inside this call. The persistent indexes are then moved with them,
    // so a selection stays on the same result and not on the same position.
    changePersistentIndexList(before, MovedIndexes(*this, before, Reorder(m_rows, places)));
    // m_smallest and m_fastest are row positions, which the move has just made stale, so they are
    // found again before the views hear that the layout is done.
    FindBest();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The report's rule, as the chart's recommendations have it; the points go in the order the rows
// ran, so a sort never moves a mark to another row.
void ResultsModel::FindBest() {
    const int oldSmallest = m_smallest;
    const int oldFastest = m_fastest;
    const QList<TradeOffPoint> points = TradeOffPoints();
    // The picks are positions in points, not rows of the grid, and are negative when there is
    // none. If pick 2 is a point whose row is 5, the mark goes to row 5.
    const TradeOffPicks picks = Recommend(points, 0);
    m_smallest = picks.smallest < 0 ? -1 : points[picks.smallest].row;
    m_fastest = picks.fastest < 0 ? -1 : points[picks.fastest].row;
    // The rows that lose a mark must be repainted as well as those that gain one. Unset marks, and
    // old positions past the end, are passed over.
    for (int row : {oldSmallest, oldFastest, m_smallest, m_fastest})
        if (row >= 0 && row < Rows())
            emit dataChanged(index(row, 0), index(row, ColumnCount - 1),
                             {Qt::FontRole, Qt::ToolTipRole});
}

QList<TradeOffPoint> ResultsModel::TradeOffPoints() const {
    QList<TradeOffPoint> points;
    for (int i = 0; i < Rows(); ++i) {
        // Rows that give no point are left out, so a point's position in the list can differ from
        // its row.
        std::optional<TradeOffPoint> point = TradeOffPointOf(m_rows[i].result, m_rows[i].measures);
        if (!point)
            continue;
        // The row's present position, good only until the next sort or clear.
        point->row = i;
        points.append(*point);
    }
    // Puts the points back in the order the rows ran: if the grid now shows ordinals 3, 1, 2, the
    // points refer to rows 1, 2, 0. Ties in the recommendation are then settled alike however the
    // grid is sorted.
    std::stable_sort(points.begin(), points.end(),
                     [this](const TradeOffPoint& a, const TradeOffPoint& b) {
                         return m_rows[a.row].result.ordinal < m_rows[b.row].result.ordinal;
                     });
    return points;
}

// Uses the grid's own texts, so the figures read the same in both places. The command comes first,
// and columns without a text are left out instead of showing a label alone.
QStringList ResultsModel::PointFigures(int row) const {
    QStringList lines{Text(row, Command)};
    for (int column : {Size, Ratio, Wall, Speed, Cpu, Memory}) {
        const QString text = Text(row, column);
        if (!text.isEmpty())
            lines << tr("%1: %2").arg(m_headers.value(column).trimmed(), text);
    }
    return lines;
}

bool ResultsModel::IsMarked(int row, int column) const {
    if (!CanBeMarked(column))
        return false;
    // One row can be both smallest and fastest, so the two marks are tested apart, each on its own
    // columns. With no mark set the position is -1, which no row has.
    if (row == m_smallest && (column == Size || column == Ratio))
        return true;
    return row == m_fastest && column != Size && column != Ratio;
}

QString ResultsModel::MarkText(int row, int column) const {
    // Expects a cell for which IsMarked() is true: whatever is not the smallest row's size or
    // ratio is described as the fastest.
    if (row == m_smallest && (column == Size || column == Ratio))
        return tr("最小の書庫（成功した行のうち）");
    return tr("最速（成功した行のうち実時間が最短）");
}

// What the bold and the row's tint show, said in words after the cell's text for screen readers;
// empty where the text says it all.
QString ResultsModel::AccessibleText(int rowIndex, int column) const {
    const Row& row = m_rows[rowIndex];
    QStringList notes;
    if (IsMarked(rowIndex, column))
        notes << (rowIndex == m_smallest && (column == Size || column == Ratio) ? tr("最小")
                                                                                : tr("最速"));
    // Status and Verify already say this in their own text, so each is left out for its own case.
    // A failure comes first, and a failed row does not also report its verification.
    if (column != Status && row.result.failed())
        notes << tr("失敗: %1").arg(StatusText(row.result.status));
    else if (column != Verify && Differs(row))
        notes << tr("検証 %1").arg(VerificationWord(row.result.verification.result));
    // With nothing to add, data() returns no value for this role, and Qt's item views read out the
    // displayed text.
    if (notes.isEmpty())
        return QString();
    const QString said = notes.join(tr("、"));
    const QString text = row.texts.value(column);
    // A marked cell showing 12.345 reads "12.345（最速）"; a cell without text gives the notes alone.
    return text.isEmpty() ? said : tr("%1（%2）").arg(text, said);
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
    // Qt asks this for cells as well. A table has no rows below a cell, so a valid parent gets 0.
    return parent.isValid() ? 0 : Rows();
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    // An index kept from before the rows were cleared can point past the end, so the limits are
    // checked before m_rows is read.
    if (!index.isValid() || index.row() >= Rows() || index.column() >= ColumnCount)
        return {};
    const Row& row = m_rows[index.row()];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.texts.value(column);
    case Qt::ToolTipRole:
    // The tooltip also serves as the accessible description, so what the mouse reveals is there
    // for screen readers. An empty tip becomes an invalid QVariant, meaning no value.
    case Qt::AccessibleDescriptionRole: {
        const QString tip = ToolTip(index.row(), column);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::AccessibleTextRole: {
        const QString text = AccessibleText(index.row(), column);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::BackgroundRole:
        // Failure is tested first, so its colour wins over the one for an archive that differs.
        if (row.result.failed())
            return QBrush(kFailedRowColour);
        if (Differs(row))
            return QBrush(kDiffersRowColour);
        return {};
    case Qt::FontRole:
        if (IsMarked(index.row(), column)) {
            // Only the weight: the view's own font gives the rest.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (column == Format || column == Command)
            return int(Qt::AlignLeft | Qt::AlignTop);
        if (IsNumericColumn(column))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header gets Qt's own row numbers, starting at 1. The limits also protect the
    // lookups in m_headers below.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers[section];
    // Read without the full-width spaces that give the columns their widths.
    if (role == Qt::AccessibleTextRole)
        return m_headers[section].trimmed();
    if (role == Qt::ToolTipRole) {
        if (section == Size)
            return tr("太字: 成功した行のうち最小の書庫");
        if (section == Wall)
            return tr("太字: 成功した行のうち最速");
    }
    return {};
}
