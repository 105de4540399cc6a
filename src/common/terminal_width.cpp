// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/terminal_width.h"

#include <QChar>
#include <QList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The wide and full-width ranges of Unicode's East Asian Width, as terminals take them.
constexpr std::array<std::pair<char32_t, char32_t>, 14> kWide{{
    {0x1100, 0x115F},   // hangul leading consonants
    {0x2E80, 0x303E},   // CJK radicals, ideographic punctuation
    {0x3041, 0x33FF},   // kana, CJK symbols
    {0x3400, 0x4DBF},   // CJK extension A
    {0x4E00, 0x9FFF},   // CJK ideographs
    {0xA000, 0xA4CF},   // Yi
    {0xAC00, 0xD7A3},   // hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE30, 0xFE4F},   // CJK compatibility forms
    {0xFF00, 0xFF60},   // full-width forms
    {0xFFE0, 0xFFE6},   // full-width signs
    {0x1F300, 0x1F64F}, // pictographs, emoticons
    {0x1F900, 0x1F9FF}, // supplemental pictographs
    {0x20000, 0x3FFFD}, // CJK extensions B and later
}};

int CodePointWidth(char32_t c) {
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || c == 0x200B)
        return 0;
    const bool wide = std::any_of(kWide.begin(), kWide.end(), [c](const auto& range) {
        return c >= range.first && c <= range.second;
    });
    return wide ? 2 : 1;
}

} // namespace

int TerminalWidth(const QString& text) {
    int width = 0;
    for (const uint c : text.toUcs4())
        width += CodePointWidth(c);
    return width;
}

QString PaddedRight(const QString& text, int width) {
    return text + QString(std::max(0, width - TerminalWidth(text)), u' ');
}

QString PaddedLeft(const QString& text, int width) {
    return QString(std::max(0, width - TerminalWidth(text)), u' ') + text;
}
