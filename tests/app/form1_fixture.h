// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/form1.h"
#include "app/twips.h"
#include "scripted_prompts.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>

// What is wrong with the mnemonics (Alt+letter) of the menu bar and of every menu under it: an
// item without one, or two items of one menu with the same letter; one line each.
inline QStringList MnemonicProblems(const QList<QAction*>& actions, const QString& where) {
    QStringList problems;
    QHash<int, QString> taken;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (mnemonic.isEmpty()) {
            problems << where + QStringLiteral(": no mnemonic in ") + action->text();
        } else {
            const int key = mnemonic[0].key();
            if (taken.contains(key))
                problems << where + QStringLiteral(": ") + taken[key] + QStringLiteral(" and ") +
                                action->text();
            taken.insert(key, action->text());
        }
        if (action->menu())
            problems << MnemonicProblems(action->menu()->actions(), action->text());
    }
    return problems;
}

// What is wrong with the status bar's strip at a DPI: lower than 300 twips, taller than its
// tallest item needs (with the bar's 5 pixels of spacing), or an item cut or outside it. The
// progress bar counts while it is hidden too, so the strip keeps its height through a run.
inline QStringList StatusStripProblems(const QStatusBar& bar, double dpiY) {
    QStringList problems;
    const int designed = qRound(twips::ToPixels(300, dpiY));
    int tallest = 0;
    for (const char* name : {"StatusText", "InputText", "RunProgress", "StopButton"}) {
        const QWidget* item = bar.findChild<QWidget*>(QString::fromLatin1(name));
        if (!item) {
            problems << QStringLiteral("no ") + QString::fromLatin1(name);
            continue;
        }
        tallest = std::max(tallest, item->sizeHint().height());
        if (item->isVisible() && item->height() < item->sizeHint().height())
            problems << QStringLiteral("%1 cut: %2 of %3")
                            .arg(QString::fromLatin1(name))
                            .arg(item->height())
                            .arg(item->sizeHint().height());
        if (item->isVisible() && !bar.rect().contains(item->geometry()))
            problems << QString::fromLatin1(name) + QStringLiteral(" outside the bar");
    }
    if (bar.height() < designed || bar.height() > std::max(designed, tallest + 5))
        problems << QStringLiteral("strip %1 high, designed %2, tallest item %3")
                        .arg(bar.height())
                        .arg(designed)
                        .arg(tallest);
    return problems;
}

// A program folder of the test's own, with the window built over it and its prompts scripted.
struct Form1Fixture {
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    QList<QUrl> opened;
    std::unique_ptr<Form1> form;

    QString path(const QString& name) const { return folder.filePath(name); }
    QString tablePath() const { return path(QStringLiteral("KalventoCommandLines.csv")); }
    QString iniPath() const { return path(QStringLiteral("kalvento.ini")); }

    // Lines end in CR LF, as the table files do.
    void writeTable(QString text) const {
        QFile file(tablePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8());
    }

    QByteArray tableBytes() const {
        QFile file(tablePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Form1Options options() {
        Form1Options o;
        o.programFolder = folder.path();
        o.iniPath = iniPath();
        o.prompts = &prompts;
        o.opener = [this](const QUrl& url) { opened.append(url); };
        return o;
    }

    Form1& open(Form1Options o) {
        form = std::make_unique<Form1>(std::move(o));
        form->show();
        return *form;
    }
    Form1& open() { return open(options()); }
};

// The window's grids, by their names: MSHFlexGrid1 the results, MSHFlexGrid2 the settings.
inline QTableView* Grid(Form1& form, const char* name) {
    return form.findChild<QTableView*>(QString::fromLatin1(name));
}

// The text a cell shows; rows count from 0, the header is not a row.
inline QString CellText(const QTableView* grid, int row, int col) {
    return grid->model()->index(row, col).data().toString();
}

inline QStringList RowTexts(const QTableView* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        texts.append(CellText(grid, row, c));
    return texts;
}

inline QStringList ColumnTexts(const QTableView* grid, int col) {
    QStringList texts;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        texts.append(CellText(grid, r, col));
    return texts;
}

inline QStringList HeaderTexts(const QTableView* grid) {
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        texts.append(grid->model()->headerData(c, Qt::Horizontal).toString());
    return texts;
}

// The middle of the part of a cell in sight, in the grid's own pixels.
inline QPointF CellCentre(const QTableView* grid, int row, int col) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col)) & grid->viewport()->rect();
    return QPointF(grid->viewport()->mapTo(grid, cell.center()));
}

// A press and release of one button at a position given in the grid's own pixels (fractions
// allowed), delivered to whatever part of the grid lies there (its header or its rows), as the
// window system would.
inline void ClickGridAt(QAbstractScrollArea* grid, QPointF inGrid, Qt::MouseButton button) {
    QWidget* target = grid->childAt(inGrid.toPoint());
    if (!target)
        target = grid;
    const QPointF local = inGrid - QPointF(target->mapTo(grid, QPoint(0, 0)));
    const QPointF global = QPointF(target->mapToGlobal(QPoint(0, 0))) + local;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// A click on a column's header, where a user clicks it.
inline void ClickHeader(QTableView* grid, int col) {
    QHeaderView* header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// As the window system delivers a drag: it enters the window, then drops.
inline void Drop(Form1& form, QMimeData* mime) {
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
}

inline void DropFolder(Form1& form, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    Drop(form, &mime);
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A folder to archive, beside nothing else, with a nested folder and a Japanese name.
inline QString MakeFolder(const QTemporaryDir& root, const QString& name) {
    const QString folder = root.filePath(name);
    QDir().mkpath(folder + QStringLiteral("/sub"));
    WriteBytes(folder + QStringLiteral("/a.txt"), QByteArray(3000, 'k'));
    WriteBytes(folder + QStringLiteral("/sub/メモ.txt"), "kalvento\n");
    return folder;
}

// Runs the table over the folder with every question answered OK; the completion box ends it.
inline bool RunOver(Form1Fixture& f, Form1& form, const QString& folder, int timeoutMs = 180000) {
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    const int before = int(f.prompts.shown.size());
    DropFolder(form, folder);
    return QTest::qWaitFor([&] { return f.prompts.shown.size() == before + 2; }, timeoutMs);
}
