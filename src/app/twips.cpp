// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/twips.h"

#include <QWidget>

namespace twips {

double ToPixels(double twipsValue, double dpi) {
    // 300 twips at 120 DPI give 300 * 120 / 1440 = 25 pixels; FromPixels() turns 25 back into 300.
    return twipsValue * dpi / PerInch;
}

double FromPixels(double pixels, double dpi) {
    return pixels * PerInch / dpi;
}

double DpiX(const QWidget* widget) {
    return widget->logicalDpiX();
}

double DpiY(const QWidget* widget) {
    return widget->logicalDpiY();
}

} // namespace twips
