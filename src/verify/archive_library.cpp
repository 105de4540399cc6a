// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/archive_library.h"

#include <QStringList>

#include <dlfcn.h>

#ifndef KALVENTO_LIBARCHIVE
#error "KALVENTO_LIBARCHIVE, libarchive's soname, comes from src/verify/CMakeLists.txt"
#endif

namespace {

// What the one attempt to open the library left behind; why has text only when complete is false.
struct Opened {
    ArchiveLibrary functions;
    bool complete = false;
    QString why;
};

Opened OpenOnce() {
    Opened opened;
    // Never closed: the functions are used until the program ends.
    void* handle = dlopen(KALVENTO_LIBARCHIVE, RTLD_NOW | RTLD_LOCAL);
    // dlerror gives the text of the latest failure, so it is read before another dl call can
    // replace it.
    if (!handle) {
        opened.why = QString::fromLocal8Bit(dlerror());
        return opened;
    }
    QStringList missing;
// A lookup that fails is noted and the loop of names goes on, so why lists every absent function
// at once: with two absent, "lacks archive_errno, archive_format".
#define KALVENTO_ARCHIVE_RESOLVE(name)                                                             \
    opened.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));             \
    if (!opened.functions.name)                                                                    \
        missing << QStringLiteral(#name);
    KALVENTO_ARCHIVE_FUNCTIONS(KALVENTO_ARCHIVE_RESOLVE)
#undef KALVENTO_ARCHIVE_RESOLVE
    if (!missing.isEmpty()) {
        opened.why = QStringLiteral(KALVENTO_LIBARCHIVE " lacks ") + missing.join(u", ");
        return opened;
    }
    opened.complete = true;
    return opened;
}

} // namespace

const ArchiveLibrary* ArchiveLibrary::Open(QString* why) {
    // Initialised once even when threads arrive together; a failure is kept too, so later calls
    // get the same reason without trying again.
    static const Opened opened = OpenOnce();
    if (!opened.complete && why)
        *why = opened.why;
    return opened.complete ? &opened.functions : nullptr;
}
