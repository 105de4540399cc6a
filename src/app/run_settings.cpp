// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_settings.h"

#include "app/history_ini.h"
#include "app/history_settings_dialog.h"
#include "app/measure_dialog.h"
#include "app/status_texts.h"
#include "app/time_limit.h"
#include "common/prompts.h"
#include "history/history_location.h"
#include "platform/program_folder.h"

#include <algorithm>

// Keeps the settings for the next run in memory, with the INI file behind them. Read fills them
// from the file, and each Ask method offers the present value and takes over an accepted answer.
// Memory is changed before the file is written, so when the write fails the user is told and the
// new value still holds until the program ends.
RunSettings::RunSettings(QString iniPath, int defaultWaitLimitMs, Prompts& prompts,
                         QWidget* dialogParent)
    : QObject(nullptr), m_iniPath(std::move(iniPath)), m_defaultWaitLimitMs(defaultWaitLimitMs),
      m_prompts(prompts), m_dialogParent(dialogParent) {}

void RunSettings::Read() {
    // No value from the file becomes 0, which TimeLimitSeconds takes as a sign to use the default.
    m_storedTimeLimitSec = time_limit::Read(m_iniPath).value_or(0);
    m_measure = MeasureSettings::Read(m_iniPath);
    m_history = ReadHistorySettings(m_iniPath);
}

int RunSettings::TimeLimitSeconds() const {
    if (m_storedTimeLimitSec > 0)
        return m_storedTimeLimitSec;
    // Rounds up to whole seconds: 1500 ms gives (1500 + 999) / 1000 = 2. A default of 0 gives 0
    // and is raised to 1.
    return std::max(1, (m_defaultWaitLimitMs + 999) / 1000);
}

void RunSettings::Say(const QString& text) {
    m_prompts.MessageBox(text, QString(), Prompts::Buttons::Ok, Prompts::Icon::None);
}

void RunSettings::AskTimeLimit() {
    const QString answer =
        m_prompts.InputBox(tr("1つのコマンドを待つ時間の上限を秒で入力してください（1〜%1）。")
                               .arg(time_limit::MaxSeconds),
                           tr("時間制限"), QString::number(TimeLimitSeconds()));
    // A blank answer changes nothing and is not reported as a mistake.
    if (answer.trimmed().isEmpty())
        return;
    const std::optional<int> seconds = time_limit::Parse(answer);
    // A refused answer leaves the old limit in place, and the question is not asked again.
    if (!seconds) {
        Say(tr("時間制限は1から%1までの整数（秒）で入力してください。")
                .arg(time_limit::MaxSeconds));
        return;
    }
    m_storedTimeLimitSec = *seconds;
    if (!time_limit::Write(m_iniPath, *seconds))
        Say(tr("時間制限を設定ファイルに保存できませんでした。終了するまではこの値で実行します。"));
}

void RunSettings::AskMeasure() {
    MeasureDialog dialog(m_measure, m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_measure = dialog.Settings();
    if (!m_measure.Write(m_iniPath))
        Say(tr("測定の設定を設定ファイルに保存できませんでした。終了するまではこの設定で実行します"
               "。"));
}

void RunSettings::AskHistory(const platform::ProgramFolder& folder) {
    HistorySettingsDialog dialog(m_history, HistoryLocation::Default(folder).shown(),
                                 m_dialogParent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const HistorySettings asked = dialog.Settings();
    // The place is checked before anything is taken over, so a refusal leaves both m_history and
    // the INI as they were.
    const HistoryLocation location = HistoryLocation::Chosen(asked.database, folder);
    if (!location.isValid()) {
        Say(tr("この保存先は使えません。履歴の設定は変えていません。") +
            WhyText(HistoryFailureText(location.failure())));
        return;
    }
    m_history = asked;
    if (!WriteHistorySettings(m_iniPath, m_history))
        Say(tr("履歴の設定を設定ファイルに保存できませんでした。終了するまではこの設定で保存します"
               "。"));
}
