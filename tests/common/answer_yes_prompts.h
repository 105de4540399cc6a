// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/prompts.h"

#include <QList>
#include <QPair>
#include <QString>

// Says yes to every question and OK to every box, keeps an input's default and picks no file or
// folder: the window runs what it is given without a dialog, for the screenshots and the window's
// benchmark.
class AnswerYesPrompts : public Prompts {
public:
    Answer MessageBox(const QString&, const QString&, Buttons buttons, Icon) override {
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    QString InputBox(const QString&, const QString&, const QString& defaultText) override {
        return defaultText;
    }
    QString OpenFileDialog(const QList<QPair<QString, QString>>&, const QString&,
                           const QString&) override {
        return QString();
    }
    QString SaveFileDialog(const QList<QPair<QString, QString>>&, const QString&,
                           const QString&) override {
        return QString();
    }
    QString FolderDialog(const QString&, const QString&) override { return QString(); }
};
