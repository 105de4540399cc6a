#include "app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kIconSize = 32;

// A folder squeezed by a clamp: what the program does to the folder dropped on it.
void DrawIcon(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 80, 20), 1));
    painter.setBrush(QColor(240, 190, 70));
    painter.drawRoundedRect(QRectF(8.5, 9.5, 8, 4), 1, 1);
    painter.drawRoundedRect(QRectF(8.5, 11.5, 15, 13), 1.5, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 90, 170));
    painter.drawRect(QRectF(2, 14, 5, 5));
    painter.drawRect(QRectF(25, 14, 5, 5));
    painter.drawRect(QRectF(1, 4, 3, 25));
    painter.drawRect(QRectF(28, 4, 3, 25));
    painter.setPen(QPen(QColor(40, 90, 170), 2));
    painter.drawLine(QPointF(4, 16.5), QPointF(7, 16.5));
    painter.drawLine(QPointF(25, 16.5), QPointF(28, 16.5));
}

} // namespace

QIcon KalventoIcon() {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawIcon(painter);
    painter.end();
    return QIcon(pixmap);
}
