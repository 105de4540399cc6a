// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/entry_comparison.h"

#include "verify/name_bytes.h"
#include "verify/name_form.h"

#include "platform/shown_name.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <limits>
#include <queue>

namespace {

using Kind = Verification::Kind;
using Type = FolderSnapshot::Type;
using Held = HeldEntries::Entry;
constexpr std::size_t kNone = std::size_t(-1);

QByteArrayView Parent(QByteArrayView path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArrayView() : path.first(slash);
}

QByteArrayView Leaf(QByteArrayView path) {
    return path.sliced(path.lastIndexOf('/') + 1);
}

int Depth(QByteArrayView path) {
    return int(std::count(path.begin(), path.end(), '/'));
}

// A name as it compares when letter case and Unicode normalisation are set aside.
QString Folded(QByteArrayView name) {
    return QString::fromUtf8(ComparableName(name)).toCaseFolded();
}

// The folder's entries by the names they compare under: their own, or each in the one form of
// name_form (then sorted anew; a name that the form leaves as it is is not kept twice).
class FolderView {
public:
    FolderView(const FolderSnapshot& folder, bool normalised) : m_folder(folder) {
        if (!normalised)
            return;
        const std::vector<FolderSnapshot::Entry>& entries = folder.entries();
        m_mapped.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const QByteArrayView own = folder.name(entries[i]);
            const QByteArray name = ComparableName(own);
            const char* bytes = own.data();
            if (name != own)
                bytes = m_bytes.At(m_bytes.Add(name), name.size()).data();
            m_mapped.push_back({bytes, quint32(name.size()), quint32(i)});
        }
        std::sort(m_mapped.begin(), m_mapped.end(),
                  [](const Mapped& a, const Mapped& b) { return a.name() < b.name(); });
        m_normalised = true;
    }

    std::size_t size() const { return m_folder.entries().size(); }
    QByteArrayView name(std::size_t i) const {
        return m_normalised ? m_mapped[i].name() : m_folder.name(entry(i));
    }
    const FolderSnapshot::Entry& entry(std::size_t i) const {
        return m_folder.entries()[m_normalised ? m_mapped[i].entry : i];
    }
    QByteArrayView ownName(std::size_t i) const { return m_folder.name(entry(i)); }
    bool Has(QByteArrayView wanted) const {
        if (!m_normalised)
            return m_folder.find(wanted) != nullptr;
        const auto found = std::lower_bound(
            m_mapped.begin(), m_mapped.end(), wanted,
            [](const Mapped& mapped, QByteArrayView key) { return mapped.name() < key; });
        return found != m_mapped.end() && found->name() == wanted;
    }
    QByteArray target(std::size_t i) const {
        const QByteArrayView target = m_folder.linkTarget(entry(i));
        return m_normalised ? ComparableName(target) : target.toByteArray();
    }

private:
    struct Mapped {
        const char* bytes;
        quint32 size;
        quint32 entry;
        QByteArrayView name() const { return QByteArrayView(bytes, size); }
    };

    const FolderSnapshot& m_folder;
    bool m_normalised = false;
    NameBytes m_bytes;
    std::vector<Mapped> m_mapped;
};

// Every difference counted; of them only the first few in the order of their names kept.
class Differences {
public:
    explicit Differences(int kept) : m_kept(std::size_t(std::max(kept, 0))) {}

    void Add(Kind kind, QByteArrayView path, QByteArrayView archiveName = QByteArrayView()) {
        ++m_count;
        if (m_kept == 0)
            return;
        if (m_first.size() == m_kept && !Before(kind, path, m_first.top()))
            return;
        m_first.push({kind, path.toByteArray(), archiveName.toByteArray()});
        if (m_first.size() > m_kept)
            m_first.pop();
    }

