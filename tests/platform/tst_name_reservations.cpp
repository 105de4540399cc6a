// SPDX-License-Identifier: GPL-3.0-or-later
// Names reserved against runs at the same time: a marker beside each name, held while its process
// lives, taken over when it is gone, removed only by the run that holds it.
#include "platform/name_reservations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// A process number that was just used and is free now.
qint64 DeadPid() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

QByteArray BootId() {
    return ReadAll(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
}

} // namespace

class TestNameReservations : public QObject {
    Q_OBJECT
private slots:
    void init();
    void oneRunAtATime();
    void markersOfOthers_data();
    void markersOfOthers();
    void insideTheFolderTheMarkerStandsBeside();
    void releaseLeavesAnotherRunsMarker();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_archive;
};

void TestNameReservations::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_archive = m_dir->filePath(QStringLiteral("photos.zip"));
}

void TestNameReservations::oneRunAtATime() {
    using Outcome = platform::NameReservations::Outcome;
    platform::NameReservations first;
    platform::NameReservations second;
    const QString marker = first.MarkerPath(m_archive);
    QCOMPARE(marker, m_dir->filePath(QStringLiteral(".photos.zip.kalvento-lock")));
    QCOMPARE(first.Reserve({m_archive}), Outcome::Reserved);
    QVERIFY(QFile::exists(marker));
    QCOMPARE(first.Reserve({m_archive}), Outcome::Reserved); // its own, again
    QCOMPARE(second.Reserve({m_archive}), Outcome::HeldElsewhere);
    // All or none: a free name with a held one is not reserved either.
    const QString other = m_dir->filePath(QStringLiteral("photos.7z"));
    QCOMPARE(second.Reserve({other, m_archive}), Outcome::HeldElsewhere);
    QVERIFY(!QFile::exists(second.MarkerPath(other)));
    first.Release({m_archive});
    QVERIFY(QFile::exists(marker)); // reserved twice, released once
    first.ReleaseAll();
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(second.Reserve({m_archive}), Outcome::Reserved);
}

// A marker another process left: held while that process lives, taken over once it is gone.
void TestNameReservations::markersOfOthers_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("held");
    const QByteArray self = QByteArray::number(getpid());
    QByteArray stat = ReadAll(QStringLiteral("/proc/self/stat"));
    stat = stat.mid(stat.lastIndexOf(')') + 2);
    const QByteArray start = stat.split(' ').value(19);
    QTest::newRow("a live run") << "kalvento " + self + ' ' + start + ' ' + BootId() + " 1\n"
                                << true;
    QTest::newRow("a process that is gone")
        << "kalvento " + QByteArray::number(DeadPid()) + " 1 " + BootId() + " 1\n"
        << false;
    QTest::newRow("its number, since taken by another process")
        << "kalvento " + self + " 1 " + BootId() + " 1\n"
        << false;
    QTest::newRow("before the machine restarted")
        << "kalvento " + self + ' ' + start + " 00000000-0000-0000-0000-000000000000 1\n"
        << false;
    QTest::newRow("a file that is not a marker") << QByteArray("my notes\n") << true;
}

void TestNameReservations::markersOfOthers() {
    QFETCH(QByteArray, content);
    QFETCH(bool, held);
    platform::NameReservations run;
    const QString marker = run.MarkerPath(m_archive);
    QVERIFY(Put(marker, content));
    QCOMPARE(run.Reserve({m_archive}), held ? platform::NameReservations::Outcome::HeldElsewhere
                                            : platform::NameReservations::Outcome::Reserved);
    if (held)
        QCOMPARE(ReadAll(marker), content);
    run.ReleaseAll();
    QCOMPARE(QFile::exists(marker), held);
}

// An archiver packs what is in the folder: a name inside it is reserved beside it.
void TestNameReservations::insideTheFolderTheMarkerStandsBeside() {
    const QString folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    platform::NameReservations run;
    run.SetKeptFolder(folder);
    QCOMPARE(run.MarkerPath(folder + QStringLiteral("/photos.tar")),
             m_dir->filePath(QStringLiteral(".photos.tar.kalvento-lock")));
    QCOMPARE(run.MarkerPath(folder + QStringLiteral("/sub/x.tar")),
             m_dir->filePath(QStringLiteral(".x.tar.kalvento-lock")));
    QCOMPARE(run.Reserve({folder + QStringLiteral("/photos.tar"), m_dir->filePath("photos.tar")}),
             platform::NameReservations::Outcome::Reserved);
    QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
            QStringList{QStringLiteral("sub")});
    QVERIFY(platform::NameReservations::IsMarkerName(QStringLiteral(".photos.tar.kalvento-lock")));
    QVERIFY(!platform::NameReservations::IsMarkerName(QStringLiteral("photos.tar")));
}

// A run that took over a marker keeps it: the run it came from removes only its own.
void TestNameReservations::releaseLeavesAnotherRunsMarker() {
    platform::NameReservations first;
    QCOMPARE(first.Reserve({m_archive}), platform::NameReservations::Outcome::Reserved);
    const QString marker = first.MarkerPath(m_archive);
    QVERIFY(Put(marker, "my notes\n"));
    first.ReleaseAll();
    QCOMPARE(ReadAll(marker), QByteArray("my notes\n"));
}

QTEST_GUILESS_MAIN(TestNameReservations)
#include "tst_name_reservations.moc"
