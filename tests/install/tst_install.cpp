// SPDX-License-Identifier: GPL-3.0-or-later
// Kalvento as `cmake --install` lays it out: installed by the test into a DESTDIR of its own and
// made read-only, the user's files in a configuration folder (XDG_CONFIG_HOME) of the test's own.
// The installed files' places, the desktop entry and the AppStream metadata as their validators
// see them, and the installed window and kalvento-cli keeping their files in the user's folder.
#include "app/app_icon.h"
#include "app/chart_module.h"
#include "chart/chart_entry.h"
#include "form1_fixture.h"
#include "platform/install_layout.h"
#include "settings/window_placement.h"

#include <QDateTime>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLibrary>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSvgRenderer>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral("/usr");
const QString kAppId = QStringLiteral(KALVENTO_APP_ID);

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

struct Finished {
    int exitCode = -1;
    QByteArray out;
};

Finished Run(const QString& program, const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Finished finished;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return finished;
    }
    finished.out = process.readAll();
    if (process.exitStatus() == QProcess::NormalExit)
        finished.exitCode = process.exitCode();
    return finished;
}

// Every entry under the folder with its size, time and mode: what "nothing was written" means.
QStringList Snapshot(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        entries << QStringLiteral("%1 %2 %3 %4")
                       .arg(info.filePath())
                       .arg(info.isDir() ? 0 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch())
                       .arg(int(info.permissions()));
    }
    entries.sort();
    return entries;
}

// chmod -R a-w, or back to u+w.
void SetWritable(const QString& root, bool writable) {
    QStringList paths{root};
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isSymLink())
            continue;
        QFile::Permissions mode = info.permissions();
        mode &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
        if (writable)
            mode |= QFile::WriteOwner | QFile::WriteUser;
        QFile::setPermissions(path, mode);
    }
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void layout_data();
    void layout();
    void chartModuleIsWhereTheWindowLooks();
    void desktopEntryValidates();
    void metainfoValidates();
    void answersWithoutADisplay();
    void manPagesAndCompletion();
    void entryMetainfoIconAndWindowAgree();
    void windowKeepsItsFilesInTheConfigFolder();
    void installedWindowClosesAsTheUserWould();
    void cliKeepsToTheSameRule();

private:
    QString installed(const QString& path) const { return m_prefix + u'/' + path; }
    QString bin() const { return installed(QStringLiteral(KALVENTO_INSTALL_BINDIR)); }
    QString defaultTable() const {
        return installed(QStringLiteral(KALVENTO_INSTALL_DATADIR "/KalventoCommandLines.csv"));
    }
    QString desktopEntry() const {
        return installed(QStringLiteral(KALVENTO_INSTALL_SHAREDIR "/applications/") + kAppId +
                         QStringLiteral(".desktop"));
    }
    QString metainfo() const {
        return installed(QStringLiteral(KALVENTO_INSTALL_SHAREDIR "/metainfo/") + kAppId +
                         QStringLiteral(".metainfo.xml"));
    }
    QString icon() const {
        return installed(QStringLiteral(KALVENTO_INSTALL_SHAREDIR "/icons/hicolor/scalable/apps/") +
                         kAppId + QStringLiteral(".svg"));
    }
    // A configuration home of its own for each user of it, as a new user's.
    QString freshConfigHome();

    QTemporaryDir m_root;
    QString m_prefix;
    QStringList m_installedTree;
    int m_configHomes = 0;
};

void TestInstall::initTestCase() {
    QVERIFY(m_root.isValid());
    const QString destdir = m_root.filePath(QStringLiteral("destdir"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), destdir);
    const Finished install = Run(QStringLiteral(KALVENTO_CMAKE_COMMAND),
                                 {QStringLiteral("--install"), QStringLiteral(KALVENTO_BUILD_DIR),
                                  QStringLiteral("--prefix"), kPrefix},
                                 environment);
    QVERIFY2(install.exitCode == 0, install.out.constData());
    m_prefix = destdir + kPrefix;
    // As a package installs it: nobody may write there, the user included.
    SetWritable(destdir, false);
    m_installedTree = Snapshot(destdir);
}

void TestInstall::cleanupTestCase() {
    // Whatever ran, nothing was written into the install.
    const QString destdir = m_root.filePath(QStringLiteral("destdir"));
    QCOMPARE(Snapshot(destdir), m_installedTree);
    SetWritable(destdir, true);
}

QString TestInstall::freshConfigHome() {
    const QString home = m_root.filePath(QStringLiteral("home%1").arg(++m_configHomes));
    QDir().mkpath(home);
    return home + QStringLiteral("/.config");
}

