// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

namespace platform {

// The entry every archiver library exports, as extern "C":
//   int Entry(void* window, const char* commandLine, char* output, uint32_t size);
// The command line is UTF-8; the run passes a null buffer and size 0.
using ArchiverEntry = int (*)(void* window, const char* commandLine, char* output,
                              unsigned int size);

struct LibraryCallResult {
    bool called = false; // false: the library or its entry could not be loaded; error says why
    int returnCode = 0;
    QString error;
    qint64 wallNs = -1; // the entry call alone, on the steady clock
};

// The three archiver libraries of the command table, each loaded on its first use and kept
// loaded: from the program folder, else from the system's library path; never from the current or
// the dropped folder. Safe to use from the run's worker thread.
class ArchiverLibraries {
public:
    explicit ArchiverLibraries(QString programFolder);
    ~ArchiverLibraries();

    // keyword "Unlha" (library UNLHA32, entry Unlha), "zip" (ZIP32J, Zip) or "cab" (CAB32, Cab).
    // The current directory is the working directory for the duration of the call only.
    LibraryCallResult Call(const QString& keyword, const QString& commandLine,
                           const QString& workingDirectory, void* window = nullptr);
    // Whether Call would find the keyword's library and its entry: loads it as Call does (it stays
    // loaded) without calling it; *error (when given) receives why not.
    bool Find(const QString& keyword, QString* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
