// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/archive_verifier.h"

#include "verify/archive_library.h"
#include "verify/entry_comparison.h"
#include "verify/held_entries.h"
#include "verify/name_form.h"
#include "verify/tar_names.h"
#include "verify/zip_names.h"

#include "run/thread_usage.h"

#include "platform/cancel_token.h"
#include "platform/file_ops.h"
#include "platform/posix_helpers.h"
#include "platform/shown_name.h"
#include "platform/steady_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace {

using Type = FolderSnapshot::Type;

// libarchive's functions; Verify opens them before anything here runs.
const ArchiveLibrary& Lib() {
    return *ArchiveLibrary::Open(nullptr);
}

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
    void operator()(archive* a) const { Lib().archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

// Time spent inside libarchive's calls, on the one clock. The thread's CPU clock costs a system
// call to read, more than a small entry's calls take (it made a tar of 100,000 small files read
// four times as slowly), so it is read once before and once after the whole reading, and the
// calls are given their share of it: the share of the reading's time they took.
class CallMeter {
public:
    CallMeter() : m_startNs(platform::SteadyNowNs()), m_startCpu(CurrentThreadCpuTimes()) {}

    template <typename Call> int Timed(Call call) {
        const qint64 start = platform::SteadyNowNs();
        const int status = call();
        m_ns += platform::SteadyNowNs() - start;
        return status;
    }
    qint64 ns() const { return m_ns; }
    qint64 CpuUs() const {
        const ThreadCpuTimes end = CurrentThreadCpuTimes();
        const qint64 cpuUs = end.userUs + end.sysUs - m_startCpu.userUs - m_startCpu.sysUs;
        const qint64 wallNs = platform::SteadyNowNs() - m_startNs;
        return wallNs > 0 ? qint64(double(cpuUs) * std::min(1.0, double(m_ns) / double(wallNs)))
                          : 0;
    }

private:
    const qint64 m_startNs;
    const ThreadCpuTimes m_startCpu;
    qint64 m_ns = 0;
};

// "./a/b/" and "a/b" name the same entry; "." and "./" name the top.
QByteArray Normalised(QByteArrayView name) {
    while (name.startsWith("./"))
        name = name.sliced(2);
    while (name.endsWith('/'))
        name.chop(1);
    if (name == ".")
        name = QByteArrayView();
    return name.toByteArray();
}

// A name libarchive gives: the bytes it read where it kept them, else as it converts them (asked
// only then: each conversion allocates, for every entry).
using NativeName = const char* (*)(archive_entry*);
using Utf8Name = const char* (*)(archive_entry*);
using WideName = const wchar_t* (*)(archive_entry*);

QByteArray Bytes(archive_entry* entry, NativeName native, Utf8Name utf8, WideName wide) {
    if (const char* bytes = native(entry))
        return QByteArray(bytes);
    if (const char* converted = utf8(entry))
        return QByteArray(converted);
    const wchar_t* wideName = wide(entry);
    return wideName ? QString::fromWCharArray(wideName).toUtf8() : QByteArray();
}

QByteArray PathOf(archive_entry* entry) {
    return Bytes(entry, Lib().archive_entry_pathname, Lib().archive_entry_pathname_utf8,
                 Lib().archive_entry_pathname_w);
}

QByteArray HardLinkOf(archive_entry* entry) {
    return Bytes(entry, Lib().archive_entry_hardlink, Lib().archive_entry_hardlink_utf8,
                 Lib().archive_entry_hardlink_w);
}

QByteArray SymlinkOf(archive_entry* entry) {
    return Bytes(entry, Lib().archive_entry_symlink, Lib().archive_entry_symlink_utf8,
                 Lib().archive_entry_symlink_w);
}

// Whether libarchive's reader of the format gives names as the archive stores them: cpio, ar and
// the like copy the bytes; readers of formats that store UTF-8 or UTF-16 names normalise them.
bool KeepsNameBytes(int format) {
    switch (format & ARCHIVE_FORMAT_BASE_MASK) {
    case ARCHIVE_FORMAT_CPIO:
    case ARCHIVE_FORMAT_AR:
    case ARCHIVE_FORMAT_RAW:
    case ARCHIVE_FORMAT_EMPTY:
    case ARCHIVE_FORMAT_WARC:
        return true;
    default:
        return false;
    }
}

// A zip name from the central directory is libarchive's own if it is that but for what
// libarchive does to it: backslashes as slashes, a slash after a folder's name, normalisation.
bool SameZipName(QByteArray own, QByteArray read) {
    own.replace('\\', '/');
    read.replace('\\', '/');
    return SameComparable(Normalised(own), Normalised(read));
}

// A tar stream read through two readers: the outer one undoes the compression, and every block it
// hands out goes through the tar names on its way to the inner one, which reads the tar.
struct TarTee {
    ArchivePtr outer;
    TarNames names;
};

la_ssize_t ReadThroughTee(archive* inner, void* data, const void** buffer) {
    auto* tee = static_cast<TarTee*>(data);
    for (;;) {
        size_t size = 0;
        la_int64_t offset = 0;
        const int status = Lib().archive_read_data_block(tee->outer.get(), buffer, &size, &offset);
        if (status == ARCHIVE_EOF)
            return 0;
        if (status < ARCHIVE_WARN) {
            const char* reason = Lib().archive_error_string(tee->outer.get());
            Lib().archive_set_error(inner, Lib().archive_errno(tee->outer.get()), "%s",
                                    reason ? reason : "damaged compressed data");
            return -1;
        }
        if (size == 0)
            continue;
        tee->names.Feed(static_cast<const char*>(*buffer), size);
        return la_ssize_t(size);
    }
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
    return QString::fromUtf8(Lib().archive_error_string(a));
}

// Whether the reader failed on encryption; only an open reader has a format to ask.
bool FailedOnEncryption(archive* a, bool opened) {
    const QString text = ErrorText(a);
    return (opened && Lib().archive_read_has_encrypted_entries(a) > 0) ||
           Mentions(text, "encrypt") || Mentions(text, "passphrase");
}

// Where each entry's names come from.
enum class Names {
    Raw,        // a bare compressed file: the one file's name
    Exact,      // libarchive's, which are the stored bytes
    Normalised, // libarchive's, normalised: compared in name_form's one form on both sides
    Tar,        // the tar headers' own, read as the stream goes by
    Zip,        // the central directory's own
};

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
    ArchivePtr OpenTar(const QByteArray& path);
    void ChooseNames(const QString& archivePath, ArchivePtr& a, archive_entry** first,
                     int* firstStatus);
    bool ReadEntries(archive* a, archive_entry* first, int firstStatus);
    bool ReadEntry(archive* a, archive_entry* entry, int status);
    void NamesOf(archive_entry* entry, bool hasLink, QByteArray* name, QByteArray* link,
                 bool* hardLink);
    bool ReadData(archive* a, archive_entry* entry, HeldEntries::Entry& held);
    QByteArray RawName(const QString& archivePath) const;
    void Compare(const QString& archivePath);

    const FolderSnapshot& m_folder;
    platform::CancelToken* m_cancel;
    const qint64 m_deadlineNs;
    Verification m_result;
    bool m_stopped = false;
    CallMeter m_meter;
    ContentHasher m_hasher;
    HeldEntries m_held;
    Names m_names = Names::Exact;
    bool m_nonAscii = false; // a name the archive holds is not plain ASCII
    QByteArray m_rawName;
    std::unique_ptr<TarTee> m_tee;
    std::vector<ZipName> m_zipNames;
    std::size_t m_zipAt = 0;
    bool m_looseLink = false; // the entry being read is flagged UTF-8, which libarchive normalises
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
    const QString reason = Lib().archive_error_string(a) ? ErrorText(a) : fallback;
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
    const ArchiveLibrary& lib = Lib();
    ArchivePtr a(lib.archive_read_new());
    if (!a)
        throw std::bad_alloc();
    lib.archive_read_support_filter_all(a.get());
    if (raw) {
        lib.archive_read_support_format_raw(a.get());
    } else {
        // The formats of archive_read_support_format_all but mtree: an mtree file only describes
        // files elsewhere on disk, which its reader would go and read, and it takes any text for
        // one, so that a bare compressed text file would never reach the raw reading.
        for (const auto support :
             {lib.archive_read_support_format_7zip, lib.archive_read_support_format_ar,
              lib.archive_read_support_format_cab, lib.archive_read_support_format_cpio,
              lib.archive_read_support_format_empty, lib.archive_read_support_format_iso9660,
              lib.archive_read_support_format_lha, lib.archive_read_support_format_rar,
              lib.archive_read_support_format_rar5, lib.archive_read_support_format_tar,
              lib.archive_read_support_format_warc, lib.archive_read_support_format_xar,
              lib.archive_read_support_format_zip})
            support(a.get());
    }
    *status = m_meter.Timed(
        [&] { return lib.archive_read_open_filename(a.get(), path.constData(), kOpenBlock); });
    return a;
}

