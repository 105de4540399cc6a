// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/archive_verifier.h"

#include "run/thread_usage.h"

#include "platform/cancel_token.h"
#include "platform/file_ops.h"
#include "platform/posix_helpers.h"
#include "platform/steady_clock.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace {

using Kind = Verification::Kind;
using Type = FolderSnapshot::Type;

constexpr std::size_t kOpenBlock = 1 << 20;
constexpr int kRetries = 3;
// libarchive's error number for a file none of its formats recognises (its
// ARCHIVE_ERRNO_FILE_FORMAT: EILSEQ where there is no EFTYPE); a file that cannot be opened gives
// the system's own number.
constexpr int kUnknownFormat = EILSEQ;

// The last suffixes of the kinds of file libarchive reads: a file so named that it cannot open is
// damaged rather than of a kind not read here.
const QSet<QString>& ReadableSuffixes() {
    static const QSet<QString> suffixes{"zip",  "jar", "7z",  "tar",  "tgz",  "tbz", "tbz2", "txz",
                                        "tzst", "tlz", "taz", "gz",   "bz2",  "xz",  "lz",   "lzma",
                                        "zst",  "lz4", "z",   "cpio", "iso",  "rar", "cab",  "lha",
                                        "lzh",  "ar",  "deb", "xar",  "warc", "rpm"};
    return suffixes;
}

// Makes the calling thread's locale UTF-8 for its lifetime: libarchive converts names with the
// thread's locale, and under "C" names that are not ASCII do not convert (a UTF-8 zip entry gets
// no name at all, 7z names come out wrong).
class Utf8Locale {
public:
    Utf8Locale() : m_utf8(newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(0))) {
        if (m_utf8)
            m_previous = uselocale(m_utf8);
    }
    ~Utf8Locale() {
        if (!m_utf8)
            return;
        uselocale(m_previous);
        freelocale(m_utf8);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t m_utf8;
    locale_t m_previous = locale_t(0);
};

struct ArchiveFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

// Time spent inside libarchive's calls: on the one clock, and on the thread's CPU clock.
struct CallMeter {
    qint64 ns = 0;
    qint64 cpuUs = 0;

    template <typename Call> int Timed(Call call) {
        const qint64 start = platform::SteadyNowNs();
        const ThreadCpuTimes cpuStart = CurrentThreadCpuTimes();
        const int status = call();
        const ThreadCpuTimes cpuEnd = CurrentThreadCpuTimes();
        ns += platform::SteadyNowNs() - start;
        cpuUs += cpuEnd.userUs + cpuEnd.sysUs - cpuStart.userUs - cpuStart.sysUs;
        return status;
    }
};

// What the archive holds under one name.
struct Held {
    QString name;
    Type type = Type::Other;
    qint64 size = -1;
    ContentHash hash;
    bool hashed = false;
    bool unreadable = false; // its data could not be read
    QString linkTarget;
    QString hardlink; // a hard link: the earlier entry whose data it shares
};

QString Utf8Text(const char* utf8, const char* native) {
    return QString::fromUtf8(utf8 ? utf8 : native ? native : "");
}

// "./a/b/" and "a/b" name the same entry; "." and "./" name the top.
QString Normalised(QString name) {
    while (name.startsWith(QLatin1String("./")))
        name.remove(0, 2);
    while (name.endsWith(u'/'))
        name.chop(1);
    if (name == u'.')
        name.clear();
    return name;
}

QString Parent(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

int Depth(const QString& path) {
    return int(path.count(u'/'));
}

bool IsAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A name as it compares when letter case and Unicode normalisation are set aside.
QString Folded(const QString& name) {
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Several volumes are read by nobody here: a .001 with a .002 beside it, a split zip, a rar in
// parts.
bool IsMultiVolume(const QString& path) {
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".001")))
        return platform::PathExists(path.chopped(3) + QStringLiteral("002"));
    if (lower.endsWith(QLatin1String(".zip")))
        return platform::PathExists(path.chopped(3) + QStringLiteral("z01"));
    if (lower.endsWith(QLatin1String(".part1.rar")))
        return platform::PathExists(path.chopped(5) + QStringLiteral("2.rar"));
    if (lower.endsWith(QLatin1String(".part01.rar")))
        return platform::PathExists(path.chopped(5) + QStringLiteral("2.rar"));
    return false;
}

