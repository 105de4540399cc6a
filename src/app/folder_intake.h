// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class Prompts;

// A folder on its way to a run: dropped, named on the command line or chosen in a dialog, it is
// refused with a reason or asked about ("圧縮しますか？"). While a run goes on, or while the
// question is open, another is refused.
class FolderIntake : public QObject {
    Q_OBJECT
public:
    // running: whether a run is in progress; nothingToRun: why a run now would run nothing, or
    // empty. Such a run is refused before anything is asked.
    FolderIntake(Prompts& prompts, std::function<bool()> running,
                 std::function<QString()> nothingToRun, QObject* parent);

    // Between the question and the start of the run.
    bool IsAsking() const { return m_asking; }

    void Take(const QList<QUrl>& urls);
    // The dialog starts beside the last folder asked about, so that its neighbours are at hand.
    void Choose();

signals:
    // The question was answered; ok: the folder is to run. Emitted while IsAsking() still
    // holds, so that what the receiver does before the run starts is guarded too.
    void answered(bool ok, const QString& folderPath);

private:
    // A second run must not start inside the first, and a run of nothing is not offered.
    bool RefuseNow();
    void Say(const QString& text);

    Prompts& m_prompts;
    std::function<bool()> m_running;
    std::function<QString()> m_nothingToRun;
    bool m_asking = false;
    QString m_lastFolder; // the last folder asked about
};
