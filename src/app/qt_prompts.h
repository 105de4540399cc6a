// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/prompts.h"

class QWidget;

// The prompts as real dialogs: QMessageBox, QInputDialog, QFileDialog.
class QtPrompts : public Prompts {
public:
    // Message and input boxes are modal to this window; the file dialog has no owner.
    explicit QtPrompts(QWidget* owner = nullptr) : m_owner(owner) {}

    Answer MessageBox(const QString& text, const QString& title, Buttons buttons,
                      Icon icon) override;
    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString OpenFileDialog(const QList<QPair<QString, QString>>& filters, const QString& title,
                           const QString& initialFolder) override;
    QStringList OpenFilesDialog(const QList<QPair<QString, QString>>& filters, const QString& title,
                                const QString& initialFolder) override;
    QString SaveFileDialog(const QList<QPair<QString, QString>>& filters, const QString& title,
                           const QString& suggestedPath) override;
    QString FolderDialog(const QString& title, const QString& initialFolder) override;

private:
    QWidget* m_owner;
};