    void WriteTo(Verification& verification) {
        std::vector<Found> kept;
        for (; !m_first.empty(); m_first.pop())
            kept.push_back(m_first.top());
        std::reverse(kept.begin(), kept.end());
        verification.differences.clear();
        for (const Found& found : kept)
            verification.differences.append(
                {found.kind, platform::ShownName(found.path),
                 found.archiveName.isEmpty() ? QString() : platform::ShownName(found.archiveName)});
        verification.differenceCount =
            int(std::min<qint64>(m_count, std::numeric_limits<int>::max()));
    }

private:
    struct Found {
        Kind kind;
        QByteArray path;
        QByteArray archiveName;
    };
    static bool Before(Kind kind, QByteArrayView path, const Found& other) {
        const int order = path.compare(other.path);
        return order != 0 ? order < 0 : kind < other.kind;
    }
    struct Later {
        bool operator()(const Found& a, const Found& b) const { return Before(a.kind, a.path, b); }
    };

    std::size_t m_kept;
    qint64 m_count = 0;
    std::priority_queue<Found, std::vector<Found>, Later> m_first; // the last kept on top
};

class Comparing {
public:
    Comparing(const FolderSnapshot& folder, HeldEntries& held, bool normalised, int kept)
        : m_view(folder, normalised), m_held(held), m_differences(kept) {}

    void Run(QByteArrayView folderName, QByteArrayView self, Verification& verification);

private:
    void StripFolderPrefix(QByteArrayView folderName);
    void ShareHardLinkData();
    void CompareEntry(std::size_t folderAt, std::size_t heldAt);
    bool Implied(QByteArrayView path) const;
    bool UnderFollowedLink(QByteArrayView name) const;
    void PairRenamed(std::vector<std::size_t>& missing);
    QByteArrayView HeldName(std::size_t at) const { return m_held.name(m_held.entries()[at]); }

    FolderView m_view;
    HeldEntries& m_held;
    Differences m_differences;
    std::vector<bool> m_matched;        // held entries the folder has
    std::vector<QByteArray> m_followed; // "name/" of links the archive holds as folders
};

// A tar of the folder from its parent puts every name under the folder's own; a folder that holds
// one folder of its own name looks the same, so then the reading that matches more names wins.
void Comparing::StripFolderPrefix(QByteArrayView name) {
    const QByteArray prefix = name.toByteArray() + '/';
    bool any = false;
    for (const Held& held : m_held.entries()) {
        const QByteArrayView heldName = m_held.name(held);
        if (heldName.isEmpty())
            continue;
        if (heldName != name && !heldName.startsWith(prefix))
            return;
        any = true;
    }
    if (!any)
        return;
    if (m_view.Has(name)) {
        qsizetype asIs = 0, stripped = 0;
        for (const Held& held : m_held.entries()) {
            const QByteArrayView heldName = m_held.name(held);
            asIs += m_view.Has(heldName);
            stripped +=
                heldName.size() > prefix.size() && m_view.Has(heldName.sliced(prefix.size()));
        }
        if (asIs > stripped)
            return;
    }
    m_held.Cut([&](QByteArrayView path) -> qsizetype {
        return path == name ? path.size() : path.startsWith(prefix) ? prefix.size() : 0;
    });
}

// A hard link has the data of the entry it names; one that carries the data itself (cpio) gives
// it to that entry, which the archive left empty, and so to the other names of the file.
void Comparing::ShareHardLinkData() {
    auto& entries = m_held.entries();
    const auto target = [&](const Held& held) -> Held* {
        const Held* found = m_held.Find(m_held.link(held));
        return found && found->type == Type::File ? const_cast<Held*>(found) : nullptr;
    };
    for (const Held& held : entries) {
        if (!held.hardLink || !held.hashed)
            continue;
        if (Held* data = target(held); data && !data->hardLink) {
            data->size = held.size;
            data->hash = held.hash;
            data->hashed = true;
            data->unreadable = held.unreadable;
        }
    }
    for (Held& held : entries) {
        if (!held.hardLink || held.hashed)
            continue;
        if (const Held* data = target(held)) {
            held.size = data->size;
            held.hash = data->hash;
            held.hashed = data->hashed;
            held.unreadable = data->unreadable;
        } else {
            held.unreadable = true;
        }
    }
}

