// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Every modal question the program asks goes through this interface. The application shows real
// dialogs; tests answer from a script and record what was shown. The interface itself needs no
// widgets, so the table store can ask through it too.
class Prompts {
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Icon { None, Question, Information, Warning, Critical };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompts() = default;

    // A message box. An empty title shows the application's title.
    virtual Answer MessageBox(const QString& text, const QString& title, Buttons buttons,
                              Icon icon) = 0;

    // A text input box with OK and Cancel. Cancel gives the empty text.
    virtual QString InputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;

    // An open-file dialog for an existing file: filter pairs (description, pattern), the first
    // pair selected, a title and an initial folder. Returns the full path or the empty text.
    virtual QString OpenFileDialog(const QList<QPair<QString, QString>>& filters,
                                   const QString& title, const QString& initialFolder) = 0;

    // The same dialog choosing one file or several: their full paths, none when cancelled. Where
    // a front end has no such dialog, the one-file dialog's answer.
    virtual QStringList OpenFilesDialog(const QList<QPair<QString, QString>>& filters,
                                        const QString& title, const QString& initialFolder) {
        const QString path = OpenFileDialog(filters, title, initialFolder);
        return path.isEmpty() ? QStringList() : QStringList{path};
    }

    // A save-file dialog: filter pairs (description, pattern such as "*.json"), the first pair
    // selected, a title and the suggested path. A name typed without an extension gets the
    // selected filter's; choosing a file that exists asks before it is replaced. Returns the full
    // path or the empty text.
    virtual QString SaveFileDialog(const QList<QPair<QString, QString>>& filters,
                                   const QString& title, const QString& suggestedPath) = 0;

    // A dialog that chooses an existing folder, starting in the initial one. Returns the folder's
    // full path or the empty text.
    virtual QString FolderDialog(const QString& title, const QString& initialFolder) = 0;
};

// The title of every box that has none of its own.
inline QString ApplicationTitle() {
    return QStringLiteral("Kalvento");
}

// A store's reason, on a line of its own under the message it explains; nothing when it gave none.
inline QString WhyText(const QString& reason) {
    return reason.isEmpty() ? QString() : QStringLiteral("\n") + reason;
}
