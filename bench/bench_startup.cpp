// SPDX-License-Identifier: GPL-3.0-or-later
// bench_startup [runs] [--display :N]: how soon Kalvento's window is on the screen, and what it
// holds then, beside a bare Qt window with the same first screen (bench_bare_window: the menu
// titles, the grids with their headers and the table's rows, the status bar, the same Japanese
// font). Both run under one X server: an Xvfb of the bench's own, or the display given. Each side
// starts runs times, taking turns (each first in every other pair), after one start each that is
// not counted; each start gets a fresh HOME and XDG folders, and Kalvento runs from a copy of its
// program folder with the default table, so no stored placement or INI is read.
// Measured: from the spawn (posix_spawn, just before the exec) to the first MapNotify of a
// top-level window whose _NET_WM_PID is the child's (the bench watches the root window's
// SubstructureNotify); the files it has mapped then (/proc/PID/maps); 300 ms after the map, the
// child's RSS and PSS from /proc/PID/smaps_rollup and the files it has mapped by then; then the
// child is killed. PSS counts the pages a process shares with others by their share: both sides
// share Qt Core with the bench alike.
// Prints each side's median with the spread (least to most), Kalvento's ratio to the bare
// window, and the files each side has mapped that the other has not, at the map and after. Targets:
// exec to map and memory (RSS and PSS) each within 1.2 times the bare window's.
#include "bench_median.h"
#include "platform/steady_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

namespace {

constexpr int kSettleMs = 300;
constexpr int kMapTimeoutMs = 20000;
constexpr double kTarget = 1.2;

struct Start {
    double mapMs = -1;
    double rssMb = 0;
    double pssMb = 0;
    QStringList mappedAtMap; // the files mapped as the window was first mapped
    QStringList mapped;      // the shared objects and fonts mapped after the settle
};

// What of the maps says what a start loaded beyond the first screen's needs.
bool Notable(const QString& path) {
    static const QRegularExpression pattern(QStringLiteral(
        "Charts|OpenGL|Svg|libarchive|xxhash|/imageformats/|/iconengines/|kalvento_|\\.tt[cf]$|"
        "\\.otf$"));
    return pattern.match(path).hasMatch();
}

// The X server's events about windows made and mapped on its root.
class MapWatcher {
public:
    bool Connect(const QByteArray& display) {
        m_connection = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return false;
        m_pidAtom = atom->atom;
        free(atom);
        xcb_flush(m_connection);
        return true;
    }
    ~MapWatcher() {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    // Events from before a start say nothing about it.
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            free(event);
    }

    // The steady time (ns) at which a top-level window of pid was first mapped; nothing when
    // none was within the timeout or the process ended first.
    std::optional<qint64> WaitForMap(pid_t pid) {
        const qint64 deadline = platform::SteadyNowNs() + qint64(kMapTimeoutMs) * 1'000'000;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const qint64 now = platform::SteadyNowNs();
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window =
                    mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
                free(event);
                if (mapped && PidOf(window) == pid)
                    return now;
            }
            if (xcb_connection_has_error(m_connection) || waitpid(pid, nullptr, WNOHANG) != 0)
                return std::nullopt;
            const qint64 left = (deadline - platform::SteadyNowNs()) / 1'000'000;
            if (left <= 0)
                return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&fd, 1, int(std::min<qint64>(left, 50)));
        }
    }

