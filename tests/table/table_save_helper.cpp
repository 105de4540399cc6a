// SPDX-License-Identifier: GPL-3.0-or-later
// A child process for the table store's tests of what a test process cannot do to itself: it
// loads a table, changes its first record's last field to 4096 characters and saves it, under a
// file size limit or as another user. Prints errorString() and exits with 0 (saved), 3 (the
// save was refused) or 2 (could not set up).
//   table_save_helper <table> --file-size-limit <bytes> | --as-user <uid>

#include "table/csvdbs.h"

#include <QCoreApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    // The signal as a fresh program has it: the store itself must keep the limit from killing us.
    std::signal(SIGXFSZ, SIG_DFL);
    const QString option = QString::fromLocal8Bit(argv[2]);
    const long value = std::atol(argv[3]);
    if (option == QStringLiteral("--file-size-limit")) {
        struct rlimit limit {};
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        limit.rlim_cur = rlim_t(value);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
    } else if (option == QStringLiteral("--as-user")) {
        if (setgid(gid_t(value)) != 0 || setuid(uid_t(value)) != 0)
            return 2;
    } else {
        return 2;
    }

    CSVDBS table;
    table.setFileName(QString::fromLocal8Bit(argv[1]));
    if (!table.LoadFile())
        return 2;
    const QString last = table.GetFieldList().last();
    if (!table.SetField(last, CellValue(QString(4096, QLatin1Char('x'))), 1))
        return 2;
    const bool saved = table.WriteFile();
    std::printf("%s\n", table.errorString().toUtf8().constData());
    return saved ? 0 : 3;
}