bool Mentions(const QString& text, const char* word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

QString ErrorText(archive* a) {
    return QString::fromUtf8(archive_error_string(a));
}

// Whether the reader failed on encryption; only an open reader has a format to ask.
bool FailedOnEncryption(archive* a, bool opened) {
    const QString text = ErrorText(a);
    return (opened && archive_read_has_encrypted_entries(a) > 0) || Mentions(text, "encrypt") ||
           Mentions(text, "passphrase");
}

// One verification: the archive's entries read into held, then compared with the folder.
class Verifying {
public:
    Verifying(const FolderSnapshot& folder, platform::CancelToken* cancel, qint64 deadlineNs)
        : m_folder(folder), m_cancel(cancel), m_deadlineNs(deadlineNs) {
        m_result.result = Verification::Result::Error; // until the reading says otherwise
        m_result.extractedBytes = 0;
    }

    Verification Run(const QString& archivePath);

private:
    Verification Finished();
    bool Stopped();
    void Stop(Verification::Result result, const QString& reason);
    void StopOnError(archive* a, const QString& fallback, bool opened = true);
    ArchivePtr Open(const QByteArray& path, bool raw, int* status);
    bool ReadEntries(archive* a, bool raw);
    bool ReadData(archive* a, archive_entry* entry, Held& held);
    QString RawName(const QString& archivePath) const;
    void StripFolderPrefix();
    void Compare(const QString& archivePath);
    void CompareEntry(const QString& path, const FolderSnapshot::Entry& entry, const Held& held);
    void PairRenamed(QList<QString>& missing);
    bool UnderFollowedLink(const QString& name) const;
    void Add(Kind kind, const QString& path, const QString& archiveName = QString());

    const FolderSnapshot& m_folder;
    platform::CancelToken* m_cancel;
    const qint64 m_deadlineNs;
    Verification m_result;
    bool m_stopped = false;
    CallMeter m_meter;
    ContentHasher m_hasher;
    QList<Held> m_held;
    QString m_rawName;
    QHash<QString, qsizetype> m_byName; // the last entry of each name
    QSet<QString> m_matched;            // names of the archive that the folder has
    QList<QString> m_followed;          // "name/" of links the archive holds as folders
    QList<Verification::Difference> m_differences;
};

bool Verifying::Stopped() {
    if (m_stopped)
        return true;
    if (m_cancel && m_cancel->IsCancelled())
        Stop(Verification::Result::Error, QStringLiteral("cancelled"));
    else if (platform::SteadyNowNs() > m_deadlineNs)
        Stop(Verification::Result::Error, QStringLiteral("time limit"));
    return m_stopped;
}

void Verifying::Stop(Verification::Result result, const QString& reason) {
    m_result.result = result;
    m_result.reason = reason;
    m_stopped = true;
}

// A call that failed for good: encryption and volumes cannot be read here, anything else is damage.
void Verifying::StopOnError(archive* a, const QString& fallback, bool opened) {
    const QString reason = archive_error_string(a) ? ErrorText(a) : fallback;
    if (FailedOnEncryption(a, opened))
        Stop(Verification::Result::Unsupported, QStringLiteral("encrypted: ") + reason);
    else if (Mentions(reason, "multivolume") || Mentions(reason, "multi-volume"))
        Stop(Verification::Result::Unsupported, QStringLiteral("multi-volume: ") + reason);
    else
        Stop(Verification::Result::Error, reason);
}

// A reader of the file with every compression filter, and every container format or, raw, none
// (the data as one entry). Its status tells whether it opened.
ArchivePtr Verifying::Open(const QByteArray& path, bool raw, int* status) {
    ArchivePtr a(archive_read_new());
    if (!a)
        throw std::bad_alloc();
    archive_read_support_filter_all(a.get());
    if (raw) {
        archive_read_support_format_raw(a.get());
    } else {
        // The formats of archive_read_support_format_all but mtree: an mtree file only describes
        // files elsewhere on disk, which its reader would go and read, and it takes any text for
        // one, so that a bare compressed text file would never reach the raw reading.
        for (const auto support :
             {archive_read_support_format_7zip, archive_read_support_format_ar,
              archive_read_support_format_cab, archive_read_support_format_cpio,
              archive_read_support_format_empty, archive_read_support_format_iso9660,
              archive_read_support_format_lha, archive_read_support_format_rar,
              archive_read_support_format_rar5, archive_read_support_format_tar,
              archive_read_support_format_warc, archive_read_support_format_xar,
              archive_read_support_format_zip})
            support(a.get());
    }
    *status = m_meter.Timed(
        [&] { return archive_read_open_filename(a.get(), path.constData(), kOpenBlock); });
    return a;
}

Verification Verifying::Run(const QString& archivePath) {
    const QByteArray path = platform::NativeBytes(archivePath);
    struct stat info;
    if (Stopped())
        return Finished();
    if (stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        Stop(Verification::Result::Error, QStringLiteral("no archive file at the path"));
        return Finished();
    }
    if (IsMultiVolume(archivePath)) {
        Stop(Verification::Result::Unsupported, QStringLiteral("multi-volume archive"));
        return Finished();
    }

    int status = ARCHIVE_OK;
    ArchivePtr a = Open(path, false, &status);
    bool raw = false;
    if (status < ARCHIVE_WARN) {
        if (archive_errno(a.get()) != kUnknownFormat) {
            StopOnError(a.get(), QStringLiteral("cannot be opened"), false);
            return Finished();
        }
        // No container: a single file compressed on its own is read raw; anything else is of a
        // kind not read here, or damaged when its name says it is of a kind read here.
        const QString notRecognised = ErrorText(a.get());
        a = Open(path, true, &status);
        raw = status >= ARCHIVE_WARN && archive_filter_count(a.get()) > 1;
        if (!raw) {
            if (ReadableSuffixes().contains(QFileInfo(archivePath).suffix().toLower()))
                Stop(Verification::Result::Error, QStringLiteral("damaged: ") + notRecognised);
            else
                Stop(Verification::Result::Unsupported, notRecognised);
            return Finished();
        }
    }
    if (raw)
        m_rawName = RawName(archivePath);
    if (ReadEntries(a.get(), raw)) {
        StripFolderPrefix();
        Compare(archivePath);
        m_result.result =
            m_differences.isEmpty() ? Verification::Result::Match : Verification::Result::Differs;
    }
    return Finished();
}

// The differences in path order, the first ones kept, and the time spent in libarchive.
Verification Verifying::Finished() {
    std::sort(m_differences.begin(), m_differences.end(),
              [](const Verification::Difference& a, const Verification::Difference& b) {
                  return a.path != b.path ? a.path < b.path : a.kind < b.kind;
              });
    m_result.differenceCount = int(m_differences.size());
    m_result.differences = m_differences.mid(0, ArchiveVerifier::kKeptDifferences);
    m_result.extractNs = m_meter.ns;
    m_result.extractCpuUs = m_meter.cpuUs;
    return m_result;
}

// The one file a bare compressed file holds: the folder's only file when it has one, else the
// archive's name without its compression suffix.
QString Verifying::RawName(const QString& archivePath) const {
    QString only;
    for (auto it = m_folder.entries().begin(); it != m_folder.entries().end(); ++it) {
        if (it->type != Type::File)
            continue;
        if (!only.isNull())
            return QFileInfo(archivePath).completeBaseName();
        only = it.key();
    }
    return only.isNull() ? QFileInfo(archivePath).completeBaseName() : only;
}

bool Verifying::ReadEntries(archive* a, bool raw) {
    int retries = 0;
    for (;;) {
        if (Stopped())
            return false;
        archive_entry* entry = nullptr;
        const int status = m_meter.Timed([&] { return archive_read_next_header(a, &entry); });
        if (status == ARCHIVE_EOF)
            return true;
        if (status == ARCHIVE_RETRY && ++retries < kRetries)
            continue;
        if (status == ARCHIVE_RETRY || status == ARCHIVE_FATAL) {
            StopOnError(a, QStringLiteral("damaged entry header"));
            return false;
        }
        retries = 0;
        Held held;
        held.name = raw ? m_rawName
                        : Normalised(Utf8Text(archive_entry_pathname_utf8(entry),
                                              archive_entry_pathname(entry)));
        if (archive_entry_is_encrypted(entry)) {
            Stop(Verification::Result::Unsupported, QStringLiteral("encrypted: ") + held.name);
            return false;
        }
        const QString hardlink =
            Utf8Text(archive_entry_hardlink_utf8(entry), archive_entry_hardlink(entry));
        const mode_t type = archive_entry_filetype(entry);
        if (!hardlink.isEmpty()) {
            held.type = Type::File;
            held.hardlink = Normalised(hardlink);
            // cpio (newc) keeps the bytes with a file's last name, which links to the first.
            if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0 &&
                !ReadData(a, entry, held))
                return false;
        } else if (type == AE_IFDIR) {
            held.type = Type::Folder;
        } else if (type == AE_IFLNK) {
            held.type = Type::Symlink;
            held.linkTarget =
                Utf8Text(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry));
        } else if (type == AE_IFREG || raw) {
            held.type = Type::File;
            if (status == ARCHIVE_FAILED)
                held.unreadable = true;
            else if (!ReadData(a, entry, held))
                return false;
        }
        m_held << held;
    }
}

