// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/measure_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

// Shows the measuring settings in a form and turns the controls back into settings when asked. The
// constructor fills each control from the settings given, and Settings() reads them all again, so
// the two must be kept in step when a control is added. Nothing is stored here: OK and Cancel
// close the dialog with accepted or rejected, and the caller acts on that.
MeasureDialog::MeasureDialog(const MeasureSettings& settings, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("測定の設定"));
    setObjectName(QStringLiteral("MeasureDialog"));

    m_repeats = new QSpinBox(this);
    m_repeats->setObjectName(QStringLiteral("Repeats"));
    // The range comes before the value: a spin box starts with 0 to 99 and clips what it is given,
    // so a larger count set first would be cut to 99. A value outside the plan's limits is clipped
    // to the nearer one.
    m_repeats->setRange(MeasurePlan::kMinRepeats, MeasurePlan::kMaxRepeats);
    m_repeats->setValue(settings.plan.repeats);
    m_repeats->setAccessibleName(tr("繰り返し回数"));
    m_warmup = new QSpinBox(this);
    m_warmup->setObjectName(QStringLiteral("Warmup"));
    m_warmup->setRange(MeasurePlan::kMinWarmup, MeasurePlan::kMaxWarmup);
    m_warmup->setValue(settings.plan.warmup);
    m_warmup->setAccessibleName(tr("ウォームアップ回数"));
    m_interleave = new QCheckBox(tr("コマンドを交互に実行する（1, 2, 3, 1, 2, 3, …）(&I)"), this);
    m_interleave->setObjectName(QStringLiteral("Interleave"));
    m_interleave->setChecked(settings.plan.interleave);
    m_cache = new QComboBox(this);
    m_cache->setObjectName(QStringLiteral("Cache"));
    // Each entry carries its CacheState as data. Choosing and reading back go by that number, not
    // by position or text, so the entries can be reordered or translated freely.
    m_cache->addItem(tr("そのまま"), int(CacheState::AsItIs));
    m_cache->addItem(tr("コールド: 毎回の前にフォルダのファイルをキャッシュから追い出す"),
                     int(CacheState::Cold));
    m_cache->addItem(tr("ウォーム: 最初に一度フォルダのファイルを読んでおく"),
                     int(CacheState::Warm));
    // findData gives -1 for a state without an entry, which would leave the box with nothing
    // chosen: a new CacheState needs an entry above.
    m_cache->setCurrentIndex(m_cache->findData(int(settings.plan.cache)));
    m_verify = new QCheckBox(tr("書庫を読み戻してフォルダと照合する(&V)"), this);
    m_verify->setObjectName(QStringLiteral("Verify"));
    m_verify->setChecked(settings.verify);
    m_removeArchives = new QCheckBox(tr("測定後にアーカイブを削除する"), this);
    m_removeArchives->setObjectName(QStringLiteral("RemoveArchives"));
    m_removeArchives->setToolTip(
        tr("失敗した行と、照合や解凍で問題が見つかった行の書庫は残します。"));
    m_removeArchives->setChecked(settings.removeArchives);

    // The form's labels are their fields' buddies: Alt and a label's letter goes to its field.
    auto* form = new QFormLayout;
    form->addRow(tr("繰り返し回数(&R):"), m_repeats);
    form->addRow(tr("ウォームアップ回数(&W):"), m_warmup);
    // The empty label puts the check box in the column of the fields, below the spin boxes.
    form->addRow(QString(), m_interleave);
    form->addRow(tr("ページキャッシュ(&C):"), m_cache);
    form->addRow(QString(), m_verify);
    form->addRow(QString(), m_removeArchives);

    auto* note = new QLabel(
        tr("ウォームアップの回は統計に入りません。結果は中央値で表示し、ばらつきはマウスを"
           "重ねると表示します。コールドは root 権限なしで行うため、完全には追い出せないことが"
           "あります。照合は各コマンドの実行のあとに行い、その時間は圧縮時間に入りません。大きな"
           "フォルダでは時間がかかるので、外すこともできます。"),
        this);
    // Without wrapping, the note would stretch the dialog to the width of its longest line.
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

MeasureSettings MeasureDialog::Settings() const {
    // Starts from the defaults, not from the settings the dialog was opened with: a field that has
    // no control here comes back as its default.
    MeasureSettings settings;
    settings.plan.repeats = m_repeats->value();
    settings.plan.warmup = m_warmup->value();
    settings.plan.interleave = m_interleave->isChecked();
    // The reverse of the int conversion made when the entries were added.
    settings.plan.cache = CacheState(m_cache->currentData().toInt());
    settings.verify = m_verify->isChecked();
    settings.removeArchives = m_removeArchives->isChecked();
    return settings;
}
