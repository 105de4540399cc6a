// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;

// A label whose text is the news (the status, what the input holds) shows the text and is read
// by screen readers as what it is, then what it says now: "状態: 圧縮中".
void ShowCaptionedText(QLabel* label, const QString& caption, const QString& text);
