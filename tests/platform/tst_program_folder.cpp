// SPDX-License-Identifier: GPL-3.0-or-later
// Where the table and the INI live: beside the executable when a table is there, else in the
// user's configuration folder, which gets the installed default table once and keeps the user's.
#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using platform::ProgramFolder;

namespace {

// This serves both as the installed default and as the bytes the user's copy must equal, so a copy
// that changed the CRLF line ends would fail the comparison.
const QByteArray kDefaultTable = "select,ext,option,Doc,to,move,exe,from\r\n"
                                 "True,tar,-cf,tar,Directory,False,tar,.\r\n";

// Missing parent folders are made first, and an existing file is cut to nothing before writing. A
// failed mkpath needs no check of its own, since the open then fails and the caller gets false.
bool WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that can't be opened reads the same as an empty one, so compare the result with content
// that isn't empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A failed
// stat gives -1, which has every bit set, so testing a single bit means something only once the
// file is known to exist.
int Mode(const QString& path) {
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// An install as cmake --install lays it out, under a prefix of the test's own.
struct Install {
    // Deletes the whole tree when the Install goes out of scope. Every test function makes its own
    // Install, so no files carry over from one data row to the next.
    QTemporaryDir root;
    QString prefix() const { return root.filePath(QStringLiteral("usr")); }
    // The compiler joins the macro to the slash before it, so the build has to define it as a
    // string literal, relative to the prefix.
    QString bin() const { return prefix() + QStringLiteral("/" KALVENTO_INSTALL_BINDIR); }
    QString defaultTable() const {
        return prefix() + QStringLiteral("/" KALVENTO_INSTALL_DATADIR "/KalventoCommandLines.csv");
    }
    QString doc(const QString& name) const {
        return prefix() + QStringLiteral("/" KALVENTO_INSTALL_DOCDIR "/") + name;
    }
    // Only a path: the constructor makes neither this folder nor its parents, so the tests can
    // tell when ProvideTable creates them.
    QString config() const { return root.filePath(QStringLiteral("home/.config/kalvento")); }

    // The bin folder starts out empty. Without a table there, Choose falls back to the
    // configuration folder, which is what most tests here rely on.
    Install() {
        QDir().mkpath(bin());
        WriteFile(defaultTable(), kDefaultTable);
        WriteFile(doc(QStringLiteral("readme.txt")), "readme\n");
    }
};

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slot ending in _data first, then calls the slot of the same name once for
    // each row it added.
    void userConfigFolder_data();
    void userConfigFolder();
    void tableBesideTheExecutableKeepsEverythingThere_data();
    void tableBesideTheExecutableKeepsEverythingThere();
    void installedProgramCopiesTheDefaultOnce();
    void copyFailures_data();
    void copyFailures();
    void documentPath_data();
    void documentPath();
};

void TestProgramFolder::userConfigFolder_data() {
    QTest::addColumn<QString>("xdgConfigHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << "/srv/cfg"
                         << "/srv/cfg/kalvento";
    // The slash already there must not be doubled into /srv/cfg//kalvento.
    QTest::newRow("set, trailing slash") << "/srv/cfg/"
                                         << "/srv/cfg/kalvento";
    QTest::newRow("unset") << ""
                           << "/home/u/.config/kalvento";
    // A relative value is invalid by the XDG rules: it would depend on the current folder.
    QTest::newRow("relative") << "cfg"
                              << "/home/u/.config/kalvento";
}

void TestProgramFolder::userConfigFolder() {
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, expected);
    QCOMPARE(platform::UserConfigFolder(xdgConfigHome, QStringLiteral("/home/u")), expected);
    // The cache and data folders follow the same rule, under .cache and .local/share by default.
    QCOMPARE(platform::UserCacheFolder(xdgConfigHome, QStringLiteral("/home/u")),
             QString(expected).replace(QStringLiteral("/.config/"), QStringLiteral("/.cache/")));
    // The expected path is derived from the configuration one: /home/u/.config/kalvento becomes
    // /home/u/.local/share/kalvento, while /srv/cfg/kalvento has no /.config/ in it and stays as
    // it is. The replacement works on a temporary copy because replace changes the string it is
    // called on.
    QCOMPARE(
        platform::UserDataFolder(xdgConfigHome, QStringLiteral("/home/u")),
        QString(expected).replace(QStringLiteral("/.config/"), QStringLiteral("/.local/share/")));
}

void TestProgramFolder::tableBesideTheExecutableKeepsEverythingThere_data() {
    QTest::addColumn<bool>("dangling");
    QTest::newRow("a table") << false;
    // Any entry counts, as for every existence check: the user's table is there, if broken.
    QTest::newRow("a link to nowhere") << true;
}

void TestProgramFolder::tableBesideTheExecutableKeepsEverythingThere() {
    QFETCH(bool, dangling);
    Install install;
    const QString beside = install.bin() + QStringLiteral("/KalventoCommandLines.csv");
    // The link's target is never created. QFileInfo::exists follows links and would report false
    // here, so Choose has to notice the link itself.
    if (dangling)
        QVERIFY(QFile::link(install.root.filePath(QStringLiteral("gone.csv")), beside));
    else
        QVERIFY(WriteFile(beside, "select\r\nTrue\r\n"));
    ProgramFolder folder = ProgramFolder::Choose(install.bin(), install.config());
    QVERIFY(folder.isBesideExecutable());
    QCOMPARE(folder.path(), install.bin());
    QCOMPARE(folder.TablePath(), beside);
    // With a table beside the executable there is nothing to copy, so this succeeds even for the
    // broken link, and the user's configuration folder must not appear as a side effect.
    QVERIFY(folder.ProvideTable());
    QVERIFY(!QFileInfo::exists(install.config()));
}

void TestProgramFolder::installedProgramCopiesTheDefaultOnce() {
    Install install;
    // As a package installs it: read-only for the user.
    QVERIFY(QFile::setPermissions(install.defaultTable(),
                                  QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ProgramFolder folder = ProgramFolder::Choose(install.bin(), install.config());
    QVERIFY(!folder.isBesideExecutable());
    QCOMPARE(folder.path(), install.config());
    QCOMPARE(folder.TablePath(), install.config() + QStringLiteral("/KalventoCommandLines.csv"));
    // Choosing only settles the paths; nothing is created on disk until ProvideTable is called.
    QVERIFY(!QFileInfo::exists(install.config()));

    QVERIFY2(folder.ProvideTable(), qPrintable(folder.errorString()));
    QCOMPARE(ReadAll(folder.TablePath()), kDefaultTable);
    // The copy is the user's to write (the toggles save it); the folders made are theirs alone.
    QVERIFY(Mode(folder.TablePath()) & S_IWUSR);
    // An ordinary umask such as 022 would leave new folders at 0755, so 0700 has to be asked for,
    // and for the parent .config as well when it is missing.
    QCOMPARE(Mode(install.config()), 0700);
    QCOMPARE(Mode(install.root.filePath(QStringLiteral("home/.config"))), 0700);
    // Hidden entries are listed too, so a temporary file left behind by the copying would show up.
    QCOMPARE(
        QDir(install.config()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("KalventoCommandLines.csv")});

    // The user's own table survives later starts, and a newer default.
    const QByteArray edited = "select,ext\r\nFalse,tar\r\n";
    // Rewriting the table in place also shows that the copy did not inherit the default's
    // read-only mode.
    QVERIFY(WriteFile(folder.TablePath(), edited));
    // The default was made read-only above and needs its write bit back before a longer version
    // can replace it.
    QVERIFY(QFile::setPermissions(install.defaultTable(), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(WriteFile(install.defaultTable(), kDefaultTable + "True,zip,,,,,,\r\n"));
    // A second object stands for the next start of the program: it chooses afresh and must find
    // the edited table already in place.
    ProgramFolder again = ProgramFolder::Choose(install.bin(), install.config());
    QVERIFY(again.ProvideTable());
    QCOMPARE(ReadAll(again.TablePath()), edited);
    QCOMPARE(
        QDir(install.config()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("KalventoCommandLines.csv")});
}

void TestProgramFolder::copyFailures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("named"); // what the reason names
    QTest::newRow("no installed default") << "no default"
                                          << "KalventoCommandLines.csv";
    // The parent .config is an ordinary file in this case, so the kalvento folder can't be made
    // inside it.
    QTest::newRow("a file where the folder goes") << "file in the way"
                                                  << "home/.config";
    QTest::newRow("a folder that cannot be written") << "read-only"
                                                     << "home/.config/kalvento";
}

void TestProgramFolder::copyFailures() {
    QFETCH(QString, kind);
    QFETCH(QString, named);
    Install install;
    if (kind == QLatin1String("no default")) {
        QVERIFY(QFile::remove(install.defaultTable()));
    } else if (kind == QLatin1String("file in the way")) {
        QVERIFY(WriteFile(install.root.filePath(QStringLiteral("home/.config")), "x"));
    } else {
        // Permission bits don't hold root back, so the copy would succeed and the case would prove
        // nothing.
        if (geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        QVERIFY(QDir().mkpath(install.config()));
        // Read and execute without write: the folder can be entered and listed, but no file can be
        // created in it.
        QVERIFY(QFile::setPermissions(install.config(), QFile::ReadOwner | QFile::ExeOwner));
    }
    // Choose runs after the obstacle is set up and has no failure to report itself; the trouble
    // surfaces in ProvideTable's false and in errorString.
    ProgramFolder folder = ProgramFolder::Choose(install.bin(), install.config());
    QVERIFY(!folder.ProvideTable());
    // Only part of the text is compared, because the temporary root in front of the path differs
    // from run to run.
    QVERIFY2(folder.errorString().contains(named), qPrintable(folder.errorString()));
    // A failed copy must not leave a partial table, which the next start would take for the user's
    // own.
    QVERIFY(!QFileInfo::exists(folder.TablePath()));
    // Removing entries from a folder needs write permission on it, so the bit is restored before
    // the temporary tree is deleted.
    if (kind == QLatin1String("read-only"))
        QVERIFY(QFile::setPermissions(install.config(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestProgramFolder::documentPath_data() {
    QTest::addColumn<QString>("where"); // where readme.txt lies
    // A keyword rather than a path, since the temporary root exists only once the test body has
    // made its Install.
    QTest::addColumn<QString>("expected");
    QTest::newRow("in the configuration folder") << "config"
                                                 << "config";
    QTest::newRow("installed only") << "installed"
                                    << "installed";
    // With no document in either place, the answer is still the path in the configuration folder,
    // though nothing lies there.
    QTest::newRow("nowhere") << "nowhere"
                             << "config";
}

void TestProgramFolder::documentPath() {
    QFETCH(QString, where);
    QFETCH(QString, expected);
    Install install;
    const QString name = QStringLiteral("readme.txt");
    // Install always puts a readme in the documentation folder, so this row has both files and
    // shows that the user's one wins.
    if (where == QLatin1String("config"))
        QVERIFY(WriteFile(install.config() + u'/' + name, "mine\n"));
    if (where == QLatin1String("nowhere"))
        QVERIFY(QFile::remove(install.doc(name)));
    ProgramFolder folder = ProgramFolder::Choose(install.bin(), install.config());
    QCOMPARE(folder.DocumentPath(name), expected == QLatin1String("installed")
                                            ? install.doc(name)
                                            : install.config() + u'/' + name);
    // The table is always the user's copy, never the installed default.
    QVERIFY(folder.ProvideTable());
    QCOMPARE(folder.DocumentPath(ProgramFolder::TableName()), folder.TablePath());
}

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
