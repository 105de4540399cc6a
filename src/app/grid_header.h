// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>

// The grids' column header. Qt measures a section in the bold of its font, in case it is drawn
// highlighted; ours never is (highlightSections is off), so it is measured in its own font, and
// the bold face is not loaded for a header that never shows it.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
