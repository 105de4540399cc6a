// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/sweep.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(Sweep)
};

// No leading digit: level2 is a name, 2level is not. The rule has to stay the same as in
// PlaceholderPattern, or a sweep could define a name that no {name} in a cell can refer to.
const QRegularExpression& NamePattern() {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// {name} anywhere in a cell, name as a parameter's.
const QRegularExpression& PlaceholderPattern() {
    // Not anchored, so -mx{level} yields level; braces around anything that is no name, as in
    // {7z}, are left as plain text.
    static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    return pattern;
}

// The values of one word of a sweep cell; error says why it gives none.
QStringList WordValues(const QString& word, int cpus, QString& error) {
    // At most nine digits, here and in the range, so the conversions and the arithmetic below stay
    // far inside qint64.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,9}$"));
    static const QRegularExpression range(
        QStringLiteral("^(-?[0-9]{1,9})\\.\\.(-?[0-9]{1,9})(?:\\.\\.([0-9]{1,9}))?$"));
    static const QRegularExpression literal(QStringLiteral("^[A-Za-z0-9_.+:-]+$"));
    // Asked first, because max would also pass as a literal word. It counts only as a whole word:
    // 1..max is no range and ends in the error below.
    if (word == QLatin1String("max"))
        return {QString::number(cpus)};
    // A single number keeps its spelling: 007 stays 007, while the range 01..03 is rebuilt from
    // its values as 1, 2, 3.
    if (number.match(word).hasMatch())
        return {word};
    if (const QRegularExpressionMatch match = range.match(word); match.hasMatch()) {
        const qint64 first = match.captured(1).toLongLong();
        const qint64 last = match.captured(2).toLongLong();
        const qint64 step = match.captured(3).isEmpty() ? 1 : match.captured(3).toLongLong();
        // Has to come before the division below. The pattern allows no sign on the step, so ranges
        // only ascend.
        if (step == 0) {
            error = Texts::tr("範囲 %1 の刻みが 0 です").arg(word);
            return {};
        }
        if (first > last) {
            error = Texts::tr("範囲 %1 に値がありません").arg(word);
            return {};
        }
        // Counted before the list is built, so a huge range costs nothing. 1..19..3 gives 18 / 3 +
        // 1 = 7 values; 1..20..3 also gives 7, ending at 19, since the end is included only when a
        // step lands on it.
        if ((last - first) / step + 1 > kMaxSweepValues) {
            error = Texts::tr("範囲 %1 の値が %2 個を超えます").arg(word).arg(kMaxSweepValues);
            return {};
        }
        QStringList values;
        for (qint64 value = first; value <= last; value += step)
            values << QString::number(value);
        return values;
    }
    // The literal pattern allows dots, so without this test a mistyped range such as 1..x would
    // pass as a word.
    if (!word.contains(QLatin1String("..")) && literal.match(word).hasMatch())
        return {word};
    error = Texts::tr("%1 は値として読めません").arg(word);
    return {};
}

} // namespace

// Without parameters the answer is 0, not the empty product 1. The product stops as soon as it
// passes the limit, which keeps it from overflowing: 40 values by 30 return 1001, meaning "too
// many", not 1200.
int Sweep::Combinations() const {
    qint64 count = parameters.isEmpty() ? 0 : 1;
    for (const SweepParameter& parameter : parameters) {
        count *= parameter.values.size();
        if (count > kMaxSweepValues)
            return kMaxSweepValues + 1;
    }
    return int(count);
}

// sysconf gives -1 on failure; the answer is then 1, so max always stands for a usable count.
int OnlineCpus() {
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    return cpus > 0 ? int(cpus) : 1;
}

// A word with = opens a parameter, and words without one add to the last opened: "level=1 3
// threads=2" gives level 1 and 3, threads 2. On an error the parameters read so far stay in the
// sweep, so callers must ask ok() first.
Sweep ParseSweep(const QString& cell, int cpus) {
    Sweep sweep;
    const QStringList words = cell.split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        QString valueWord = word;
        // Split at the first =, so method=a=b has the value a=b, which WordValues then refuses.
        const qsizetype equals = word.indexOf(u'=');
        if (equals >= 0) {
            const QString name = word.left(equals);
            if (!NamePattern().match(name).hasMatch()) {
                sweep.error = Texts::tr("%1 はパラメータ名として使えません").arg(name);
                return sweep;
            }
            for (const SweepParameter& known : sweep.parameters)
                if (known.name == name) {
                    sweep.error = Texts::tr("パラメータ %1 が二度あります").arg(name);
                    return sweep;
                }
            // Appended before its values are known, because the lines below add to the last
            // parameter.
            sweep.parameters.append({name, {}});
            valueWord = word.mid(equals + 1);
            // "level= 1 3" is allowed: the values may follow as words of their own. If none do,
            // the check after the loop finds it.
            if (valueWord.isEmpty())
                continue;
        } else if (sweep.parameters.isEmpty()) {
            sweep.error = Texts::tr("値 %1 の前にパラメータ名がありません（name=値）").arg(word);
            return sweep;
        }
        const QStringList values = WordValues(valueWord, cpus, sweep.error);
        if (!sweep.ok())
            return sweep;
        sweep.parameters.last().values << values;
        if (sweep.parameters.last().values.size() > kMaxSweepValues) {
            sweep.error = Texts::tr("パラメータ %1 の値が %2 個を超えます")
                              .arg(sweep.parameters.last().name)
                              .arg(kMaxSweepValues);
            return sweep;
        }
    }
    // Catches "level= threads=2", where level was opened and never given a value.
    for (const SweepParameter& parameter : sweep.parameters)
        if (parameter.values.isEmpty()) {
            sweep.error = Texts::tr("パラメータ %1 に値がありません").arg(parameter.name);
            return sweep;
        }
    if (sweep.Combinations() > kMaxSweepValues)
        sweep.error = Texts::tr("組み合わせが %1 個を超えます").arg(kMaxSweepValues);
    return sweep;
}

