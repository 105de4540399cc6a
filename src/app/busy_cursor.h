// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

// While the window waits for something it cannot show progress of (the history read or written),
// the pointer says so.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
