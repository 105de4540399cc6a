// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM (a logout, `kill`), SIGINT (Ctrl-C in a terminal) and SIGHUP (the terminal closed),
// turned into a signal of the event loop, so that the window can close as a user would close it:
// the running archiver ended, the placement saved. Caught from construction on, delivered from
// Deliver() on: start-up runs events of its own (the table store's yield), and a signal that
// arrives then must wait for the window to be there. One at a time; the previous handlers come
// back when it goes.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    void Deliver();

    static constexpr int kSignalCount = 3;

signals:
    void received(int signalNumber);

private:
    void Read();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    struct sigaction m_previous[kSignalCount] {};
};
