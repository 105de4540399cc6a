// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/row_result.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// One result row read whole: its command, how it ended (the reason, the archiver's last lines,
// the exit code), and every difference its checks found, as text that can be selected and copied.
class RowDetailsDialog : public QDialog {
    Q_OBJECT
public:
    RowDetailsDialog(const RowResult& result, QWidget* parent);

    // What the dialog shows, a labelled line or block each.
    static QString DetailsText(const RowResult& result);

    QString Text() const;

private:
    QPlainTextEdit* m_text = nullptr;
};
