// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/history_settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

// Asks whether finished runs are stored and where: the default place (shown), another SQLite
// file, or a team's PostgreSQL server by its URL.
class HistorySettingsDialog : public QDialog {
    Q_OBJECT
public:
    // defaultPlace: the file the runs go to when no other database is given.
    HistorySettingsDialog(const HistorySettings& settings, const QString& defaultPlace,
                          QWidget* parent = nullptr);
    HistorySettings Settings() const;

private:
    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_database = nullptr;
};
