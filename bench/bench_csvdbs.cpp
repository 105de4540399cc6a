// Timings of the table store: building and writing a 20000-record table, loading it again, and
// the exchange sort on 2000 records. Run by hand; not a test.

#include "csvdbs.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

double millisecondsOf(const std::function<bool()>& work, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = work();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

void report(const char* what, double ms, bool ok) {
    std::printf("%-40s %10.1f ms%s\n", what, ms, ok ? "" : "  (FAILED)");
}

// A table shaped like the command table: eight fields, short texts.
bool buildTable(CSVDBS& table, int records) {
    if (!table.DefineFields({"select", "ext", "option", "doc", "output", "move", "exe", "from"}, 1))
        return false;
    for (int n = 1; n <= records; ++n) {
        // Scrambled numbers, so that the sort has work to do.
        const QString scrambled = QString::number((n * 7919) % 100003);
        if (!table.NewRecord() || !table.SetField("select", CellValue(n % 2 == 0)) ||
            !table.SetField("ext", CellValue(QStringLiteral("ext") + scrambled)) ||
            !table.SetField("option", CellValue(QStringLiteral("-mx=9 -r"))) ||
            !table.SetField("doc", CellValue(QStringLiteral("row %1").arg(n))) ||
            !table.SetField("output", CellValue(QStringLiteral("Archive"))) ||
            !table.SetField("move", CellValue(false)) ||
            !table.SetField("exe", CellValue(QStringLiteral("7z"))) ||
            !table.SetField("from", CellValue(QStringLiteral("Directory"))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    bool allOk = true;
    const auto measure = [&allOk](const char* what, const std::function<bool()>& work) {
        bool ok = false;
        const double ms = millisecondsOf(work, ok);
        report(what, ms, ok);
        allOk = allOk && ok;
    };

    CSVDBS big;
    big.setFileName(dir.filePath(QStringLiteral("big.csv")));
    measure("build 20000 records", [&] { return buildTable(big, 20000); });
    measure("WriteFile 20000 records", [&] { return big.WriteFile(); });

    CSVDBS loaded;
    loaded.setFileName(big.FileName());
    measure("LoadFile 20000 records",
            [&] { return loaded.LoadFile() && loaded.RecordCount() == 20000; });

    CSVDBS small;
    if (!buildTable(small, 2000))
        return 1;
    measure("SortData 2000 records ascending", [&] { return small.SortData(1, "ext"); });
    measure("SortData 2000 records descending", [&] { return small.SortData(2, "ext"); });
    return allOk ? 0 : 1;
}
