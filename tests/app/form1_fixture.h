#pragma once

#include "form1.h"
#include "scripted_prompts.h"
#include "twips.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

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

// A press and release of one button at a position given in the grid's own pixels (fractions
// allowed), delivered to the grid's viewport as the window system would.
inline void ClickGridAt(QAbstractScrollArea* grid, QPointF inGrid, Qt::MouseButton button) {
    QWidget* viewport = grid->viewport();
    const QPointF local = inGrid - QPointF(viewport->mapTo(grid, QPoint(0, 0)));
    const QPointF global = QPointF(viewport->mapToGlobal(QPoint(0, 0))) + local;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}