// The tar's reader fed through the tee, so that the headers' own names are read too; null when it
// does not open (the reading goes on with the first reader then).
ArchivePtr Verifying::OpenTar(const QByteArray& path) {
    auto tee = std::make_unique<TarTee>();
    int status = ARCHIVE_OK;
    tee->outer = Open(path, true, &status);
    archive_entry* whole = nullptr;
    if (status < ARCHIVE_WARN || m_meter.Timed([&] {
            return Lib().archive_read_next_header(tee->outer.get(), &whole);
        }) < ARCHIVE_WARN)
        return nullptr;
    ArchivePtr inner(Lib().archive_read_new());
    if (!inner)
        throw std::bad_alloc();
    Lib().archive_read_support_format_tar(inner.get());
    if (m_meter.Timed([&] {
            return Lib().archive_read_open(inner.get(), tee.get(), nullptr, ReadThroughTee,
                                           nullptr);
        }) < ARCHIVE_WARN)
        return nullptr;
    m_tee = std::move(tee);
    return inner;
}

// The first header tells the format, and so where the names are read: a tar's headers and a
// zip's central directory by this reader itself, other formats' from libarchive, as they are or
// normalised.
void Verifying::ChooseNames(const QString& archivePath, ArchivePtr& a, archive_entry** first,
                            int* firstStatus) {
    *firstStatus = m_meter.Timed([&] { return Lib().archive_read_next_header(a.get(), first); });
    const int format = Lib().archive_format(a.get()) & ARCHIVE_FORMAT_BASE_MASK;
    if (*firstStatus < ARCHIVE_WARN) {
        m_names = Names::Exact; // the reading stops at this header
    } else if (format == ARCHIVE_FORMAT_TAR) {
        ArchivePtr tar = OpenTar(platform::NativeBytes(archivePath));
        m_names = tar ? Names::Tar : Names::Normalised;
        if (tar) {
            a = std::move(tar);
            *first = nullptr;
            *firstStatus = ARCHIVE_OK;
        }
    } else if (format == ARCHIVE_FORMAT_ZIP) {
        QFile file(archivePath);
        m_names = file.open(QIODevice::ReadOnly) && ReadZipNames(file, &m_zipNames)
                      ? Names::Zip
                      : Names::Normalised;
    } else {
        m_names = KeepsNameBytes(format) ? Names::Exact : Names::Normalised;
    }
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
        if (Lib().archive_errno(a.get()) != kUnknownFormat) {
            StopOnError(a.get(), QStringLiteral("cannot be opened"), false);
            return Finished();
        }
        // No container: a single file compressed on its own is read raw; anything else is of a
        // kind not read here, or damaged when its name says it is of a kind read here.
        const QString notRecognised = ErrorText(a.get());
        a = Open(path, true, &status);
        raw = status >= ARCHIVE_WARN && Lib().archive_filter_count(a.get()) > 1;
        if (!raw) {
            if (ReadableSuffixes().contains(QFileInfo(archivePath).suffix().toLower()))
                Stop(Verification::Result::Error, QStringLiteral("damaged: ") + notRecognised);
            else
                Stop(Verification::Result::Unsupported, notRecognised);
            return Finished();
        }
    }
    archive_entry* first = nullptr;
    int firstStatus = ARCHIVE_OK;
    if (raw) {
        m_names = Names::Raw;
        m_rawName = RawName(archivePath);
    } else {
        ChooseNames(archivePath, a, &first, &firstStatus);
    }
    if (ReadEntries(a.get(), first, firstStatus)) {
        Compare(archivePath);
        m_result.result = m_result.differenceCount == 0 ? Verification::Result::Match
                                                        : Verification::Result::Differs;
    }
    return Finished();
}

