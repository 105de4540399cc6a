// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The window's layout is kept in twips (1/1440 inch), as it was designed; the screen's logical
// DPI turns them into pixels (15 twips a pixel at 96 DPI).
namespace twips {

inline constexpr double PerInch = 1440.0;

double ToPixels(double twipsValue, double dpi);
double FromPixels(double pixels, double dpi);

// The logical DPI of the screen the widget is on, across and down.
double DpiX(const QWidget* widget);
double DpiY(const QWidget* widget);

} // namespace twips