void TestInstall::layout_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("the window") << KALVENTO_INSTALL_BINDIR "/kalvento" << true;
    QTest::newRow("the command line") << KALVENTO_INSTALL_BINDIR "/kalvento-cli" << true;
    QTest::newRow("the launcher") << KALVENTO_INSTALL_LIBEXECDIR "/kalvento-launcher" << true;
    QTest::newRow("the chart module")
        << KALVENTO_INSTALL_MODULEDIR "/libkalvento_chart.so" << false;
    QTest::newRow("the default table")
        << KALVENTO_INSTALL_DATADIR "/KalventoCommandLines.csv" << false;
    QTest::newRow("the user guide") << KALVENTO_INSTALL_DOCDIR "/readme.txt" << false;
    QTest::newRow("the desktop entry")
        << KALVENTO_INSTALL_SHAREDIR "/applications/" KALVENTO_APP_ID ".desktop" << false;
    QTest::newRow("the AppStream metadata")
        << KALVENTO_INSTALL_SHAREDIR "/metainfo/" KALVENTO_APP_ID ".metainfo.xml" << false;
    QTest::newRow("the icon") << KALVENTO_INSTALL_SHAREDIR
        "/icons/hicolor/scalable/apps/" KALVENTO_APP_ID ".svg"
                              << false;
    QTest::newRow("the window's man page") << KALVENTO_INSTALL_MANDIR "/man1/kalvento.1" << false;
    QTest::newRow("the command line's man page")
        << KALVENTO_INSTALL_MANDIR "/man1/kalvento-cli.1" << false;
    QTest::newRow("the command line's completion")
        << KALVENTO_INSTALL_SHAREDIR "/bash-completion/completions/kalvento-cli" << false;
}

void TestInstall::layout() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo info(installed(path));
    QVERIFY2(info.isFile(), qPrintable(info.filePath()));
    QCOMPARE(info.isExecutable(), executable);
    // Nothing of the build is beside the installed programs: they must find their parts.
    QVERIFY(!QFileInfo::exists(bin() + QStringLiteral("/KalventoCommandLines.csv")));
    QVERIFY(!QFileInfo::exists(bin() + QStringLiteral("/kalvento-launcher")));
    QVERIFY(!QFileInfo::exists(bin() + u'/' + ChartModule::FileName()));
}

// The installed window looks for its chart module where the install put it, and finds there the
// module of its own version, with its entry.
void TestInstall::chartModuleIsWhereTheWindowLooks() {
    const QString path = platform::InstalledModuleFolder(bin()) + u'/' + ChartModule::FileName();
    QCOMPARE(QFileInfo(path).canonicalFilePath(),
             QFileInfo(installed(QStringLiteral(KALVENTO_INSTALL_MODULEDIR "/") +
                                 ChartModule::FileName()))
                 .canonicalFilePath());
    QLibrary module(path);
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    const auto version = reinterpret_cast<ChartVersionEntry>(module.resolve(kChartVersionEntry));
    QVERIFY(version);
    QCOMPARE(QByteArray(version()), QByteArray(KALVENTO_VERSION));
    QVERIFY(module.resolve(kOpenChartEntry));
}

void TestInstall::desktopEntryValidates() {
    const Finished check = Run(QStringLiteral("desktop-file-validate"), {desktopEntry()});
    QVERIFY2(check.exitCode == 0 && check.out.isEmpty(), check.out.constData());
}

void TestInstall::metainfoValidates() {
    // --strict: warnings fail too; --pedantic: its notes are shown, and the one on the id's
    // capitals (the desktop id is the reverse domain name as it is) is the only one allowed;
    // --no-net: the check must not depend on the network.
    const Finished check =
        Run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--strict"),
             QStringLiteral("--pedantic"), metainfo()});
    QVERIFY2(check.exitCode == 0, check.out.constData());
    for (const QByteArray& line : check.out.split('\n'))
        if (line.startsWith("P:") || line.startsWith("I:") || line.startsWith("W:"))
            QVERIFY2(line.contains("cid-contains-uppercase-letter"), line.constData());
}

// --help and --version print and end, where there is no display to open a window on.
void TestInstall::answersWithoutADisplay() {
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        bare.remove(QString::fromLatin1(name));
    const Finished version = Run(bin() + QStringLiteral("/kalvento"), {"--version"}, bare);
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("kalvento " KALVENTO_VERSION "\n"));
    const Finished help = Run(bin() + QStringLiteral("/kalvento"), {"--help"}, bare);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith("Usage: kalvento [FOLDER]"), help.out.constData());
}

