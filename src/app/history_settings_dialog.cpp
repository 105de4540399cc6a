// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Builds the form from the settings given and reads them back through Settings(). Nothing is
// written here: OK and Cancel only close the dialog with accepted or rejected, and the caller
// decides by that result what to do with the values. The path field follows the check box, but
// turning it off only disables the field and keeps its text.
HistorySettingsDialog::HistorySettingsDialog(const HistorySettings& settings,
                                             const QString& defaultPlace, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("履歴の設定"));
    setObjectName(QStringLiteral("HistorySettingsDialog"));

    m_enabled = new QCheckBox(tr("終わった実行を履歴に保存する(&S)"), this);
    m_enabled->setObjectName(QStringLiteral("HistoryEnabled"));
    m_enabled->setChecked(settings.enabled);
    m_database = new QLineEdit(settings.database, this);
    m_database->setObjectName(QStringLiteral("HistoryDatabase"));
    m_database->setPlaceholderText(defaultPlace);
    // Wide enough to show the whole default path: one of 300 pixels gives a minimum of 324, the
    // rest being room for the frame and margins.
    m_database->setMinimumWidth(m_database->fontMetrics().horizontalAdvance(defaultPlace) + 24);
    // toggled fires on a change only, so the starting state is set by hand.
    m_database->setEnabled(settings.enabled);
    connect(m_enabled, &QCheckBox::toggled, m_database, &QLineEdit::setEnabled);

    auto* form = new QFormLayout;
    form->addRow(QString(), m_enabled);
    form->addRow(tr("保存先(&D):"), m_database);

    auto* note = new QLabel(
        tr("空欄のときは、欄に薄く表示したファイルに保存します。別の SQLite ファイルのパス、または"
           "チームで共有する PostgreSQL の URL（postgresql://ユーザー@ホスト:ポート/データベース）"
           "を指定できます。パスワードは URL に書かず、環境変数 PGPASSWORD か ~/.pgpass に"
           "置いてください。"),
        this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

HistorySettings HistorySettingsDialog::Settings() const {
    // A field of spaces alone counts as empty. The path is returned even when storing is off.
    return {m_enabled->isChecked(), m_database->text().trimmed()};
}
