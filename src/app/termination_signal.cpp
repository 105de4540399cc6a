// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signal.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

// m_previous is indexed in this order by both the constructor and the destructor.
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A handler gets no object, so the pipe reaches it through this global; -1 means no pipe.
std::atomic<int> g_writeEnd{-1};

// Only what is safe in a signal handler: one byte into the pipe.
void OnSignal(int signalNumber) {
    // write() may change errno under the code the signal interrupted.
    const int savedErrno = errno;
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const char byte = char(signalNumber);
        [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

static_assert(std::size(kSignals) == TerminationSignal::kSignalCount);

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers go in, so the first signal already finds the pipe.
    g_writeEnd.store(m_pipe[1]);
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    // Until Deliver(), bytes wait unread in the pipe.
    m_notifier->setEnabled(false);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::Read);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &m_previous[i]);
}

TerminationSignal::~TerminationSignal() {
    if (m_pipe[0] < 0)
        return;
    // Handlers go back before the pipe closes; otherwise a late signal could write to a closed or
    // reused descriptor.
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &m_previous[i], nullptr);
    g_writeEnd.store(-1);
    close(m_pipe[0]);
    close(m_pipe[1]);
}

void TerminationSignal::Deliver() {
    if (m_notifier)
        m_notifier->setEnabled(true);
}

void TerminationSignal::Read() {
    char byte = 0;
    // The read end does not block, so the loop ends once the pipe is empty.
    while (read(m_pipe[0], &byte, 1) == 1)
        emit received(int(static_cast<unsigned char>(byte)));
}