// Hashes the entry's data as libarchive hands it out, holes of a sparse file as zeros.
bool Verifying::ReadData(archive* a, archive_entry* entry, Held& held) {
    static const char zeros[1 << 16] = {};
    const auto addZeros = [&](qint64 count) {
        for (; count > 0; count -= qint64(sizeof zeros))
            m_hasher.Add(zeros, std::size_t(qMin<qint64>(count, sizeof zeros)));
    };
    m_hasher.Reset();
    qint64 at = 0;
    int retries = 0;
    for (;;) {
        if (Stopped())
            return false;
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        const int status =
            m_meter.Timed([&] { return archive_read_data_block(a, &block, &size, &offset); });
        if (status == ARCHIVE_EOF)
            break;
        if (status == ARCHIVE_RETRY && ++retries < kRetries)
            continue;
        if (status == ARCHIVE_FAILED && !FailedOnEncryption(a, true)) {
            held.unreadable = true; // this entry only; the next one may still be read
            return true;
        }
        if (status < ARCHIVE_WARN) {
            StopOnError(a, QStringLiteral("damaged data"));
            return false;
        }
        retries = 0;
        if (offset > at) {
            addZeros(offset - at);
            at = offset;
        }
        m_hasher.Add(block, size);
        at += qint64(size);
        m_result.extractedBytes += qint64(size);
    }
    if (archive_entry_sparse_count(entry) > 0 && archive_entry_size_is_set(entry) &&
        archive_entry_size(entry) > at) {
        addZeros(archive_entry_size(entry) - at);
        at = archive_entry_size(entry);
    }
    held.size = at;
    held.hash = m_hasher.Digest();
    held.hashed = true;
    return true;
}

