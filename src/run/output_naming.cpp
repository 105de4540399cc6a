// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/output_naming.h"

#include "run/placeholders.h"

#include "platform/file_ops.h"
#include "platform/folder_names.h"
#include "platform/name_reservations.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <charconv>

namespace {

QString Candidate(const QString& base, int counter, const QString& ext) {
    return base + u'_' + QString::number(counter) + u'.' + ext;
}

bool Taken(const CompressJob& job, const QString& path) {
    return platform::PathExists(ResolveInFolder(job, path));
}

// The numbered names base_0.ext, base_1.ext, ... of one base. A name the run's listing of their
// folder holds is taken without a look, and only one it does not hold is looked at: a name the
// listing lacks (one made a moment ago, or on a file system that ignores letter case) is still
// never taken. With no slash in ext the number changes only the last name, so the folder is
// resolved and listed once; otherwise each name is resolved and looked at, and no hint is kept.
class NumberedNames {
public:
    NumberedNames(const CompressJob& job, const QString& base, const QString& ext,
                  platform::FolderNames& names)
        : m_job(job), m_base(base), m_ext(ext),
          m_first(ResolveInFolder(job, Candidate(base, 0, ext))) {
        if (ext.contains(u'/'))
            return;
        const qsizetype slash = m_first.lastIndexOf(u'/');
        const QString folder = slash > 0 ? m_first.left(slash) : QStringLiteral("/");
        m_listing = names.Current(folder);
        m_losses = names.Losses(folder);
        m_folder = m_first.left(slash + 1);
        m_name = m_first.mid(slash + 1);
        m_stemSize = m_name.size() - ext.size() - 2; // the name less "0.ext"
    }

    const QString& First() const { return m_first; }
    bool Followed() const { return m_stemSize >= 0; }
    quint64 Losses() const { return m_losses; }
    bool Listed(int counter) {
        return m_held.contains(counter) || (Followed() && m_listing.contains(Name(counter)));
    }
    bool Exists(int counter) {
        if (m_held.contains(counter))
            return true;
        return Followed() ? platform::PathExists(m_folder + Name(counter))
                          : Taken(m_job, Candidate(m_base, counter, m_ext));
    }
    // Another run holds the number's names: taken, for this pick.
    void Hold(int counter) { m_held.insert(counter); }

private:
    const QString& Name(int counter) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, counter).ptr;
        m_name.truncate(m_stemSize);
        m_name += QLatin1StringView(digits, end - digits);
        m_name += u'.';
        m_name += m_ext;
        return m_name;
    }

    const CompressJob& m_job;
    const QString& m_base;
    const QString& m_ext;
    const QString m_first; // resolved
    QString m_folder;      // resolved, with its last slash
    QSet<QString> m_listing;
    QSet<int> m_held;
    quint64 m_losses = 0;
    QString m_name;
    qsizetype m_stemSize = -1; // -1: not followed
};

// The first number whose names are free in every part of a series (the one beside the folder
// first), looked for from the number the series' hint gives, while it holds.
int FirstFree(const QList<NumberedNames*>& parts, NumberHints& hints) {
    QString key;
    quint64 otherLosses = 0;
    bool followed = true;
    for (const NumberedNames* part : parts) {
        key += part->First() + QChar(0);
        otherLosses += part == parts.first() ? 0 : part->Losses();
        followed = followed && part->Followed();
    }
    NumberHint* hint = followed ? &hints[key] : nullptr;
    const quint64 firstLosses = parts.first()->Losses();
    const bool holds = hint && hint->firstLosses == firstLosses &&
                       (hint->takenInFirst || hint->otherLosses == otherLosses);
    int counter = holds ? hint->taken : 0;
    bool takenInFirst = holds ? hint->takenInFirst : true;
    const auto takenElsewhere = [&](int number) {
        for (NumberedNames* part : parts.mid(1))
            if (part->Listed(number))
                return true;
        for (NumberedNames* part : parts)
            if (part->Exists(number))
                return true;
        return false;
    };
    const auto taken = [&](int number) {
        if (parts.first()->Listed(number))
            return true;
        if (!takenElsewhere(number))
            return false;
        takenInFirst = false;
        return true;
    };
    while (taken(counter))
        ++counter;
    if (hint)
        *hint = {counter, firstLosses, otherLosses, takenInFirst};
    return counter;
}

// Makes the names this run's: false when another run holds one of them, or when one is there now
// that the markers stand (made in the moment between the look and the reservation).
bool Claim(platform::NameReservations& reservations, const QStringList& paths) {
    if (reservations.Reserve(paths) != platform::NameReservations::Outcome::Reserved)
        return false;
    for (const QString& path : paths) {
        if (platform::PathExists(path)) {
            reservations.Release(paths);
            return false;
        }
    }
    return true;
}

} // namespace

QString ResolveInFolder(const CompressJob& job, const QString& path) {
    return QDir::cleanPath(QDir(job.FolderPath).filePath(path));
}

void ExpandOutputBase(CompressJob& job, const CommandRow& row) {
    job.OutputBase = ExpandPlaceholders(row.to, job.FolderPath, job.FolderName,
                                        row.swept ? &row.parameters : nullptr);
}

void PickFreeName(CompressJob& job, const CommandRow& row, NamePicking& picking) {
    job.ArchivePath = job.OutputBase + u'.' + row.ext;
    if (!Taken(job, job.ArchivePath) &&
        Claim(picking.reservations, {ResolveInFolder(job, job.ArchivePath)}))
        return;
    job.Suffixed = true;
    NumberedNames archive(job, job.OutputBase, row.ext, picking.names);
    for (;;) {
        const int counter = FirstFree({&archive}, picking.hints);
        job.ArchivePath = Candidate(job.OutputBase, counter, row.ext);
        if (Claim(picking.reservations, {ResolveInFolder(job, job.ArchivePath)}))
            return;
        archive.Hold(counter);
    }
}

void PickNameForMove(CompressJob& job, const CommandRow& row, NamePicking& picking) {
    // Both ends of the move must be free: the archiver must not add to a file inside the folder,
    // and the move must not meet one beside it.
    job.ArchivePath = job.OutputBase + u'.' + row.ext;
    if (!Taken(job, job.ArchivePath) && !Taken(job, job.MovedPath) &&
        Claim(picking.reservations, {ResolveInFolder(job, job.ArchivePath), job.MovedPath}))
        return;
    job.Suffixed = true;
    NumberedNames archive(job, job.OutputBase, row.ext, picking.names);
    NumberedNames moved(job, job.FolderPath, row.ext, picking.names);
    for (;;) {
        const int counter = FirstFree({&moved, &archive}, picking.hints);
        job.ArchivePath = Candidate(job.OutputBase, counter, row.ext);
        job.MovedPath = Candidate(job.FolderPath, counter, row.ext);
        if (Claim(picking.reservations, {ResolveInFolder(job, job.ArchivePath), job.MovedPath}))
            return;
        archive.Hold(counter);
        moved.Hold(counter);
    }
}
