// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Removing a folder whose names need not be UTF-8: QDir (and so QTemporaryDir) cannot remove a
// name it cannot decode, and would leave such a test folder behind.

#include <QByteArray>

#include <ftw.h>
#include <stdio.h>

inline bool RemoveTree(const QByteArray& path) {
    const auto remove = [](const char* entry, const struct stat*, int, FTW*) {
        return ::remove(entry);
    };
    return nftw(path.constData(), remove, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

// Removes the folder at the end of its scope; declared after the QTemporaryDir it empties.
class RemovesTree {
public:
    explicit RemovesTree(QByteArray path) : m_path(std::move(path)) {}
    ~RemovesTree() { RemoveTree(m_path); }
    RemovesTree(const RemovesTree&) = delete;
    RemovesTree& operator=(const RemovesTree&) = delete;

private:
    QByteArray m_path;
};