// The man pages are the programs' help as man reads it; the completion offers kalvento-cli's
// options as its help lists them.
void TestInstall::manPagesAndCompletion() {
    for (const char* program : {"kalvento", "kalvento-cli"}) {
        const QByteArray page = ReadAll(installed(QStringLiteral(KALVENTO_INSTALL_MANDIR "/man1/") +
                                                  QLatin1String(program) + QStringLiteral(".1")));
        QVERIFY2(page.contains(".TH " + QByteArray(program).toUpper()), program);
        QVERIFY2(page.contains("\\-\\-version"), program);
    }
    const QString completion = installed(
        QStringLiteral(KALVENTO_INSTALL_SHAREDIR "/bash-completion/completions/kalvento-cli"));
    const Finished offered =
        Run(QStringLiteral("bash"),
            {QStringLiteral("-c"),
             QStringLiteral("source '%1' && COMP_WORDS=('%2/kalvento-cli' --for) COMP_CWORD=1 && "
                            "_kalvento_cli && printf '%s\\n' \"${COMPREPLY[@]}\"")
                 .arg(completion, bin())});
    QCOMPARE(offered.exitCode, 0);
    QCOMPARE(offered.out, QByteArray("--format\n"));
}

// The window system finds the entry by the name the program gives; the entry names the icon and
// the program; the metadata names the entry and the program's version.
void TestInstall::entryMetainfoIconAndWindowAgree() {
    QSettings entry(desktopEntry(), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("kalvento %F"));
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), kAppId);
    // Docks group the window with its launcher by the window's class, the program's name on X11.
    QCOMPARE(entry.value(QStringLiteral("StartupWMClass")).toString(), QStringLiteral("kalvento"));
    QVERIFY(QFileInfo(bin() + QStringLiteral("/kalvento")).isExecutable());
    SetApplicationIdentity();
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QFileInfo(desktopEntry()).fileName());

    const QString meta = QString::fromUtf8(ReadAll(metainfo()));
    QVERIFY(meta.contains(QStringLiteral("<id>") + kAppId + QStringLiteral("</id>")));
    QVERIFY(meta.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                          QStringLiteral(".desktop</launchable>")));
    // The newest release is the first one listed: it must be this version.
    const QRegularExpressionMatch release =
        QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\"")).match(meta);
    QVERIFY(release.hasMatch());
    QCOMPARE(release.captured(1), QStringLiteral(KALVENTO_VERSION));

    // The theme's icon is the window's: a square picture, the same as the window draws.
    QSvgRenderer svg(icon());
    QVERIFY(svg.isValid());
    QCOMPARE(svg.defaultSize(), QSize(32, 32));
    QImage drawn(32, 32, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    const QImage shown = KalventoIcon().pixmap(32, 32).toImage().convertToFormat(drawn.format());
    QCOMPARE(shown, drawn);
    QVERIFY(KalventoIcon().availableSizes().contains(QSize(256, 256)));
}

void TestInstall::windowKeepsItsFilesInTheConfigFolder() {
    const QString configHome = freshConfigHome();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    const auto unset = qScopeGuard([] { qunsetenv("XDG_CONFIG_HOME"); });
    const QString config = configHome + QStringLiteral("/kalvento");
    const QString table = config + QStringLiteral("/KalventoCommandLines.csv");
    const QByteArray installedTable = ReadAll(defaultTable());
    QVERIFY(!installedTable.isEmpty());

    ScriptedPrompts prompts;
    QList<QUrl> opened;
    Form1Options options;
    options.executableFolder = bin();
    options.prompts = &prompts;
    options.opener = [&](const QUrl& url) { opened << url; };
    auto form = std::make_unique<Form1>(options);
    form->show();
    QCOMPARE(prompts.messageTexts(), QStringList());
    QCOMPARE(form->ProgramFolder(), config);
    QCOMPARE(ReadAll(table), installedTable);
    QTableView* settings = Grid(*form, "MSHFlexGrid2");
    QCOMPARE(CellText(settings, 0, 0), QStringLiteral("True"));

    // A toggle saves the user's copy; the installed default stays as it was.
    ClickGridAt(settings, CellCentre(settings, 0, 1), Qt::LeftButton);
    QCOMPARE(CellText(settings, 0, 0), QStringLiteral("False"));
    QCOMPARE(prompts.messageTexts(), QStringList());
    QVERIFY(ReadAll(table).contains("\r\nFalse,"));
    QCOMPARE(ReadAll(table).size(), installedTable.size() + 1);

    // The documents: the user's table, the installed guide.
    form->findChild<QAction*>(QStringLiteral("mnKVCL"))->trigger();
    form->findChild<QAction*>(QStringLiteral("mnReadme"))->trigger();
    QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(table),
                                  QUrl::fromLocalFile(installed(
                                      QStringLiteral(KALVENTO_INSTALL_DOCDIR "/readme.txt")))}));

    // The placement goes into the INI beside the user's table.
    form->setGeometry(60, 70, 500, 400);
    QTRY_COMPARE(form->geometry(), QRect(60, 70, 500, 400));
    QCOMPARE(QFileInfo(form->IniPath()).path(), config);
    form->close();
    form.reset();
    QCOMPARE(ReadIniString(WinPosIniPath(config, QCoreApplication::applicationName()),
                           QStringLiteral("WinPos"), QStringLiteral("Left"), QString()),
             QStringLiteral("60"));

    // The next start finds the user's table and leaves it as it is.
    const QByteArray edited = ReadAll(table);
    form = std::make_unique<Form1>(options);
    form->show();
    QCOMPARE(CellText(Grid(*form, "MSHFlexGrid2"), 0, 0), QStringLiteral("False"));
    QCOMPARE(form->geometry(), QRect(60, 70, 500, 400));
    form.reset();
    QCOMPARE(ReadAll(table), edited);
    QCOMPARE(QDir(config).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("KalventoCommandLines.csv"),
                          QCoreApplication::applicationName() + QStringLiteral(".ini")}));
}