// A tar of the folder from its parent puts every name under the folder's own; a folder that holds
// one folder of its own name looks the same, so then the reading that matches more names wins.
void Verifying::StripFolderPrefix() {
    const QString name = m_folder.folderName();
    const QString prefix = name + u'/';
    bool any = false;
    for (const Held& held : std::as_const(m_held)) {
        if (held.name.isEmpty())
            continue;
        if (held.name != name && !held.name.startsWith(prefix))
            return;
        any = true;
    }
    if (!any)
        return;
    if (m_folder.entries().contains(name)) {
        qsizetype asIs = 0, stripped = 0;
        for (const Held& held : std::as_const(m_held)) {
            asIs += m_folder.entries().contains(held.name);
            stripped += m_folder.entries().contains(held.name.mid(prefix.size()));
        }
        if (asIs > stripped)
            return;
    }
    const auto strip = [&](QString& path) {
        if (path == name)
            path.clear();
        else if (path.startsWith(prefix))
            path.remove(0, prefix.size());
    };
    for (Held& held : m_held) {
        strip(held.name);
        strip(held.hardlink);
    }
}

void Verifying::Add(Kind kind, const QString& path, const QString& archiveName) {
    m_differences.append({kind, path, archiveName});
}

// One entry of the folder against what the archive holds under its name.
void Verifying::CompareEntry(const QString& path, const FolderSnapshot::Entry& entry,
                             const Held& held) {
    if (entry.type == Type::Symlink && (held.type == Type::File || held.type == Type::Folder)) {
        Add(Kind::LinkFollowed, path);
        if (held.type == Type::Folder)
            m_followed << held.name + u'/';
    } else if (entry.type != held.type) {
        Add(Kind::TypeChanged, path);
    } else if (entry.type == Type::Symlink) {
        if (entry.linkTarget != held.linkTarget)
            Add(Kind::Changed, path);
    } else if (entry.type == Type::File) {
        if (held.unreadable || (entry.hashed && held.hashed &&
                                (entry.size != held.size || !(entry.hash == held.hash))))
            Add(Kind::Changed, path);
    }
}

