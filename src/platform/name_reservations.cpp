// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/name_reservations.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kMarkerSuffix = QStringLiteral(".kalvento-lock");

QByteArray ReadSmallFile(const QByteArray& path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(4096);
}

// The 22nd field of /proc/<pid>/stat: when the process started, in clock ticks since the boot.
QByteArray StartTimeOf(qint64 pid) {
    const QByteArray stat = ReadSmallFile("/proc/" + QByteArray::number(pid) + "/stat");
    const qsizetype close = stat.lastIndexOf(')'); // the name may hold spaces and parentheses
    if (close < 0)
        return QByteArray();
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

QByteArray BootId() {
    return ReadSmallFile("/proc/sys/kernel/random/boot_id").trimmed();
}

// "kalvento <pid> <start> <boot> <random>": a holder is alive while a process of that number
// started at that time, in this boot.
bool HolderAlive(const QByteArray& content) {
    const QList<QByteArray> words = content.trimmed().split(' ');
    if (words.size() != 5 || words[0] != "kalvento")
        return true; // not ours to judge: someone's file, held
    bool ok = false;
    const qint64 pid = words[1].toLongLong(&ok);
    if (!ok || pid <= 0)
        return true;
    if (words[3] != BootId())
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    return StartTimeOf(pid) == words[2];
}

// An exclusive lock on a folder for as long as the object lives; none when the folder cannot be
// opened (then nothing can be written in it either).
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock() {
        if (m_fd >= 0)
            ::close(m_fd); // the lock goes with the descriptor
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

bool WriteMarker(const QByteArray& path, const QByteArray& content) {
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, content.constData(), size_t(content.size())) == ssize_t(content.size());
    ::close(fd);
    return written;
}

QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash > 0 ? path.left(slash) : QStringLiteral("/");
}

} // namespace

NameReservations::NameReservations() {
    const qint64 pid = ::getpid();
    m_token = "kalvento " + QByteArray::number(pid) + ' ' + StartTimeOf(pid) + ' ' + BootId() +
              ' ' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '\n';
}

NameReservations::~NameReservations() {
    ReleaseAll();
}

bool NameReservations::IsMarkerName(const QString& name) {
    return name.startsWith(u'.') && name.endsWith(kMarkerSuffix);
}

QString NameReservations::MarkerPath(const QString& path) const {
    const QString clean = QDir::cleanPath(path);
    QString folder = FolderOf(clean);
    const QString name = clean.mid(clean.lastIndexOf(u'/') + 1);
    const QString kept = QDir::cleanPath(m_keptFolder);
    if (!m_keptFolder.isEmpty() && (folder == kept || folder.startsWith(kept + u'/')))
        folder = FolderOf(kept);
    return (folder == u"/" ? QString() : folder) + u'/' + u'.' + name + kMarkerSuffix;
}

NameReservations::Outcome NameReservations::Reserve(const QStringList& paths) {
    QStringList markers;
    for (const QString& path : paths)
        if (const QString marker = MarkerPath(path); !markers.contains(marker))
            markers << marker;
    QStringList taken;
    for (const QString& marker : markers) {
        if (!TakeMarker(marker)) {
            for (const QString& mine : taken)
                ReleaseMarker(mine);
            return Outcome::HeldElsewhere;
        }
        taken << marker;
    }
    return Outcome::Reserved;
}

bool NameReservations::TakeMarker(const QString& marker) {
    if (m_held.contains(marker)) {
        ++m_held[marker];
        return true;
    }
    const QByteArray native = QFile::encodeName(marker);
    const FolderLock lock(FolderOf(marker));
    const bool exists = ::access(native.constData(), F_OK) == 0;
    if (exists) {
        const QByteArray there = ReadSmallFile(native);
        if (there != m_token && HolderAlive(there))
            return false;
    }
    // A folder that takes no marker takes no other run's archive of this name either.
    WriteMarker(native, m_token);
    m_held[marker] = 1;
    return true;
}

void NameReservations::Release(const QStringList& paths) {
    QStringList markers;
    for (const QString& path : paths)
        if (const QString marker = MarkerPath(path); !markers.contains(marker))
            markers << marker;
    for (const QString& marker : markers)
        ReleaseMarker(marker);
}

void NameReservations::ReleaseMarker(const QString& marker) {
    const auto held = m_held.find(marker);
    if (held == m_held.end() || --*held > 0)
        return;
    m_held.erase(held);
    const QByteArray native = QFile::encodeName(marker);
    const FolderLock lock(FolderOf(marker));
    // Only a marker that is still this run's: a run that took it over keeps its own.
    if (ReadSmallFile(native) == m_token)
        ::unlink(native.constData());
}

void NameReservations::ReleaseAll() {
    const QStringList markers = m_held.keys();
    for (const QString& marker : markers) {
        m_held[marker] = 1;
        ReleaseMarker(marker);
    }
}

} // namespace platform
