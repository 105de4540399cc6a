// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_names.h"

#include "platform/file_ops.h"
#include "platform/posix_helpers.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// An entry made, removed or renamed in the folder, or the folder itself gone or moved.
constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

FolderNames::FolderNames() : m_inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

// Closing an inotify descriptor that holds watches waits for the kernel to retire them, up to some
// 20 ms here; the run that ends with it need not wait for that, so another thread closes it.
FolderNames::~FolderNames() {
    if (m_inotify < 0)
        return;
    const int fd = m_inotify;
    try {
        std::thread([fd] { close(fd); }).detach();
    } catch (const std::system_error&) {
        close(fd);
    }
}

// Each event is read as it comes, in order: a name made or removed is added to or taken from its
// folder's names, so that they stay what a reading would give. A folder gone or moved away from
// its path, and an overflow, make the names stale: they are read again when next asked for. A
// watch the kernel has dropped (its folder gone) is set again then, as is one that follows a
// folder moved away from its path.
void FolderNames::TakeEvents() {
    if (m_inotify < 0)
        return;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = read(m_inotify, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // EAGAIN: no more events
        for (const char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            p += sizeof(inotify_event) + event->len;
            TakeEvent(*event);
        }
    }
}

void FolderNames::TakeEvent(const inotify_event& event) {
    constexpr std::uint32_t kMade = IN_CREATE | IN_MOVED_TO;
    constexpr std::uint32_t kRemoved = IN_DELETE | IN_MOVED_FROM;
    for (Folder& folder : m_folders) {
        if ((event.mask & IN_Q_OVERFLOW) == 0 && folder.watch != event.wd)
            continue;
        folder.changed = true;
        if (event.mask & kRemoved)
            ++folder.losses;
        if (event.mask & IN_IGNORED)
            folder.watch = -1;
        if (!folder.current)
            continue;
        // The name is padded with zero bytes to the event's length.
        const QString name = event.len > 0 ? QFile::decodeName(event.name) : QString();
        if ((event.mask & kMade) && !name.isEmpty())
            folder.names.insert(name);
        else if ((event.mask & kRemoved) && !name.isEmpty())
            folder.names.remove(name);
        else
            folder.current = false;
    }
}

// The names stay current while the events tell every change and the folder's path still leads to
// the folder that is watched: a folder renamed above it, or another put in its place, is not it.
bool FolderNames::StillCurrent(Folder& folder, const QString& path) {
    TakeEvents();
    struct stat info;
    if (folder.current && (stat(NativeBytes(path).constData(), &info) != 0 ||
                           info.st_dev != folder.device || info.st_ino != folder.inode))
        folder.current = false;
    return folder.current;
}

// Before the folder is read, so that nothing done to it after the reading goes unseen.
void FolderNames::Watch(Folder& folder, const QString& path) {
    const QByteArray native = NativeBytes(path);
    struct stat info;
    int watch = -1;
    if (m_inotify >= 0 && stat(native.constData(), &info) == 0) {
        watch = inotify_add_watch(m_inotify, native.constData(), kChanges);
        folder.device = info.st_dev;
        folder.inode = info.st_ino;
    }
    // The same folder keeps its watch; one that left the path loses it.
    if (folder.watch >= 0 && folder.watch != watch)
        inotify_rm_watch(m_inotify, folder.watch);
    folder.watch = watch;
}

QSet<QString> FolderNames::Current(const QString& path) {
    Folder& folder = m_folders[path];
    if (StillCurrent(folder, path)) {
        folder.changed = false;
        return folder.names;
    }
    Watch(folder, path);
    TakeEvents(); // what they tell of is in the reading that follows
    folder.names = EntryNames(path);
    ++folder.losses;
    // What happens from here on comes as events, taken in order after the reading: each makes the
    // names what the folder then holds, whether the reading saw that change already or not.
    folder.current = folder.watch >= 0;
    folder.changed = false;
    return folder.names;
}

bool FolderNames::MayHaveChanged(const QString& path) {
    const auto found = m_folders.find(path);
    if (found == m_folders.end())
        return true;
    return !StillCurrent(*found, path) || found->changed;
}

quint64 FolderNames::Losses(const QString& path) const {
    const auto found = m_folders.constFind(path);
    return found == m_folders.constEnd() ? 0 : found->losses;
}

} // namespace platform
