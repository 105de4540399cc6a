// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/captioned_text.h"

#include <QCoreApplication>
#include <QLabel>

// Sets the visible text and the accessible name together so that they agree; an empty text leaves
// the caption alone as the name.
void ShowCaptionedText(QLabel* label, const QString& caption, const QString& text) {
    label->setText(text);
    label->setAccessibleName(
        text.isEmpty() ? caption
                       : QCoreApplication::translate("Form1", "%1: %2").arg(caption, text));
}
