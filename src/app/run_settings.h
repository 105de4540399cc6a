// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/measure_settings.h"
#include "history/history_settings.h"

#include <QObject>
#include <QString>

class Prompts;
class QWidget;
namespace platform {
class ProgramFolder;
}

// What the next run is given from 設定: one archiver's time limit, how each row is measured and
// whether (and where) the finished run is stored, read from the INI at start and kept there as
// soon as the user changes them. A run in progress keeps what it started with.
class RunSettings : public QObject {
    Q_OBJECT
public:
    // defaultWaitLimitMs: the limit while the INI holds none.
    RunSettings(QString iniPath, int defaultWaitLimitMs, Prompts& prompts, QWidget* dialogParent);

    void Read();
    // The time limit of one archiver program, in seconds.
    int TimeLimitSeconds() const;
    const MeasureSettings& Measure() const { return m_measure; }
    const HistorySettings& History() const { return m_history; }

    // 時間制限…, 測定の設定… and 履歴の設定…: asked, kept, and a failure to keep them said. A
    // history that cannot be named so (a URL with a password) is refused, and the old one kept.
    void AskTimeLimit();
    void AskMeasure();
    void AskHistory(const platform::ProgramFolder& folder);

private:
    void Say(const QString& text);

    QString m_iniPath;
    int m_defaultWaitLimitMs;
    Prompts& m_prompts;
    QWidget* m_dialogParent;
    int m_storedTimeLimitSec = 0; // 0: none stored, the default holds
    MeasureSettings m_measure;
    HistorySettings m_history;
};
