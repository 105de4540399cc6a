// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

// Reads a FIFO to its end on a thread of its own, as a `cat` on the other end would. Its end is
// open once the constructor returns, so a writer that opens the FIFO without waiting finds a
// reader. A read end that has seen no writer yet polls as neither readable nor hung up, so the
// thread waits for one, then reads until that writer has closed.
class FifoReader {
public:
    explicit FifoReader(const QString& path)
        : m_path(QFile::encodeName(path)),
          m_fd(open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (m_fd >= 0)
            m_thread = std::thread([this] { ReadToEnd(); });
    }
    ~FifoReader() { Finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // Everything written, once the writer is done. A writer of our own comes and goes first, so
    // that the thread ends even when the writer under test never opened the FIFO.
    QByteArray Finish() {
        if (m_fd < 0)
            return m_bytes;
        const int nudge = open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (nudge >= 0)
            close(nudge);
        m_thread.join();
        close(m_fd);
        m_fd = -1;
        return m_bytes;
    }

private:
    void ReadToEnd() {
        char buffer[65536];
        for (;;) {
            pollfd wanted{m_fd, POLLIN, 0};
            if (poll(&wanted, 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n > 0)
                m_bytes.append(buffer, n);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                return;
        }
    }

    QByteArray m_path;
    int m_fd;
    std::thread m_thread;
    QByteArray m_bytes;
};