// The time spent in libarchive, and what the reading ended with.
Verification Verifying::Finished() {
    m_result.extractNs = m_meter.ns();
    m_result.extractCpuUs = m_meter.CpuUs();
    return m_result;
}

// The one file a bare compressed file holds: the folder's only file when it has one, else the
// archive's name without its compression suffix.
QByteArray Verifying::RawName(const QString& archivePath) const {
    const QByteArray fallback = platform::NativeBytes(QFileInfo(archivePath).completeBaseName());
    const FolderSnapshot::Entry* only = nullptr;
    for (const FolderSnapshot::Entry& entry : m_folder.entries()) {
        if (entry.type != Type::File)
            continue;
        if (only)
            return fallback;
        only = &entry;
    }
    return only ? m_folder.name(*only).toByteArray() : fallback;
}

// Every entry in turn; the first header may have been read already (first, firstStatus: none
// when first is null and the status OK).
bool Verifying::ReadEntries(archive* a, archive_entry* first, int firstStatus) {
    bool pending = first != nullptr || firstStatus != ARCHIVE_OK;
    int retries = 0;
    for (;;) {
        if (Stopped())
            return false;
        archive_entry* entry = first;
        int status = firstStatus;
        if (!pending)
            status = m_meter.Timed([&] { return Lib().archive_read_next_header(a, &entry); });
        pending = false;
        if (status == ARCHIVE_EOF)
            return true;
        if (status == ARCHIVE_RETRY && ++retries < kRetries)
            continue;
        if (status == ARCHIVE_RETRY || status == ARCHIVE_FATAL) {
            StopOnError(a, QStringLiteral("damaged entry header"));
            return false;
        }
        retries = 0;
        if (!ReadEntry(a, entry, status))
            return false;
    }
}

