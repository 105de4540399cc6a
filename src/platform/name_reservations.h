// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace platform {

// The archive names one run has reserved, so that runs at the same time (two kalvento-cli, the
// window and a command line) never pick the same name, and none removes what another made.
//
// A reservation is a marker file beside the name, ".<name>.kalvento-lock", saying which process
// holds it: written, read and taken over only while the folder is locked (flock on the folder
// itself, for a moment), so two runs never both hold one. A marker whose process is gone (killed,
// the machine restarted) is taken over. A name inside the dropped folder has its marker beside
// the folder instead, so that no archiver packs it. Every marker goes when the run's reservations
// are released, and only while it is still this run's.
class NameReservations {
public:
    NameReservations();
    ~NameReservations();
    NameReservations(const NameReservations&) = delete;
    NameReservations& operator=(const NameReservations&) = delete;

    // The folder being archived: no marker is made inside it.
    void SetKeptFolder(const QString& folderPath) { m_keptFolder = folderPath; }

    enum class Outcome {
        Reserved,      // every path is this run's now (also where a marker could not be written:
                       // a folder no marker fits in holds no run's archive of it either)
        HeldElsewhere, // another run that is alive holds one of them: none is reserved
    };
    // Every path (absolute), all or none.
    Outcome Reserve(const QStringList& paths);
    // The paths' markers go (a name found taken after all).
    void Release(const QStringList& paths);
    void ReleaseAll();

    // The marker's path for an archive's path.
    QString MarkerPath(const QString& path) const;
    // Whether a name in a folder is a marker, which no run reports as something it found there.
    static bool IsMarkerName(const QString& name);

private:
    // The marker this run's, unless a live other run holds it; the folder locked meanwhile.
    bool TakeMarker(const QString& marker);
    void ReleaseMarker(const QString& marker);

    QString m_keptFolder;
    QByteArray m_token;         // this run: process, its start, the boot, and a random number
    QHash<QString, int> m_held; // marker path -> how many reservations use it
};

} // namespace platform
