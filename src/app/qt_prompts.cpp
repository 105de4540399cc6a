// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt_prompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon ToQtIcon(Prompts::Icon icon) {
    switch (icon) {
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Critical:
        return QMessageBox::Critical;
    case Prompts::Icon::None:
        // None leaves the switch instead of a default label, so a compiler can warn when the
        // enumeration gains a value that is not handled here.
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(Prompts::Buttons buttons) {
    switch (buttons) {
    case Prompts::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompts::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompts::Buttons::Ok:
        break;
    }
    // Reached for Ok, and for a value outside the enumeration, so a box has at least one button to
    // close it with.
    return QMessageBox::Ok;
}

Prompts::Answer FromQtButton(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return Prompts::Answer::Ok;
    case QMessageBox::Yes:
        return Prompts::Answer::Yes;
    case QMessageBox::No:
        return Prompts::Answer::No;
    // Whatever is not an explicit OK, Yes or No counts as Cancel, so an unexpected result is not
    // taken for consent.
    default:
        return Prompts::Answer::Cancel;
    }
}

// Patterns match in any letter case, as they did where the table files come from.
QString FilterPattern(const QString& pattern) {
    // Semicolons separate the patterns that come in, spaces the ones Qt expects in a name filter.
    // Empty parts, as after a trailing semicolon, are dropped.
    QStringList patterns = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Splits the text again instead of walking the list above, because that list grows inside the
    // loop. The lower-case forms follow the given ones, without duplicates: "*.LZH;*.zip" becomes
    // "*.LZH *.zip *.lzh".
    for (const QString& p : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!patterns.contains(p.toLower()))
            patterns.append(p.toLower());
    }
    return patterns.join(QLatin1Char(' '));
}

// "description (patterns)" for each pair of an open dialog, the first one selected.
QStringList OpenNameFilters(const QList<QPair<QString, QString>>& filters) {
    // Builds one entry per pair, in the order given: "Archives" with "*.LZH" becomes "Archives
    // (*.LZH *.lzh)". An empty list gives no filters.
    QStringList nameFilters;
    for (const auto& [description, pattern] : filters)
        nameFilters.append(description + QStringLiteral(" (") + FilterPattern(pattern) +
                           QLatin1Char(')'));
    return nameFilters;
}

} // namespace

Prompts::Answer QtPrompts::MessageBox(const QString& text, const QString& title, Buttons buttons,
                                      Icon icon) {
    QMessageBox box(ToQtIcon(icon), title.isEmpty() ? ApplicationTitle() : title, text,
                    ToQtButtons(buttons), m_owner);
    // Escape or the close button is the last button's answer: Cancel, No, or OK alone.
    return FromQtButton(box.exec());
}

QString QtPrompts::InputBox(const QString& prompt, const QString& title,
                            const QString& defaultText) {
    // getText() sets this to tell OK from Cancel. Cancel returns a null string, and isEmpty() is
    // true for that as well as for a blank entry confirmed with OK, so a caller that needs the
    // difference has to look at isNull().
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_owner, title.isEmpty() ? ApplicationTitle() : title, prompt,
                              QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

QString QtPrompts::OpenFileDialog(const QList<QPair<QString, QString>>& filters,
                                  const QString& title, const QString& initialFolder) {
    const QStringList nameFilters = OpenNameFilters(filters);
    // value(0) gives an empty string for an empty list, where an index of 0 would be out of range.
    // The dialog reads this variable for the filter to preselect.
    QString selected = nameFilters.value(0);
    // Two semicolons separate whole filters for Qt. The user's cancel comes back as a null string.
    return QFileDialog::getOpenFileName(nullptr, title, initialFolder,
                                        nameFilters.join(QStringLiteral(";;")), &selected);
}

QStringList QtPrompts::OpenFilesDialog(const QList<QPair<QString, QString>>& filters,
                                       const QString& title, const QString& initialFolder) {
    const QStringList nameFilters = OpenNameFilters(filters);
    QString selected = nameFilters.value(0);
    // Works as the single-file dialog does, but returns every file picked; cancelling gives an
    // empty list.
    return QFileDialog::getOpenFileNames(nullptr, title, initialFolder,
                                         nameFilters.join(QStringLiteral(";;")), &selected);
}

QString QtPrompts::SaveFileDialog(const QList<QPair<QString, QString>>& filters,
                                  const QString& title, const QString& suggestedPath) {
    // The two lists run in parallel: the suffix at a position belongs to the name filter at the
    // same position, and the lambda below depends on that.
    QStringList nameFilters;
    QStringList suffixes;
    for (const auto& [description, pattern] : filters) {
        nameFilters.append(description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
        // Turns "*.json" into "json", the form a default suffix takes. A pair should therefore
        // hold a single pattern here, unlike in the open dialogs.
        suffixes.append(QString(pattern).remove(QStringLiteral("*.")));
    }
    QFileDialog dialog(m_owner, title.isEmpty() ? ApplicationTitle() : title, suggestedPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    // No filterSelected signal comes for the filter that is preselected, so its suffix is set by
    // hand.
    dialog.setDefaultSuffix(suffixes.value(0));
    // Keeps the suffix in step with the filter: with "*.csv" chosen, a typed "result" is returned
    // as "result.csv". The lambda captures locals by reference, which holds because exec()
    // finishes within this function. A filter not in the list has index -1, for which value()
    // gives an empty suffix.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(suffixes.value(int(nameFilters.indexOf(filter))));
    });
    if (!suggestedPath.isEmpty())
        dialog.selectFile(suggestedPath);
    // Cancelling returns a null string, which callers take as the wish to stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompts::FolderDialog(const QString& title, const QString& initialFolder) {
    // Only folders are listed, and cancelling gives a null string. Unlike the open dialogs, this
    // one has the owner window as its parent and falls back to the application's title.
    return QFileDialog::getExistingDirectory(m_owner, title.isEmpty() ? ApplicationTitle() : title,
                                             initialFolder, QFileDialog::ShowDirsOnly);
}