// The entry's name and link text, from where this archive's names are read. A reading of the
// archive's own names that does not agree with libarchive's (but for normalisation) is given up
// for libarchive's, normalised. *isHardLink: the link is a hard link's.
void Verifying::NamesOf(archive_entry* entry, bool hasLink, QByteArray* name, QByteArray* link,
                        bool* isHardLink) {
    const QByteArray hardLink = HardLinkOf(entry);
    *isHardLink = !hardLink.isEmpty();
    const QByteArray read = PathOf(entry);
    const QByteArray readLink = !hardLink.isEmpty() ? hardLink
                                : hasLink           ? SymlinkOf(entry)
                                                    : QByteArray();
    m_looseLink = false;
    if (m_names == Names::Tar) {
        TarNames::Name own;
        if (!m_tee->names.lost() && m_tee->names.Take(&own) && SameComparable(own.path, read) &&
            (readLink.isEmpty() || SameComparable(own.link, readLink))) {
            *name = own.path;
            *link = readLink.isEmpty() ? QByteArray() : own.link;
            return;
        }
        m_names = Names::Normalised;
    } else if (m_names == Names::Zip) {
        // libarchive gives no name for one flagged UTF-8 that is not; its place tells it then.
        const ZipName* own = m_zipAt < m_zipNames.size() ? &m_zipNames[m_zipAt] : nullptr;
        const bool sizeAgrees = own && (Lib().archive_entry_filetype(entry) != AE_IFREG ||
                                        !Lib().archive_entry_size_is_set(entry) ||
                                        Lib().archive_entry_size(entry) == own->size);
        if (sizeAgrees && (read.isEmpty() || SameZipName(own->path, read))) {
            *name = own->path;
            *link = readLink;
            m_looseLink = own->utf8;
            ++m_zipAt;
            return;
        }
        m_names = Names::Normalised;
    }
    *name = m_names == Names::Raw ? m_rawName : read;
    *link = readLink;
}

