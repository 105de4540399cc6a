// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/record_texts.h"

#include "report/clock_check.h"
#include "report/result_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <cstdlib>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    // Puts the facts of a recorded run into words for the exports, in the translation context
    // "report". RecordFacts gathers them in a fixed order from RecordDateText, MachineText,
    // InputText and RunsText, then adds a warning if ClockMayHaveMoved finds reason for one. The
    // functions read the record and keep no state, so they can be called in any order.
    Q_DECLARE_TR_FUNCTIONS(report)
};

} // namespace

QString MachineText(const MachineRecord& machine) {
    QStringList parts;
    if (!machine.cpuModel.isEmpty())
        parts << machine.cpuModel;
    if (machine.cores > 0)
        parts << Texts::tr("%1 コア").arg(machine.cores);
    // A negative size means unknown here, so 0 bytes would still be written, while the cores above
    // need at least 1 to appear.
    if (machine.memoryBytes >= 0)
        parts << Texts::tr("メモリ %1").arg(BytesText(machine.memoryBytes));
    if (!machine.kernel.isEmpty())
        parts << machine.kernel;
    if (!machine.distribution.isEmpty())
        parts << machine.distribution;
    if (!machine.cpuGovernor.isEmpty())
        parts << Texts::tr("ガバナー %1").arg(machine.cpuGovernor);
    return parts.isEmpty() ? Texts::tr("不明") : parts.join(QStringLiteral(", "));
}

QString InputText(const RunRecord& record) {
    // One arg call fills all three places in a single pass, so a folder named "%2" stays as it is
    // instead of being replaced by the file count.
    return Texts::tr("%1, %2 ファイル, %3")
        .arg(record.folderName, QLocale::c().toString(record.input.files),
             BytesText(record.input.bytes));
}

namespace {

QString CacheText(CacheState cache) {
    switch (cache) {
    case CacheState::AsItIs:
        break;
    case CacheState::Cold:
        return Texts::tr("ページキャッシュを空けて");
    case CacheState::Warm:
        return Texts::tr("ページキャッシュに読み込んで");
    }
    // Reached for AsItIs, and for a value outside the enum.
    return Texts::tr("ページキャッシュはそのまま");
}

} // namespace

QString RunsText(const RunRecord& record) {
    return Texts::tr("計測 %1 回, ウォームアップ %2 回, %3, %4")
        .arg(record.plan.repeats)
        .arg(record.plan.warmup)
        .arg(record.plan.interleave ? Texts::tr("行を交互に実行") : Texts::tr("行ごとに続けて実行"),
             CacheText(record.plan.cache));
}

QString RecordDateText(const QDateTime& date) {
    const int offset = date.offsetFromUtc();
    const QDateTime there = date.toOffsetFromUtc(offset);
    // The sign is written separately, so the digits come from the absolute value: -12600 s gives
    // 210 minutes, written "-03:30".
    const int minutes = std::abs(offset) / 60;
    return there.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QList<RecordFact> RecordFacts(const RunRecord& record) {
    QList<RecordFact> facts{
        {Texts::tr("日時"),
         record.date.isValid() ? RecordDateText(record.date) : Texts::tr("不明")},
        {QStringLiteral("Kalvento"), record.kalventoVersion},
        {Texts::tr("マシン"), MachineText(record.machine)},
        {Texts::tr("入力"), InputText(record)},
        {Texts::tr("実行"), RunsText(record)},
    };
    // Added last and with note set. kHighSpread is a fraction, so it is multiplied by 100 for the
    // percent sign in the text.
    if (ClockMayHaveMoved(record))
        facts.append(
            {Texts::tr("注意"),
             Texts::tr("プロセッサーの周波数ガバナーが %1 で、時間のばらつきが %2% を"
                       "超える行があります。クロックが変わったのかもしれません")
                 .arg(record.machine.cpuGovernor,
                      QString::number(kHighSpread * 100, 'g', QLocale::FloatingPointShortest)),
             true});
    return facts;
}
