// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/machine_record.h"

#include <QDir>
#include <QFile>

#include <sys/utsname.h>
#include <unistd.h>

namespace {

// The file's lines; none when it cannot be read. Files of /proc report no size, so they are read
// to their end.
QList<QByteArray> LinesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

// The value of the first "name : value" line of /proc/cpuinfo or /proc/meminfo with the name.
QByteArray FieldOf(const QList<QByteArray>& lines, const QByteArray& name) {
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

QString CpuModel(const QString& root) {
    return QString::fromUtf8(FieldOf(LinesOf(root + QStringLiteral("/proc/cpuinfo")), "model name"))
        .simplified();
}

// "MemTotal:  16318480 kB"
qint64 MemoryBytes(const QString& root) {
    const QByteArray value = FieldOf(LinesOf(root + QStringLiteral("/proc/meminfo")), "MemTotal");
    const QList<QByteArray> words = value.simplified().split(' ');
    bool ok = false;
    const qint64 amount = words.value(0).toLongLong(&ok);
    if (!ok || amount < 0)
        return -1;
    if (words.size() == 1)
        return amount;
    if (words.size() == 2 && words[1].toLower() == "kb")
        return amount * 1024;
    return -1;
}

// A value of os-release: unquoted, or in single or double quotes, where a backslash takes the
// next character as it is.
QString OsReleaseValue(const QByteArray& raw) {
    const QByteArray value = raw.trimmed();
    if (value.isEmpty() || (value[0] != '"' && value[0] != '\''))
        return QString::fromUtf8(value);
    const char quote = value[0];
    QByteArray text;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const char c = value[i];
        if (c == quote)
            break;
        if (c == '\\' && quote == '"' && i + 1 < value.size())
            text += value[++i];
        else
            text += c;
    }
    return QString::fromUtf8(text);
}

QString PrettyName(const QString& path) {
    for (const QByteArray& line : LinesOf(path)) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("PRETTY_NAME="))
            return OsReleaseValue(trimmed.mid(int(sizeof("PRETTY_NAME=") - 1)));
    }
    return QString();
}

QString Distribution(const QString& root) {
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        const QString name = PrettyName(root + QLatin1String(file));
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

QString Kernel() {
    struct utsname names {};
    if (uname(&names) != 0)
        return QString();
    return QString::fromUtf8(names.sysname) + u' ' + QString::fromUtf8(names.release);
}

int CoresOnline() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? int(cores) : -1;
}

} // namespace

MachineRecord ReadMachineRecord() {
    return ReadMachineRecord(QStringLiteral("/"));
}

MachineRecord ReadMachineRecord(const QString& root) {
    // "/" and "/tmp/x/" as well as "/tmp/x": file paths are added with their own slash.
    QString base = QDir::cleanPath(root);
    if (base.endsWith(u'/'))
        base.chop(1);
    MachineRecord machine;
    machine.cpuModel = CpuModel(base);
    machine.cores = CoresOnline();
    machine.memoryBytes = MemoryBytes(base);
    machine.kernel = Kernel();
    machine.distribution = Distribution(base);
    machine.cpuGovernor = QString::fromUtf8(
        LinesOf(base + QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor"))
            .value(0)
            .trimmed());
    return machine;
}