bool Verifying::ReadEntry(archive* a, archive_entry* entry, int status) {
    const mode_t type = Lib().archive_entry_filetype(entry);
    QByteArray name, link;
    bool hardLink = false;
    NamesOf(entry, type == AE_IFLNK, &name, &link, &hardLink);
    name = Normalised(name);
    if (hardLink)
        link = Normalised(link);
    m_nonAscii = m_nonAscii || !IsAscii(name) || !IsAscii(link);
    if (Lib().archive_entry_is_encrypted(entry)) {
        Stop(Verification::Result::Unsupported,
             QStringLiteral("encrypted: ") + platform::ShownName(name));
        return false;
    }
    HeldEntries::Entry& held = m_held.Add(name, link);
    if (hardLink) {
        held.type = Type::File;
        held.hardLink = true;
        // cpio (newc) keeps the bytes with a file's last name, which links to the first.
        if (Lib().archive_entry_size_is_set(entry) && Lib().archive_entry_size(entry) > 0 &&
            !ReadData(a, entry, held))
            return false;
    } else if (type == AE_IFDIR) {
        held.type = Type::Folder;
    } else if (type == AE_IFLNK) {
        held.type = Type::Symlink;
        held.looseLink = m_looseLink;
    } else if (type == AE_IFREG || m_names == Names::Raw) {
        held.type = Type::File;
        if (status == ARCHIVE_FAILED)
            held.unreadable = true;
        else if (!ReadData(a, entry, held))
            return false;
    }
    return true;
}

// Hashes the entry's data as libarchive hands it out, holes of a sparse file as zeros.
bool Verifying::ReadData(archive* a, archive_entry* entry, HeldEntries::Entry& held) {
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
            m_meter.Timed([&] { return Lib().archive_read_data_block(a, &block, &size, &offset); });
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
    if (Lib().archive_entry_sparse_count(entry) > 0 && Lib().archive_entry_size_is_set(entry) &&
        Lib().archive_entry_size(entry) > at) {
        addZeros(Lib().archive_entry_size(entry) - at);
        at = Lib().archive_entry_size(entry);
    }
    held.size = at;
    held.hash = m_hasher.Digest();
    held.hashed = true;
    return true;
}

// Normalised, both sides are compared in name_form's one form; it is worth a note on the row only
// where a name is not plain ASCII.
void Verifying::Compare(const QString& archivePath) {
    const bool normalised = m_names == Names::Normalised;
    QByteArray self =
        platform::NativeBytes(QDir(m_folder.folderPath()).relativeFilePath(archivePath));
    if (normalised) {
        m_held.Rename(ComparableName);
        self = ComparableName(self);
        const auto nonAscii = [&](const FolderSnapshot::Entry& entry) {
            return !IsAscii(m_folder.name(entry)) || !IsAscii(m_folder.linkTarget(entry));
        };
        m_result.namesNormalised = m_nonAscii || std::any_of(m_folder.entries().begin(),
                                                             m_folder.entries().end(), nonAscii);
    }
    CompareWithFolder(m_folder, m_held, normalised, self, ArchiveVerifier::kKeptDifferences,
                      m_result);
}

} // namespace

Verification ArchiveVerifier::Verify(const QString& archivePath, const FolderSnapshot& folder,
                                     qint64 deadlineNs) {
    QString why;
    if (!ArchiveLibrary::Open(&why)) {
        Verification unread;
        unread.result = Verification::Result::Error;
        unread.reason = QStringLiteral("libarchive cannot be opened: ") + why;
        return unread;
    }
    const Utf8Locale utf8;
    Verifying verifying(folder, m_cancel, deadlineNs);
    return verifying.Run(archivePath);
}