// Whether the archive holds something below that path, which makes it a folder of the archive.
bool Comparing::Implied(QByteArrayView path) const {
    const QByteArray below = path.toByteArray() + '/';
    const std::size_t at = m_held.LowerBound(below);
    return at < m_held.entries().size() && HeldName(at).startsWith(below);
}

// What the archive holds below a followed link is the link's target, already told.
bool Comparing::UnderFollowedLink(QByteArrayView name) const {
    return std::any_of(m_followed.begin(), m_followed.end(),
                       [&](const QByteArray& link) { return name.startsWith(link); });
}

// One entry of the folder against what the archive holds under its name.
void Comparing::CompareEntry(std::size_t folderAt, std::size_t heldAt) {
    const FolderSnapshot::Entry& entry = m_view.entry(folderAt);
    const Held& held = m_held.entries()[heldAt];
    const QByteArrayView path = m_view.ownName(folderAt);
    if (entry.type == Type::Symlink && (held.type == Type::File || held.type == Type::Folder)) {
        m_differences.Add(Kind::LinkFollowed, path);
        if (held.type == Type::Folder)
            m_followed.push_back(HeldName(heldAt).toByteArray() + '/');
    } else if (entry.type != held.type) {
        m_differences.Add(Kind::TypeChanged, path);
    } else if (entry.type == Type::Symlink) {
        const QByteArray target = m_view.target(folderAt);
        const QByteArrayView link = m_held.link(held);
        if (target != link && !(held.looseLink && SameComparable(target, link)))
            m_differences.Add(Kind::Changed, path);
    } else if (entry.type == Type::File) {
        if (held.unreadable || (entry.hashed && held.hashed &&
                                (entry.size != held.size || !(entry.hash == held.hash))))
            m_differences.Add(Kind::Changed, path);
    }
}

// Both sides in the order of their names: what is on both is compared, what the folder has alone
// is missing unless what the archive holds below it stands for it, and what the archive has alone
// is extra unless it is paired with a missing entry or lies below a followed link.
void Comparing::Run(QByteArrayView folderName, QByteArrayView self, Verification& verification) {
    StripFolderPrefix(folderName);
    m_held.SortByName();
    m_matched.assign(m_held.entries().size(), false);
    ShareHardLinkData();
    const auto& held = m_held.entries();
    std::vector<std::size_t> missing;
    std::size_t at = 0;
    for (std::size_t i = 0; i < m_view.size(); ++i) {
        const QByteArrayView name = m_view.name(i);
        if (name == self)
            continue;
        while (at < held.size() && HeldName(at) < name)
            ++at;
        if (at < held.size() && HeldName(at) == name) {
            m_matched[at] = true;
            CompareEntry(i, at++);
            continue;
        }
        const Type type = m_view.entry(i).type;
        if (type == Type::Symlink && Implied(name)) {
            m_differences.Add(Kind::LinkFollowed, m_view.ownName(i)); // its folder implied
            m_followed.push_back(name.toByteArray() + '/');
        } else if (!(type == Type::Folder && Implied(name))) {
            missing.push_back(i);
        }
    }
    PairRenamed(missing);
    for (const std::size_t i : missing)
        m_differences.Add(Kind::Missing, m_view.ownName(i));
    for (std::size_t i = 0; i < held.size(); ++i)
        if (!m_matched[i] && !HeldName(i).isEmpty() && !UnderFollowedLink(HeldName(i)))
            m_differences.Add(Kind::Extra, HeldName(i));
    m_differences.WriteTo(verification);
}

