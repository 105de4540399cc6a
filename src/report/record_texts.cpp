// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/record_texts.h"

#include "report/clock_check.h"
#include "report/result_texts.h"

#include <QLocale>
#include <QStringList>

#include <cstdlib>

QString MachineText(const MachineRecord& machine) {
    QStringList parts;
    if (!machine.cpuModel.isEmpty())
        parts << machine.cpuModel;
    if (machine.cores > 0)
        parts << QStringLiteral("%1 cores").arg(machine.cores);
    if (machine.memoryBytes >= 0)
        parts << BytesText(machine.memoryBytes) + QStringLiteral(" memory");
    if (!machine.kernel.isEmpty())
        parts << machine.kernel;
    if (!machine.distribution.isEmpty())
        parts << machine.distribution;
    if (!machine.cpuGovernor.isEmpty())
        parts << QStringLiteral("governor %1").arg(machine.cpuGovernor);
    return parts.isEmpty() ? QStringLiteral("unknown") : parts.join(QStringLiteral(", "));
}

QString InputText(const RunRecord& record) {
    return QStringLiteral("%1, %2 files, %3")
        .arg(record.folderName, QLocale::c().toString(record.input.files),
             BytesText(record.input.bytes));
}

namespace {

QString CacheText(CacheState cache) {
    switch (cache) {
    case CacheState::AsItIs:
        break;
    case CacheState::Cold:
        return QStringLiteral("cold page cache");
    case CacheState::Warm:
        return QStringLiteral("warm page cache");
    }
    return QStringLiteral("page cache as is");
}

} // namespace

QString RunsText(const RunRecord& record) {
    return QStringLiteral("%1 counted, %2 warm-up, %3, %4")
        .arg(record.plan.repeats)
        .arg(record.plan.warmup)
        .arg(record.plan.interleave ? QStringLiteral("rows taking turns")
                                    : QStringLiteral("rows back to back"),
             CacheText(record.plan.cache));
}

QString RecordDateText(const QDateTime& date) {
    const int offset = date.offsetFromUtc();
    const QDateTime there = date.toOffsetFromUtc(offset);
    const int minutes = std::abs(offset) / 60;
    return there.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QList<std::pair<QString, QString>> RecordFacts(const RunRecord& record) {
    QList<std::pair<QString, QString>> facts{
        {QStringLiteral("Date"),
         record.date.isValid() ? RecordDateText(record.date) : QStringLiteral("unknown")},
        {QStringLiteral("Kalvento"), record.kalventoVersion},
        {QStringLiteral("Machine"), MachineText(record.machine)},
        {QStringLiteral("Input"), InputText(record)},
        {QStringLiteral("Runs"), RunsText(record)},
    };
    if (ClockMayHaveMoved(record))
        facts.append({QStringLiteral("Note"),
                      QStringLiteral("the processor's frequency governor is %1 and some rows' "
                                     "times spread by more than %2%: the clock may have moved")
                          .arg(record.machine.cpuGovernor)
                          .arg(kHighSpread * 100)});
    return facts;
}
