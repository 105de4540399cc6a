// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#ifndef KALVENTO_APP_ID
#error "KALVENTO_APP_ID comes from cmake/install_layout.cmake"
#endif

// One compile-time id names both the SVG resource the icon is drawn from and the desktop file
// name, so the two stay in step.
QString ApplicationId() {
    return QStringLiteral(KALVENTO_APP_ID);
}

QIcon KalventoIcon() {
    QSvgRenderer picture(QStringLiteral(":/icons/") + ApplicationId() + QStringLiteral(".svg"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        // A new QPixmap starts with undefined pixels, which would show through around the picture.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void SetApplicationIdentity() {
    QGuiApplication::setDesktopFileName(ApplicationId());
}
