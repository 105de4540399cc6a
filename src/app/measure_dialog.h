// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/measure_settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

// Asks how each row is measured: counted runs, warm-up runs, their order, the page cache, and
// whether each archive is read back and compared with the folder, and whether it is removed then.
class MeasureDialog : public QDialog {
    Q_OBJECT
public:
    explicit MeasureDialog(const MeasureSettings& settings, QWidget* parent = nullptr);
    MeasureSettings Settings() const;

private:
    QSpinBox* m_repeats = nullptr;
    QSpinBox* m_warmup = nullptr;
    QCheckBox* m_interleave = nullptr;
    QComboBox* m_cache = nullptr;
    QCheckBox* m_verify = nullptr;
    QCheckBox* m_removeArchives = nullptr;
};
