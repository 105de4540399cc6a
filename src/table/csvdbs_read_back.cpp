// SPDX-License-Identifier: GPL-3.0-or-later
// CSVDBS: the check before a save, that the bytes to be written load back as the table held.
#include "table/csvdbs.h"

#include "table/table_messages.h"

#include <algorithm>

namespace {

// Compares what the lines hold with the names and records held, value by value, as the load
// would see them (trimmed); remembers the first line that differs.
class ReadBackCheck : public LayoutSink {
public:
    ReadBackCheck(const QStringList& names, const QList<QList<CellValue>>& records, int count)
        : m_names(names), m_records(records), m_count(count) {}

    void begin() override {
        m_line = 0;
        m_next = 0;
        m_firstDifference = 0;
    }
    void header(const QList<QStringView>& names) override {
        ++m_line;
        bool same = names.size() <= m_names.size();
        for (qsizetype j = 0; same && j < names.size(); ++j)
            same = names.at(j) == TrimSpaces(m_names.at(j));
        note(same);
    }
    void record(const QList<QStringView>& cells) override {
        ++m_line;
        const qsizetype r = m_next++;
        bool same = r < m_count && cells.size() == m_records.at(r).size();
        for (qsizetype c = 0; same && c < cells.size(); ++c)
            same = cells.at(c) == heldText(m_records.at(r).at(c));
        note(same);
    }

    // True when every record came back as held, and no more.
    bool matches() const { return m_firstDifference == 0 && m_next == m_count; }
    int firstDifference() const { return m_firstDifference; }

private:
    void note(bool same) {
        if (!same && m_firstDifference == 0)
            m_firstDifference = m_line;
    }
    QStringView heldText(const CellValue& cell) {
        if (cell.isText())
            return TrimSpaces(cell.textView());
        m_scratch = cell.toText();
        return TrimSpaces(m_scratch);
    }

    const QStringList& m_names;
    const QList<QList<CellValue>>& m_records;
    qsizetype m_count;
    int m_line = 0;
    qsizetype m_next = 0;
    int m_firstDifference = 0;
    QString m_scratch;
};

} // namespace

bool CSVDBS::ReadsBackAsHeld(const QByteArray& bytes, QString& reason) const {
    DecodedTable decoded;
    if (!DecodeTableBytes(bytes, decoded)) {
        reason = TableMessages::NoCp932();
        return false;
    }
    const qsizetype count = std::clamp<qsizetype>(m_recordCount, 0, m_records.size());
    ReadBackCheck check(m_fieldNames, m_records, int(count));
    const LayoutOutcome outcome = ReadTableLayout(decoded.text, m_seperator, m_headerLine, check);
    if (!outcome.ok()) {
        reason = TableMessages::WouldNotReadBack(TableMessages::Layout(outcome, m_headerLine));
        return false;
    }
    const bool sameShape = outcome.fieldCount == m_fieldCount && outcome.lineEnd == m_lineEnd &&
                           outcome.trailingBlank == m_trailingBlank && decoded.bom == m_bom;
    if (!decoded.exact || !check.matches() || !sameShape) {
        reason = TableMessages::WouldChange(check.firstDifference());
        return false;
    }
    return true;
}
