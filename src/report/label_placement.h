// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// A chart's label to place: the centre of the marker it names, the marker's radius, and the size
// of the text as it is drawn.
struct LabelToPlace {
    QPointF point;
    double markerRadius = 0;
    QSizeF size;
};

// Each label in turn takes the first place around its point (above, right, left, below, the four
// diagonals, then one and two lines higher) that lies inside the frame and covers no marker and
// no label placed before it, nor any of the other markers (points without a label). A label with
// no such place is left out (nullopt): no label is drawn over another, over a point, or away from
// its point. The most important labels come first.
QList<std::optional<QRectF>> PlaceLabels(const QList<LabelToPlace>& labels, const QRectF& frame,
                                         const QList<QRectF>& otherMarkers = {});
