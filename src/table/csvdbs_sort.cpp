// SPDX-License-Identifier: GPL-3.0-or-later
// CSVDBS: the exchange sort on one field.
#include "table/csvdbs.h"

#include "table/yield.h"

#include <algorithm>
#include <utility>

namespace {

// The ordering of cell kinds: a boolean counts as a number (true -1, false 0); a number is below
// every text; an empty cell counts as the empty text against a text and as 0 against a number.
// Texts compare by their UTF-16 code units. Answers below zero, zero or above zero.
int compareCells(const CellValue& a, const CellValue& b) {
    const auto isNumeric = [](const CellValue& v) { return v.isBool() || v.isNumber(); };
    if (a.isEmpty() && b.isEmpty())
        return 0;
    const bool aNumeric = isNumeric(a) || (a.isEmpty() && isNumeric(b));
    const bool bNumeric = isNumeric(b) || (b.isEmpty() && isNumeric(a));
    if (aNumeric && bNumeric) {
        const double x = a.toNumber();
        const double y = b.toNumber();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (aNumeric)
        return -1;
    if (bNumeric)
        return 1;
    return a.textView().compare(b.textView(), Qt::CaseSensitive);
}

} // namespace

bool CSVDBS::SortData(int Direction, const QString& FieldName) {
    const QString name = TrimSpaces(FieldName);
    const int k = FieldIndex(name.isEmpty() ? m_keyField : name);
    if (k < 1)
        return false;

    for (int i = 1; i <= m_recordCount - 1; ++i) {
        for (int j = i + 1; j <= m_recordCount; ++j) {
            // Tested at the first comparison, before any exchange.
            if (Direction != 1 && Direction != 2)
                return false;
            const CellValue* first = CellAt(i, k);
            const CellValue* second = CellAt(j, k);
            if (first && second) {
                const int order = compareCells(*first, *second);
                if ((Direction == 1 && order > 0) || (Direction == 2 && order < 0))
                    SwapRecords(m_records[i - 1], m_records[j - 1]);
            }
            Yield();
        }
    }
    return true;
}

void CSVDBS::SwapRecords(QList<CellValue>& first, QList<CellValue>& second) {
    // The contents change places whole, values beyond the field count with them; exchanging the
    // lists does that without copying a cell.
    first.swap(second);
}