// Entries the archive holds under another name, looked for folder by folder from the top, in the
// folder's place in the archive (a renamed folder's entries sit under its new name): the same type,
// and the same name but for letter case and normalisation, or, for a file, the same bytes, or, for
// a folder or a link whose name is not plain ASCII, the only one of its kind left there on both
// sides. Paired entries are compared as usual; one whose folder was renamed but whose own name is
// the same has no name_changed of its own.
void Comparing::PairRenamed(std::vector<std::size_t>& missing) {
    // What the archive has alone, by its folder there: by folded name, and files by their bytes.
    struct Place {
        std::vector<std::size_t> held;
        QHash<QString, std::vector<std::size_t>> byFolded;
        int left[4] = {}; // not yet paired, by type
    };
    QHash<QByteArray, Place> places;
    const auto& held = m_held.entries();
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (m_matched[i] || HeldName(i).isEmpty() || UnderFollowedLink(HeldName(i)))
            continue;
        Place& place = places[Parent(HeldName(i)).toByteArray()];
        place.held.push_back(i);
        place.byFolded[Folded(Leaf(HeldName(i)))].push_back(i);
        ++place.left[int(held[i].type)];
    }
    if (missing.empty() || places.isEmpty())
        return;
    std::stable_sort(missing.begin(), missing.end(), [this](std::size_t a, std::size_t b) {
        const int depthA = Depth(m_view.name(a)), depthB = Depth(m_view.name(b));
        return depthA != depthB ? depthA < depthB : m_view.name(a) < m_view.name(b);
    });
    // The folder's missing entries by their folder, of each type: how many are still unpaired.
    QHash<QByteArray, std::array<int, 4>> missingLeft;
    for (const std::size_t i : missing)
        ++missingLeft[Parent(m_view.name(i)).toByteArray()][int(m_view.entry(i).type)];

    QHash<QByteArray, QByteArray> renamed; // folder's name -> the archive's
    std::vector<bool> paired(m_view.size(), false);
    for (const std::size_t i : missing) {
        const QByteArrayView path = m_view.name(i);
        const QByteArray parent = Parent(path).toByteArray();
        const auto place = places.find(renamed.value(parent, parent));
        if (place == places.end())
            continue;
        const FolderSnapshot::Entry& entry = m_view.entry(i);
        const auto usable = [&](std::size_t at) {
            return !m_matched[at] && held[at].type == entry.type;
        };
        std::size_t chosen = kNone;
        const auto folded = place->byFolded.constFind(Folded(Leaf(path)));
        if (folded != place->byFolded.cend())
            for (const std::size_t at : *folded)
                if (usable(at) && (chosen == kNone || Leaf(HeldName(at)) == Leaf(path)))
                    chosen = at;
        if (chosen == kNone && entry.type == Type::File && entry.hashed && entry.size > 0) {
            int same = 0;
            for (const std::size_t at : place->held)
                if (usable(at) && held[at].hashed && held[at].size == entry.size &&
                    held[at].hash == entry.hash && same++ == 0)
                    chosen = at;
            if (same != 1)
                chosen = kNone;
        }
        if (chosen == kNone && entry.type != Type::File && place->left[int(entry.type)] == 1 &&
            missingLeft[parent][int(entry.type)] == 1) {
            for (const std::size_t at : place->held)
                if (usable(at))
                    chosen = at;
            if (chosen != kNone && IsAscii(Leaf(path)) && IsAscii(Leaf(HeldName(chosen))))
                chosen = kNone;
        }
        if (chosen == kNone)
            continue;
        paired[i] = true;
        m_matched[chosen] = true;
        --place->left[int(entry.type)];
        --missingLeft[parent][int(entry.type)];
        renamed.insert(path.toByteArray(), HeldName(chosen).toByteArray());
        if (Leaf(HeldName(chosen)) != Leaf(path))
            m_differences.Add(Kind::NameChanged, m_view.ownName(i), HeldName(chosen));
        CompareEntry(i, chosen);
    }
    missing.erase(
        std::remove_if(missing.begin(), missing.end(), [&](std::size_t i) { return paired[i]; }),
        missing.end());
}

} // namespace

void CompareWithFolder(const FolderSnapshot& folder, HeldEntries& held, bool normalised,
                       QByteArrayView self, int kept, Verification& verification) {
    const QByteArray folderName =
        normalised ? ComparableName(folder.folderName()) : folder.folderName();
    Comparing comparing(folder, held, normalised, kept);
    comparing.Run(folderName, self, verification);
}
