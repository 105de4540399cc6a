// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// The status bar between runs.
inline QString IdleStatusText() {
    return QCoreApplication::translate("Form1",
                                       "単一フォルダをドラッグしてください。圧縮を開始します。");
}

// The status bar while a run is in progress.
inline QString RunningStatusText() {
    return QCoreApplication::translate("Form1", "圧縮中");
}