private:
    pid_t PidOf(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = pid_t(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        free(reply);
        return pid;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
};

// An Xvfb of the bench's own; it tells its display number on its stdout (-displayfd 1).
class OwnServer {
public:
    std::optional<QByteArray> Start() {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments(
            {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start();
        if (!m_server.waitForStarted(5000))
            return std::nullopt;
        QByteArray number;
        while (!number.contains('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        if (number.trimmed().isEmpty())
            return std::nullopt;
        return ':' + number.trimmed();
    }
    ~OwnServer() {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }

private:
    QProcess m_server;
};

double KbLine(const QByteArray& text, const QByteArray& key) {
    const qsizetype at = text.indexOf('\n' + key + ':');
    if (at < 0)
        return 0;
    const QByteArray rest = text.mid(at + key.size() + 2);
    return rest.left(rest.indexOf('\n')).replace("kB", "").trimmed().toDouble();
}

QStringList MappedFiles(pid_t pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QSet<QString> files;
    if (maps.open(QIODevice::ReadOnly))
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const qsizetype slash = line.indexOf('/');
            if (slash >= 0)
                files.insert(QString::fromUtf8(line.mid(slash)));
        }
    QStringList sorted(files.begin(), files.end());
    sorted.sort();
    return sorted;
}

// One start of program in a fresh home: spawned, timed to its map, measured, killed.
Start StartOnce(MapWatcher& watcher, const QString& program, const QStringList& arguments,
                const QByteArray& display, const QString& workFolder) {
    Start start;
    QTemporaryDir home(workFolder + QStringLiteral("/home-XXXXXX"));
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_SCREEN_SCALE_FACTORS",
                             "QT_DEBUG_PLUGINS", "QT_STYLE_OVERRIDE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));

    QList<QByteArray> envBytes, argBytes{QFile::encodeName(program)};
    for (const QString& entry : environment.toStringList())
        envBytes << entry.toLocal8Bit();
    for (const QString& argument : arguments)
        argBytes << QFile::encodeName(argument);
    std::vector<char*> envp, argv;
    for (QByteArray& entry : envBytes)
        envp.push_back(entry.data());
    for (QByteArray& entry : argBytes)
        argv.push_back(entry.data());
    envp.push_back(nullptr);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    watcher.Drain();
    pid_t pid = -1;
    const qint64 spawned = platform::SteadyNowNs();
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return start;
    if (const std::optional<qint64> mapped = watcher.WaitForMap(pid)) {
        start.mapMs = double(*mapped - spawned) / 1e6;
        start.mappedAtMap = MappedFiles(pid);
        QThread::msleep(
            std::max(0, kSettleMs - int((platform::SteadyNowNs() - *mapped) / 1'000'000)));
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (rollup.open(QIODevice::ReadOnly)) {
            const QByteArray text = '\n' + rollup.readAll();
            start.rssMb = KbLine(text, "Rss") / 1024;
            start.pssMb = KbLine(text, "Pss") / 1024;
        }
        start.mapped = MappedFiles(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return start;
}

// Kalvento's program folder as a build leaves it, with the default table: the program, its
// launcher and the modules it loads on demand.
bool CopyProgramFolder(const QString& binFolder, const QString& to) {
    QDir().mkpath(to);
    QStringList names{QStringLiteral("kalvento"), QStringLiteral("kalvento-launcher")};
    names += QDir(binFolder).entryList({QStringLiteral("libkalvento_*.so")}, QDir::Files);
    for (const QString& name : names) {
        QFile::remove(to + u'/' + name);
        if (!QFile::copy(binFolder + u'/' + name, to + u'/' + name))
            return false;
    }
    const QString table = QStringLiteral("/KalventoCommandLines.csv");
    QFile::remove(to + table);
    return QFile::copy(QStringLiteral(KALVENTO_BENCH_DATA) + table, to + table);
}

struct Side {
    Side(const char* name, QString program, QStringList arguments)
        : name(name), program(std::move(program)), arguments(std::move(arguments)) {}
    const char* name;
    QString program;
    QStringList arguments;
    QList<double> mapMs, rssMb, pssMb;
    QStringList mappedAtMap, mapped;
    int failed = 0;

    void Add(const Start& start) {
        if (start.mapMs < 0) {
            ++failed;
            return;
        }
        mapMs << start.mapMs;
        rssMb << start.rssMb;
        pssMb << start.pssMb;
        mappedAtMap = start.mappedAtMap;
        mapped = start.mapped;
    }
};

void PrintFigure(const char* what, const char* unit, const QList<double>& ours,
                 const QList<double>& bare) {
    const auto spread = [](const QList<double>& values) {
        return values.isEmpty() ? qMakePair(0.0, 0.0)
                                : qMakePair(*std::min_element(values.begin(), values.end()),
                                            *std::max_element(values.begin(), values.end()));
    };
    const auto [ourLeast, ourMost] = spread(ours);
    const auto [bareLeast, bareMost] = spread(bare);
    const double ratio = Median(bare) > 0 ? Median(ours) / Median(bare) : 0;
    std::printf("%-12s kalvento %7.1f %s (%.1f-%.1f)   bare %7.1f %s (%.1f-%.1f)   ratio %.2f "
                "(target <= %.1f)%s\n",
                what, Median(ours), unit, ourLeast, ourMost, Median(bare), unit, bareLeast,
                bareMost, ratio, kTarget, ratio <= kTarget ? "" : "  MISSED");
}

QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

// The files of side's list that the other side's list does not hold, by name.
QString Beyond(const QStringList& side, const QStringList& other) {
    const QStringList otherNames = Names(other);
    const QSet<QString> others(otherNames.begin(), otherNames.end());
    QStringList beyond;
    for (const QString& name : Names(side))
        if (!others.contains(name))
            beyond << name;
    return beyond.isEmpty() ? QStringLiteral("none") : beyond.join(QStringLiteral(", "));
}

void PrintMapped(const Side& side, const Side& other) {
    const auto objects = [](const QStringList& files) {
        return qlonglong(std::count_if(files.begin(), files.end(),
                                       [](const QString& p) { return p.contains(".so"); }));
    };
    QStringList notable;
    for (const QString& path : side.mapped)
        if (Notable(path))
            notable << QFileInfo(path).fileName();
    std::printf("%s maps %lld shared objects at its first map, %lld after the settle; of note "
                "then: %s\n",
                side.name, objects(side.mappedAtMap), objects(side.mapped),
                notable.isEmpty() ? "none" : qPrintable(notable.join(QStringLiteral(", "))));
    std::printf("  at its first map, beyond the %s's: %s\n", other.name,
                qPrintable(Beyond(side.mappedAtMap, other.mappedAtMap)));
    std::printf("  after the settle, beyond the %s's: %s\n", other.name,
                qPrintable(Beyond(side.mapped, other.mapped)));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int runs = 20;
    QByteArray display;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--display") && i + 1 < args.size())
            display = args[++i].toLocal8Bit();
        else
            runs = std::max(1, args[i].toInt());
    }
    std::unique_ptr<OwnServer> server;
    if (display.isEmpty()) {
        server = std::make_unique<OwnServer>();
        const std::optional<QByteArray> started = server->Start();
        if (!started) {
            std::fprintf(stderr, "bench_startup: Xvfb did not start\n");
            return 1;
        }
        display = *started;
    }
    MapWatcher watcher;
    if (!watcher.Connect(display)) {
        std::fprintf(stderr, "bench_startup: cannot open display %s\n", display.constData());
        return 1;
    }

    QTemporaryDir work;
    const QString bin = QCoreApplication::applicationDirPath();
    const QString programFolder = work.filePath(QStringLiteral("program"));
    if (!CopyProgramFolder(bin, programFolder)) {
        std::fprintf(stderr, "bench_startup: cannot copy the program folder from %s\n",
                     qPrintable(bin));
        return 1;
    }
    Side kalvento{"kalvento", programFolder + QStringLiteral("/kalvento"), {}};
    Side bare{"bare window",
              bin + QStringLiteral("/bench_bare_window"),
              {programFolder + QStringLiteral("/KalventoCommandLines.csv")}};

    std::printf("%d starts each on display %s, %d ms settle before the memory is read\n", runs,
                display.constData(), kSettleMs);
    for (Side* side : {&kalvento, &bare}) // unmeasured: page cache, font caches
        StartOnce(watcher, side->program, side->arguments, display, work.path());
    for (int pair = 0; pair < runs; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            Side& side = (turn == 0) == (pair % 2 == 0) ? kalvento : bare;
            side.Add(StartOnce(watcher, side.program, side.arguments, display, work.path()));
        }
    }
    if (kalvento.failed || bare.failed)
        std::printf("starts without a map: kalvento %d, bare %d\n", kalvento.failed, bare.failed);
    PrintFigure("exec to map", "ms", kalvento.mapMs, bare.mapMs);
    PrintFigure("RSS", "MB", kalvento.rssMb, bare.rssMb);
    PrintFigure("PSS", "MB", kalvento.pssMb, bare.pssMb);
    PrintMapped(kalvento, bare);
    PrintMapped(bare, kalvento);
    return 0;
}
