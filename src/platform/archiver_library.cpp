// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/archiver_library.h"

#include "platform/current_directory.h"
#include "platform/steady_clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

#include <cstdint>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct LibraryName {
    const char* keyword;
    const char* library;
    const char* entry;
};

constexpr LibraryName kLibraries[] = {
    {"Unlha", "UNLHA32", "Unlha"},
    {"zip", "ZIP32J", "Zip"},
    {"cab", "CAB32", "Cab"},
};

const LibraryName* FindLibraryName(const QString& keyword) {
    for (const LibraryName& name : kLibraries)
        if (keyword == QLatin1String(name.keyword))
            return &name;
    return nullptr;
}

// True when the program folder holds a file under one of the names QLibrary tries there.
bool PresentInFolder(const QString& folder, const QString& name) {
    for (const QString& file : {name, name + QStringLiteral(".so"), QStringLiteral("lib") + name,
                                QStringLiteral("lib") + name + QStringLiteral(".so")})
        if (QFile::exists(folder + QLatin1Char('/') + file))
            return true;
    return false;
}

} // namespace

struct ArchiverLibraries::Impl {
    QString programFolder;
    std::mutex mutex;
    // By library name, once loaded and resolved. QLibrary never unloads on destruction, so the
    // library stays loaded for the life of the process.
    std::map<QString, std::pair<std::unique_ptr<QLibrary>, ArchiverEntry>> loaded;

    ArchiverEntry Load(const LibraryName& name, QString* error);
    // The keyword's entry, loaded as Load does; nullptr and *error for a word that names none.
    ArchiverEntry Entry(const QString& keyword, QString* error);
};

// The program folder by absolute path first (QLibrary tries NAME, NAME.so, libNAME, libNAME.so
// there, each in a haswell/ subfolder first); else the bare name, which the dynamic loader looks
// up in the system's library path. A file that is there but does not load ends the search.
ArchiverEntry ArchiverLibraries::Impl::Load(const LibraryName& name, QString* error) {
    std::lock_guard lock(mutex);
    const QString libraryName = QLatin1String(name.library);
    auto found = loaded.find(libraryName);
    if (found != loaded.end())
        return found->second.second;
    auto library = std::make_unique<QLibrary>();
    bool ok = false;
    if (programFolder.startsWith(QLatin1Char('/'))) {
        library->setFileName(programFolder + QLatin1Char('/') + libraryName);
        ok = library->load();
        if (!ok && PresentInFolder(programFolder, libraryName)) {
            *error = QCoreApplication::translate("platform", "%1を読み込めません: %2")
                         .arg(libraryName, library->errorString());
            return nullptr;
        }
    }
    if (!ok) {
        library->setFileName(libraryName);
        ok = library->load();
    }
    if (!ok) {
        *error = QCoreApplication::translate("platform", "%1が見つかりません").arg(libraryName);
        return nullptr;
    }
    auto entry = reinterpret_cast<ArchiverEntry>(library->resolve(name.entry));
    if (!entry) {
        library->unload();
        *error = QCoreApplication::translate("platform", "%1に%2がありません")
                     .arg(libraryName, QLatin1String(name.entry));
        return nullptr;
    }
    loaded.emplace(libraryName, std::make_pair(std::move(library), entry));
    return entry;
}

ArchiverEntry ArchiverLibraries::Impl::Entry(const QString& keyword, QString* error) {
    const LibraryName* name = FindLibraryName(keyword);
    if (!name) {
        *error = QCoreApplication::translate("platform", "ライブラリの名前ではありません: %1")
                     .arg(keyword);
        return nullptr;
    }
    return Load(*name, error);
}

ArchiverLibraries::ArchiverLibraries(QString programFolder) : m_impl(std::make_unique<Impl>()) {
    m_impl->programFolder = std::move(programFolder);
}

ArchiverLibraries::~ArchiverLibraries() = default;

bool ArchiverLibraries::Find(const QString& keyword, QString* error) {
    QString why;
    if (m_impl->Entry(keyword, &why))
        return true;
    if (error)
        *error = why;
    return false;
}

LibraryCallResult ArchiverLibraries::Call(const QString& keyword, const QString& commandLine,
                                          const QString& workingDirectory, void* window) {
    LibraryCallResult result;
    const ArchiverEntry entry = m_impl->Entry(keyword, &result.error);
    if (!entry)
        return result;
    const QByteArray line = commandLine.toUtf8(); // alive for the whole call
    ScopedCurrentDirectory inFolder(workingDirectory);
    if (!inFolder.ok()) {
        result.error = inFolder.error();
        return result;
    }
    const std::int64_t start = SteadyNowNs();
    result.returnCode = entry(window, line.constData(), nullptr, 0);
    result.wallNs = SteadyNowNs() - start;
    result.called = true;
    return result;
}

} // namespace platform
