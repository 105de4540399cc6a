// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// Makes a folder the process's current directory for the life of the object and then restores
// the previous one. The current directory belongs to the whole process: one at a time, so the
// object holds a process-wide lock while it lives.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const QString& folder);
    ~ScopedCurrentDirectory();
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }

private:
    int m_previous = -1;
    bool m_ok = false;
    QString m_error;
};

} // namespace platform