// Looks in the same cells as Undefined. Keep the two lists alike, since an override is applied
// only where this finds the name, and Undefined then expects it to be defined.
bool HoldsParameter(const CommandRow& row, const QString& name) {
    const QString placeholder = u'{' + name + u'}';
    return row.exe.contains(placeholder) || row.option.contains(placeholder) ||
           row.to.contains(placeholder) || row.from.contains(placeholder);
}

namespace {

// The {name}s of the row's cells that its sweep does not define.
QStringList Undefined(const CommandRow& row, const Sweep& sweep) {
    QStringList undefined;
    for (const QString* cell : {&row.exe, &row.option, &row.to, &row.from}) {
        for (const QRegularExpressionMatch& match : PlaceholderPattern().globalMatch(*cell)) {
            const QString name = match.captured(1);
            bool defined = false;
            for (const SweepParameter& parameter : sweep.parameters)
                defined = defined || parameter.name == name;
            // Each name is listed once, in the order the cells are searched, so the message does
            // not repeat it.
            if (!defined && !undefined.contains(name))
                undefined << name;
        }
    }
    return undefined;
}

// Goes one parameter deeper per call; values holds the choices made so far and is as long as
// depth. Level 1, 2 with method a, b gives 1a, 1b, 2a, 2b.
void AddCombinations(const CommandRow& row, const Sweep& sweep, int depth, SweepValues& values,
                     QList<CommandRow>& rows) {
    if (depth == sweep.parameters.size()) {
        CommandRow one = row;
        one.swept = true;
        one.parameters = values;
        rows << one;
        return;
    }
    const SweepParameter& parameter = sweep.parameters[depth];
    for (const QString& value : parameter.values) {
        values.append({parameter.name, value});
        AddCombinations(row, sweep, depth + 1, values, rows);
        // Takes the choice back before the next value, so the caller finds values as it passed it.
        values.removeLast();
    }
}

} // namespace

QList<CommandRow> ExpandSweeps(const QList<CommandRow>& rows,
                               const QList<SweepParameter>& overrides, int cpus) {
    QList<CommandRow> expanded;
    for (const CommandRow& row : rows) {
        const bool ownSweep = !row.sweep.trimmed().isEmpty();
        Sweep sweep = ownSweep ? ParseSweep(row.sweep, cpus) : Sweep();
        bool swept = ownSweep;
        // A malformed sweep takes no overrides: its error has to reach the row's problem below.
        if (sweep.ok()) {
            for (const SweepParameter& override : overrides) {
                if (!HoldsParameter(row, override.name))
                    continue;
                swept = true;
                bool replaced = false;
                for (SweepParameter& parameter : sweep.parameters)
                    if (parameter.name == override.name) {
                        // Replaced in place, so the parameter keeps its position and with it how
                        // slowly it varies; a new one goes last and varies fastest.
                        parameter.values = override.values;
                        replaced = true;
                    }
                if (!replaced)
                    sweep.parameters << override;
            }
        }
        // A row that already has a problem passes unchanged, sweep or not, so its first problem is
        // the one shown.
        if (!swept || !row.problem.isEmpty()) {
            expanded << row;
            continue;
        }
        CommandRow failed = row;
        failed.swept = true;
        if (!sweep.ok()) {
            failed.problem = Texts::tr("sweep の指定が正しくありません: %1").arg(sweep.error);
        } else if (sweep.Combinations() > kMaxSweepValues) {
            // ParseSweep checked the cell's own product, but overrides may have enlarged it since.
            failed.problem = Texts::tr("sweep の組み合わせが %1 個を超えます").arg(kMaxSweepValues);
        } else if (const QStringList undefined = Undefined(row, sweep); !undefined.isEmpty()) {
            failed.problem = Texts::tr("sweep にないパラメータが使われています: {%1}")
                                 .arg(undefined.join(QStringLiteral("}, {")));
        } else {
            SweepValues values;
            AddCombinations(row, sweep, 0, values, expanded);
            // The combinations are already in the list; going on would add the failed copy as
            // well.
            continue;
        }
        expanded << failed;
    }
    return expanded;
}