// The installed kalvento itself, as another user than the install's owner (root runs it as
// nobody, for whom the install is really read-only): its first start copies the table, and a
// SIGTERM (a logout) closes it as the user would, the placement saved beside the table; a
// folder on the command line waits in its confirmation meanwhile.
void TestInstall::installedWindowClosesAsTheUserWould() {
    const QString configHome = freshConfigHome();
    const QString home = QFileInfo(configHome).path();
    const QString config = configHome + QStringLiteral("/kalvento");
    const QString table = config + QStringLiteral("/KalventoCommandLines.csv");
    const QString ini = config + QStringLiteral("/kalvento.ini");
    const QString folder = m_root.filePath(QStringLiteral("album"));
    QVERIFY(QDir().mkpath(folder));
    const bool asNobody = geteuid() == 0;
    if (asNobody) {
        QVERIFY(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther));
        QCOMPARE(chown(QFile::encodeName(home).constData(), 65534, 65534), 0);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment.insert(QStringLiteral("HOME"), home);
    // The window in its own Japanese, whatever the machine's locale.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    const auto start = [&](const QStringList& arguments, QProcess& process) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (asNobody)
            process.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(127);
            });
        process.start(bin() + QStringLiteral("/kalvento"), arguments);
        return process.waitForStarted();
    };
    const auto terminate = [](QProcess& process) {
        ::kill(pid_t(process.processId()), SIGTERM);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };

    QProcess first;
    QVERIFY(start({}, first));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(table), 30000);
    QVERIFY(terminate(first));
    QCOMPARE(ReadAll(table), ReadAll(defaultTable()));
    QVERIFY2(
        !ReadIniString(ini, QStringLiteral("WinPos"), QStringLiteral("Right"), QString()).isEmpty(),
        ReadAll(ini).constData());

    QByteArray edited = ReadAll(table);
    edited.replace("\r\nTrue,zip,", "\r\nFalse,zip,");
    QVERIFY(WriteAll(table, edited));
    QVERIFY(QFile::remove(ini));
    QProcess second;
    QVERIFY(start({folder}, second));
    QTest::qWait(1500); // long enough to be asking about the folder
    QVERIFY(second.state() == QProcess::Running);
    QVERIFY(terminate(second));
    QCOMPARE(ReadAll(table), edited);
    QCOMPARE(ReadIniString(ini, QStringLiteral("WinPos"), QStringLiteral("showCmd"), QString()),
             QStringLiteral("1"));
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// kalvento-cli from the install: the same copy of the table, and a real row through the launcher
// it finds in libexec.
void TestInstall::cliKeepsToTheSameRule() {
    const QString configHome = freshConfigHome();
    const QString table = configHome + QStringLiteral("/kalvento/KalventoCommandLines.csv");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    const QString folder = m_root.filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteAll(folder + QStringLiteral("/a.txt"), QByteArray(5000, 'k')));

    const Finished run =
        Run(bin() + QStringLiteral("/kalvento-cli"),
            {folder, QStringLiteral("--only"), QStringLiteral("tar")}, environment);
    QVERIFY2(run.exitCode == 0, run.out.constData());
    QVERIFY2(QRegularExpression(QStringLiteral("\\ntar .* ok\\n"))
                 .match(QString::fromUtf8(run.out))
                 .hasMatch(),
             run.out.constData());
    QVERIFY(QFileInfo(folder + QStringLiteral(".tar")).size() > 5000);
    QCOMPARE(ReadAll(table), ReadAll(defaultTable()));

    // A row the user switched off in their copy is off for the command line too.
    QByteArray edited = ReadAll(table);
    edited.replace("\r\nTrue,tar,", "\r\nFalse,tar,");
    QVERIFY(WriteAll(table, edited));
    const Finished off =
        Run(bin() + QStringLiteral("/kalvento-cli"),
            {folder, QStringLiteral("--only"), QStringLiteral("tar")}, environment);
    QCOMPARE(off.exitCode, 2);
    QVERIFY2(off.out.contains("'tar'"), off.out.constData());
    QCOMPARE(ReadAll(table), edited);
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
