// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/grid_header.h"

#include <QIcon>
#include <QPixmap>
#include <QStyleOptionHeader>

// Measures each column header section from the model's size hint if it gives one, otherwise from
// its font, text and icon plus room for a sort mark, and leaves the final size to the style.
GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As QTableView makes its own header.
    setSectionsClickable(true);
    setHighlightSections(false);
}

// QHeaderView's own measure, but for the bold.
QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
    ensurePolished();
    const QVariant hint = model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
    if (hint.isValid())
        return hint.toSize();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    option.fontMetrics =
        QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant decoration =
        model()->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    option.icon = decoration.value<QIcon>();
    if (option.icon.isNull())
        option.icon = decoration.value<QPixmap>();
    // The mark's room is added to every section while the indicator is shown, not just to the
    // sorted one, so sorting by another column leaves the measure as it was.
    if (isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}
