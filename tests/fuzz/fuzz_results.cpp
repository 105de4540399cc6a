// SPDX-License-Identifier: GPL-3.0-or-later
// Reads any bytes as a saved results file.
//
// Always: the reader answers, whatever the bytes (no crash, no undefined behaviour, no unbounded
// memory). A record it accepts is written again as JSON, CSV and Markdown; the JSON reads back,
// and written once more gives the same bytes: a record that was read is one that can be saved.

#include "report/result_export.h"
#include "report/result_import.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool rule, const char* what) {
    if (!rule) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_results";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    RecordReader reader;
    if (!reader.read(bytes)) {
        Check(!reader.errorString().isEmpty(), "a refusal says why");
        return 0;
    }
    const QByteArray json = ExportRecord(reader.record(), ExportFormat::Json);
    ExportRecord(reader.record(), ExportFormat::Csv);
    ExportRecord(reader.record(), ExportFormat::Markdown);
    RecordReader again;
    Check(again.read(json), "what was read is written so that it reads again");
    Check(ExportRecord(again.record(), ExportFormat::Json) == json,
          "written, read and written again: the same bytes");
    return 0;
}
