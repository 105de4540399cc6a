// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How many columns a terminal gives a text: two for a wide character (kana, kanji, hangul,
// full-width forms), none for a combining mark, one for any other. So a column of Japanese words
// lines up with one of English words.
int TerminalWidth(const QString& text);

// The text padded with spaces to width columns, on its right (left-aligned) or its left
// (right-aligned); a text as wide or wider is left as it is.
QString PaddedRight(const QString& text, int width);
QString PaddedLeft(const QString& text, int width);
