#pragma once

#include <QString>

// The status bar between runs.
inline QString IdleStatusText() {
    return QStringLiteral("単一フォルダをドラッグしてください。圧縮を開始します。");
}

// The status bar while a run is in progress.
inline QString RunningStatusText() {
    return QStringLiteral("圧縮中");
}