void Verifying::Compare(const QString& archivePath) {
    for (qsizetype i = 0; i < m_held.size(); ++i)
        if (!m_held[i].name.isEmpty())
            m_byName.insert(m_held[i].name, i);
    // A hard link has the data of the entry it names; one that carries the data itself (cpio) gives
    // it to that entry, which the archive left empty, and so to the other names of the file.
    for (const Held& held : m_held) {
        if (held.hardlink.isEmpty() || !held.hashed)
            continue;
        const auto target = m_byName.constFind(held.hardlink);
        if (target != m_byName.cend() && m_held[*target].type == Type::File &&
            m_held[*target].hardlink.isEmpty()) {
            Held& data = m_held[*target];
            data.size = held.size;
            data.hash = held.hash;
            data.hashed = true;
            data.unreadable = held.unreadable;
        }
    }
    for (Held& held : m_held) {
        if (held.hardlink.isEmpty() || held.hashed)
            continue;
        const auto target = m_byName.constFind(held.hardlink);
        if (target != m_byName.cend() && m_held[*target].type == Type::File) {
            const Held& data = m_held[*target];
            held.size = data.size;
            held.hash = data.hash;
            held.hashed = data.hashed;
            held.unreadable = data.unreadable;
        } else {
            held.unreadable = true;
        }
    }
    // Folders that hold entries are there, with or without an entry of their own.
    QSet<QString> implied;
    for (auto it = m_byName.cbegin(); it != m_byName.cend(); ++it)
        for (QString parent = Parent(it.key()); !parent.isEmpty(); parent = Parent(parent))
            implied.insert(parent);
    // The archive cannot hold itself: made inside the folder, it is not looked for.
    const QString self = QDir(m_folder.folderPath()).relativeFilePath(archivePath);

    QList<QString> paths = m_folder.entries().keys();
    std::sort(paths.begin(), paths.end());
    QList<QString> missing;
    for (const QString& path : std::as_const(paths)) {
        if (path == self)
            continue;
        const FolderSnapshot::Entry& entry = m_folder.entries()[path];
        const auto found = m_byName.constFind(path);
        if (found != m_byName.cend()) {
            m_matched.insert(path);
            CompareEntry(path, entry, m_held[*found]);
        } else if (implied.contains(path) && entry.type == Type::Symlink) {
            Add(Kind::LinkFollowed, path); // followed, its folder implied by what it holds
            m_followed << path + u'/';
        } else if (!(implied.contains(path) && entry.type == Type::Folder)) {
            missing << path;
        }
    }
    PairRenamed(missing);
    for (const QString& path : std::as_const(missing))
        Add(Kind::Missing, path);
    for (auto it = m_byName.cbegin(); it != m_byName.cend(); ++it)
        if (!m_matched.contains(it.key()) && !UnderFollowedLink(it.key()))
            Add(Kind::Extra, it.key());
}

