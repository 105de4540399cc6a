// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/label_placement.h"

QList<std::optional<QRectF>> PlaceLabels(const QList<LabelToPlace>& labels, const QRectF& frame,
                                         const QList<QRectF>& otherMarkers) {
    // Every marker is taken before any label is placed, so no label covers a later point; the
    // labels' own come first, at their labels' indexes.
    QList<QRectF> taken;
    for (const LabelToPlace& label : labels) {
        const double r = label.markerRadius;
        taken << QRectF(label.point.x() - r, label.point.y() - r, 2 * r, 2 * r);
    }
    taken << otherMarkers;
    QList<std::optional<QRectF>> placed;
    for (qsizetype n = 0; n < labels.size(); ++n) {
        const LabelToPlace& label = labels[n];
        const QPointF p = label.point;
        // Clear of the point's own marker, a circle: the diagonal places touch its bounding square
        // only, which is why the check below passes over it.
        const double r = label.markerRadius + 1;
        const double d = r * 0.7;
        const double w = label.size.width();
        const double h = label.size.height();
        const QRectF places[] = {
            {p.x() - w / 2, p.y() - r - h, w, h},     // above
            {p.x() + r, p.y() - h / 2, w, h},         // right
            {p.x() - r - w, p.y() - h / 2, w, h},     // left
            {p.x() - w / 2, p.y() + r, w, h},         // below
            {p.x() + d, p.y() - d - h, w, h},         // above right
            {p.x() - d - w, p.y() - d - h, w, h},     // above left
            {p.x() + d, p.y() + d, w, h},             // below right
            {p.x() - d - w, p.y() + d, w, h},         // below left
            {p.x() - w / 2, p.y() - r - 2 * h, w, h}, // a line higher
            {p.x() - w / 2, p.y() - r - 3 * h, w, h}, // two lines higher
        };
        std::optional<QRectF> chosen;
        for (const QRectF& box : places) {
            if (!frame.contains(box))
                continue;
            bool free = true;
            for (qsizetype t = 0; t < taken.size() && free; ++t)
                free = t == n || !taken[t].intersects(box);
            if (free) {
                chosen = box;
                break;
            }
        }
        if (chosen)
            taken << *chosen;
        placed << chosen;
    }
    return placed;
}
