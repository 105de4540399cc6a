// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/prompts.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// Answers every prompt from a script and records what was shown, in order. A prompt that finds no
// scripted answer is recorded as unexpected and answered with Cancel (or No, or the empty text),
// so a test can fail on it instead of hanging on a real dialog.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        enum class Kind { Message, Input, OpenFile, SaveFile, Folder } kind;
        QString text; // message text, input prompt, the open-file and folder dialogs' initial
                      // folder, or the save-file dialog's suggested path
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString defaultText;                    // input boxes
        QList<QPair<QString, QString>> filters; // open-file dialogs
    };

    // Answers, used one per prompt in order of asking.
    QList<Answer> messageAnswers;
    QStringList inputAnswers;
    QStringList openFileAnswers;
    QList<QStringList> openFilesAnswers; // when empty, the several-file dialog takes one file
    QStringList saveFileAnswers;
    QStringList folderAnswers;

    QList<Shown> shown;
    int unexpected = 0;
    // Called while a message box is up, as a real box runs the event loop before its answer.
    std::function<void()> whileMessageShown;

    Answer MessageBox(const QString& text, const QString& title, Buttons buttons,
                      Icon icon) override {
        shown.append({Shown::Kind::Message, text, title, buttons, icon, {}, {}});
        if (whileMessageShown)
            whileMessageShown();
        if (messageAnswers.isEmpty()) {
            // A box with only OK needs no script: closing it is the only answer.
            if (buttons == Buttons::Ok)
                return Answer::Ok;
            ++unexpected;
            return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        }
        return messageAnswers.takeFirst();
    }

    QString InputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override {
        shown.append(
            {Shown::Kind::Input, prompt, title, Buttons::OkCancel, Icon::None, defaultText, {}});
        if (inputAnswers.isEmpty()) {
            ++unexpected;
            return QString();
        }
        return inputAnswers.takeFirst();
    }

    QStringList OpenFilesDialog(const QList<QPair<QString, QString>>& filters, const QString& title,
                                const QString& initialFolder) override {
        if (openFilesAnswers.isEmpty())
            return Prompts::OpenFilesDialog(filters, title, initialFolder);
        shown.append({Shown::Kind::OpenFile,
                      initialFolder,
                      title,
                      Buttons::OkCancel,
                      Icon::None,
                      {},
                      filters});
        return openFilesAnswers.takeFirst();
    }

    QString OpenFileDialog(const QList<QPair<QString, QString>>& filters, const QString& title,
                           const QString& initialFolder) override {
        shown.append({Shown::Kind::OpenFile,
                      initialFolder,
                      title,
                      Buttons::OkCancel,
                      Icon::None,
                      {},
                      filters});
        if (openFileAnswers.isEmpty()) {
            ++unexpected;
            return QString();
        }
        return openFileAnswers.takeFirst();
    }

    QString SaveFileDialog(const QList<QPair<QString, QString>>& filters, const QString& title,
                           const QString& suggestedPath) override {
        shown.append({Shown::Kind::SaveFile,
                      suggestedPath,
                      title,
                      Buttons::OkCancel,
                      Icon::None,
                      {},
                      filters});
        if (saveFileAnswers.isEmpty()) {
            ++unexpected;
            return QString();
        }
        return saveFileAnswers.takeFirst();
    }

    QString FolderDialog(const QString& title, const QString& initialFolder) override {
        shown.append(
            {Shown::Kind::Folder, initialFolder, title, Buttons::OkCancel, Icon::None, {}, {}});
        if (folderAnswers.isEmpty()) {
            ++unexpected;
            return QString();
        }
        return folderAnswers.takeFirst();
    }

    // The texts of the message boxes shown so far, in order.
    QStringList messageTexts() const {
        QStringList texts;
        for (const Shown& s : shown)
            if (s.kind == Shown::Kind::Message)
                texts.append(s.text);
        return texts;
    }
};