// What the archive holds below a followed link is the link's target, already told.
bool Verifying::UnderFollowedLink(const QString& name) const {
    return std::any_of(m_followed.begin(), m_followed.end(),
                       [&](const QString& link) { return name.startsWith(link); });
}

// Entries the archive holds under another name, looked for folder by folder from the top, in the
// folder's place in the archive (a renamed folder's entries sit under its new name): the same type,
// and the same name but for letter case and normalisation, or, for a file, the same bytes, or, for
// a folder or a link whose name is not plain ASCII, the only one of its kind left there on both
// sides. Paired entries are compared as usual; one whose folder was renamed but whose own name is
// the same has no name_changed of its own.
void Verifying::PairRenamed(QList<QString>& missing) {
    QHash<QString, QList<QString>> extraIn; // folder in the archive -> names not matched there
    for (auto it = m_byName.cbegin(); it != m_byName.cend(); ++it)
        if (!m_matched.contains(it.key()) && !UnderFollowedLink(it.key()))
            extraIn[Parent(it.key())] << it.key();
    if (missing.isEmpty() || extraIn.isEmpty())
        return;
    std::sort(missing.begin(), missing.end(), [](const QString& a, const QString& b) {
        return Depth(a) != Depth(b) ? Depth(a) < Depth(b) : a < b;
    });
    QHash<QString, QList<QString>> missingIn;
    for (const QString& path : std::as_const(missing))
        missingIn[Parent(path)] << path;
    const auto leaf = [](const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); };
    const auto typeOf = [&](const QString& name) { return m_held[m_byName.value(name)].type; };

    QHash<QString, QString> renamed; // folder's name -> the archive's
    QSet<QString> paired;
    for (const QString& path : std::as_const(missing)) {
        const QString parent = Parent(path);
        const QString parentInArchive = renamed.value(parent, parent);
        const FolderSnapshot::Entry& entry = m_folder.entries()[path];
        QList<QString> candidates;
        for (const QString& name : std::as_const(extraIn[parentInArchive]))
            if (!m_matched.contains(name) && typeOf(name) == entry.type)
                candidates << name;
        if (candidates.isEmpty())
            continue;
        QString chosen;
        for (const QString& name : std::as_const(candidates))
            if (leaf(name) == leaf(path) || Folded(leaf(name)) == Folded(leaf(path)))
                chosen = name;
        if (chosen.isEmpty() && entry.type == Type::File && entry.hashed && entry.size > 0) {
            QList<QString> same;
            for (const QString& name : std::as_const(candidates)) {
                const Held& held = m_held[m_byName.value(name)];
                if (held.hashed && held.size == entry.size && held.hash == entry.hash)
                    same << name;
            }
            if (same.size() == 1)
                chosen = same.first();
        }
        if (chosen.isEmpty() && entry.type != Type::File && candidates.size() == 1 &&
            (!IsAscii(leaf(path)) || !IsAscii(leaf(candidates.first())))) {
            const QList<QString>& siblings = missingIn[parent];
            const auto left =
                std::count_if(siblings.begin(), siblings.end(), [&](const QString& other) {
                    return !paired.contains(other) && m_folder.entries()[other].type == entry.type;
                });
            if (left == 1)
                chosen = candidates.first();
        }
        if (chosen.isEmpty())
            continue;
        paired.insert(path);
        m_matched.insert(chosen);
        renamed.insert(path, chosen);
        if (leaf(chosen) != leaf(path))
            Add(Kind::NameChanged, path, chosen);
        CompareEntry(path, entry, m_held[m_byName.value(chosen)]);
    }
    missing.removeIf([&](const QString& path) { return paired.contains(path); });
}

} // namespace

Verification ArchiveVerifier::Verify(const QString& archivePath, const FolderSnapshot& folder,
                                     qint64 deadlineNs) {
    const Utf8Locale utf8;
    Verifying verifying(folder, m_cancel, deadlineNs);
    return verifying.Run(archivePath);
}
