// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps: the cell's syntax, its limits, and the rows it makes.
#include "run/command_line.h"
#include "run/placeholders.h"
#include "run/sweep.h"

#include <QTest>

namespace {

// Checks sweep cells from text to finished command by flattening the results to strings and
// comparing those. ParseSweep turns a cell into named value lists, ExpandSweeps turns one table
// row into a row per combination, and BuildCommand and ExpandPlaceholders put the values into the
// text. Each table-driven test is a pair: the slot ending in _data fills the table, and Qt Test
// calls its partner once per line of it. The value of max is passed in as 8, so the expected lists
// do not depend on the machine.
CommandRow Row(const QString& option, const QString& to, const QString& sweep,
               const QString& exe = QStringLiteral("zstd")) {
    CommandRow row =
        MakeCommandRow(3, QStringLiteral("True"), QStringLiteral("tar.zst"), option, QString(), to,
                       QStringLiteral("False"), exe, QStringLiteral("."));
    // MakeCommandRow has no argument for the sweep cell, so it is set afterwards; ExpandSweeps
    // reads it from the row.
    row.sweep = sweep;
    return row;
}

QStringList Texts(const QList<CommandRow>& rows) {
    QStringList texts;
    for (const CommandRow& row : rows) {
        QStringList values;
        // Pairs are written in the order the row holds them, so the expected texts also fix the
        // order of the parameters.
        for (const auto& [name, value] : row.parameters)
            values << name + u'=' + value;
        // A row without parameters gives an empty string. One unswept row is therefore a list
        // holding one empty text, which differs from an empty list, meaning no rows.
        texts << (row.problem.isEmpty() ? values.join(u' ') : QStringLiteral("problem"));
    }
    return texts;
}

} // namespace

class TestSweep : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
    void expands_data();
    void expands();
    void valuesGoInOnePass();
};

// Each parameter as name:value,value,...; parameters joined by "; ". max is 8 here.
void TestSweep::parses_data() {
    // QFETCH looks a column up by this name and type; a mismatch shows up when the test runs, not
    // when it is compiled.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("a range") << "level=1..5"
                             << "level:1,2,3,4,5";
    // The end counts when a step lands on it: 1, 4, 7, then 10.
    QTest::newRow("a range with a step") << "level=1..10..3"
                                         << "level:1,4,7,10";
    // Equal ends are a valid range of one value, while a falling range such as 5..1 is refused.
    QTest::newRow("a range of one") << "level=7..7"
                                    << "level:7";
    QTest::newRow("a negative start") << "level=-2..1"
                                      << "level:-2,-1,0,1";
    QTest::newRow("a list") << "level=1 3 6 9"
                            << "level:1,3,6,9";
    QTest::newRow("max") << "threads=1 max"
                         << "threads:1,8";
    // A word with an equals sign starts a new parameter; the words after it without one are
    // further values of that parameter.
    QTest::newRow("two parameters") << "level=1 3 6 9 threads=1 max"
                                    << "level:1,3,6,9; threads:1,8";
    QTest::newRow("words") << "method=lzma2 ppmd"
                           << "method:lzma2,ppmd";
    QTest::newRow("a range and a list") << "level=1..3 9"
                                        << "level:1,2,3,9";
    QTest::newRow("spaces around") << "  level=1   2  "
                                   << "level:1,2";
    // A name with nothing directly after its equals sign is not yet an error, since its values may
    // follow the space. It is refused if none come, as "level=" is.
    QTest::newRow("the first value after a space") << "level= 1 2"
                                                   << "level:1,2";
    // The largest sweep accepted. The expected text stays empty because parses() checks the count
    // for this line instead.
    QTest::newRow("1,000 values") << "level=1..1000"
                                  << "";
}

void TestSweep::parses() {
    QFETCH(QString, cell);
    QFETCH(QString, parsed);
    const Sweep sweep = ParseSweep(cell, 8);
    QVERIFY2(sweep.ok(), qPrintable(sweep.error));
    // Matched by the line's name in parses_data(), so both must be renamed together; otherwise the
    // full list is compared with an empty text.
    if (QByteArray(QTest::currentDataTag()) == "1,000 values") {
        QCOMPARE(sweep.Combinations(), 1000);
        return;
    }
    QStringList parameters;
    for (const SweepParameter& parameter : sweep.parameters)
        parameters << parameter.name + u':' + parameter.values.join(u',');
    QCOMPARE(parameters.join(QStringLiteral("; ")), parsed);
}

void TestSweep::refuses_data() {
    QTest::addColumn<QString>("cell");
    // A piece of the message is enough, so the words around it may change.
    QTest::addColumn<QString>("reason");
    QTest::newRow("a value before any name") << "1..5"
                                             << "前にパラメータ名";
    QTest::newRow("a name that is none") << "le-vel=1"
                                         << "パラメータ名として使えません";
    QTest::newRow("a name twice") << "level=1 level=2"
                                  << "二度";
    QTest::newRow("no values") << "level="
                               << "値がありません";
    // A falling range does not count downwards: it holds no values and gets the same message as a
    // bare "level=".
    QTest::newRow("an empty range") << "level=5..1"
                                    << "値がありません";
    QTest::newRow("a step of 0") << "level=1..5..0"
                                 << "刻みが 0";
    // A negative step makes the whole word unreadable as a value, so the message differs from the
    // one for a step of 0.
    QTest::newRow("a step below 0") << "level=1..5..-1"
                                    << "値として読めません";
    QTest::newRow("a range of text") << "level=a..z"
                                     << "値として読めません";
    QTest::newRow("three dots") << "level=1...5"
                                << "値として読めません";
    QTest::newRow("a brace") << "level={x}"
                             << "値として読めません";
    // Quotes do not group words in a sweep cell, so a value cannot hold a space.
    QTest::newRow("a quote") << "method=\"a b\""
                             << "値として読めません";
    QTest::newRow("1,001 values in a range") << "level=1..1001"
                                             << "1000";
    // The end does not fit in an int, so the word is refused as unreadable, not as too many
    // values.
    QTest::newRow("a range past int") << "level=1..99999999999"
                                      << "値として読めません";
    // The limit covers a parameter's whole list: 1,000 values from the range and one more word
    // make 1,001.
    QTest::newRow("1,001 in a list") << "level=1..1000 1001"
                                     << "1000";
    // Both lists are within the limit by themselves, but 100 × 11 gives 1,100 combinations.
    QTest::newRow("a product past 1,000") << "level=1..100 threads=1..11"
                                          << "組み合わせ";
}

void TestSweep::refuses() {
    QFETCH(QString, cell);
    QFETCH(QString, reason);
    const Sweep sweep = ParseSweep(cell, 8);
    QVERIFY(!sweep.ok());
    QVERIFY2(sweep.error.contains(reason), qPrintable(sweep.error));
}

// What ExpandSweeps makes of one row: a row's values each, or "problem" for a failure row.
void TestSweep::expands_data() {
    QTest::addColumn<CommandRow>("row");
    QTest::addColumn<QStringList>("overrides"); // name=values, as --sweep takes them
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no sweep: as it is, braces and all")
        << Row("-{level} -cf", "Directory", "") << QStringList() << QStringList{""};
    // The last parameter changes fastest: level stays at 1 while threads takes 1 and 4, then level
    // moves to 2.
    QTest::newRow("a product, the first slowest")
        << Row("-I \"zstd -{level} -T{threads}\" -cf", "Directory.l{level}",
               "level=1 2 threads=1 4")
        << QStringList()
        << QStringList{"level=1 threads=1", "level=1 threads=4", "level=2 threads=1",
                       "level=2 threads=4"};
    // Once a row is swept, a name in braces without values is a failure. It gives one problem row,
    // not one for each level.
    QTest::newRow("a name the sweep lacks")
        << Row("-{level} -T{threads} -cf", "Directory", "level=1 2") << QStringList()
        << QStringList{"problem"};
    QTest::newRow("a malformed sweep") << Row("-{level} -cf", "Directory", "level=9..1")
                                       << QStringList() << QStringList{"problem"};
    // The override replaces the row's list and is not merged with it: 19 levels become the two
    // given.
    QTest::newRow("an override of the row's values")
        << Row("-{level} -cf", "Directory", "level=1..19") << QStringList{"level=3 19"}
        << QStringList{"level=3", "level=19"};
    QTest::newRow("an override added to the row's sweep")
        << Row("-{level} -T{threads} -cf", "Directory", "level=1 2") << QStringList{"threads=max"}
        << QStringList{"level=1 threads=8", "level=2 threads=8"};
    QTest::newRow("an override for a row without a sweep")
        << Row("-{level} -cf", "Directory", "") << QStringList{"level=1..3"}
        << QStringList{"level=1", "level=2", "level=3"};
    // The row has no {level}, so the override is passed over; otherwise the same command would
    // come out three times.
    QTest::newRow("an override of a name the row does not use")
        << Row("-cf", "Directory", "") << QStringList{"level=1..3"} << QStringList{""};
    // The limit is checked after the override has joined the row's sweep: 100 × 11 is 1,100,
    // though both parts would pass alone.
    QTest::newRow("an override that makes too many")
        << Row("-{level} -T{threads} -cf", "Directory", "level=1..100")
        << QStringList{"threads=1..11"} << QStringList{"problem"};
    // The exe cell is searched for names as well as the option.
    QTest::newRow("a name in exe") << Row("-cf", "Directory", "v=1 2", "zstd-{v}") << QStringList()
                                   << QStringList{"v=1", "v=2"};
}

void TestSweep::expands() {
    QFETCH(CommandRow, row);
    QFETCH(QStringList, overrides);
    QFETCH(QStringList, rows);
    QList<SweepParameter> given;
    for (const QString& override : overrides) {
        const Sweep sweep = ParseSweep(override, 8);
        // A failed check leaves the function, so first() below is never called on an empty list.
        // An override must hold exactly one parameter.
        QVERIFY2(sweep.ok() && sweep.parameters.size() == 1, qPrintable(sweep.error));
        given << sweep.parameters.first();
    }
    const QList<CommandRow> expanded = ExpandSweeps({row}, given, 8);
    QCOMPARE(Texts(expanded), rows);
    for (const CommandRow& one : expanded) {
        QCOMPARE(one.record, row.record); // every row of a sweep names its table row
        QCOMPARE(one.option, row.option); // the cells as the table has them
    }
}

// A value, the folder's path and name go in once: nothing inserted is looked at again, and a row
// without a sweep keeps its braces.
void TestSweep::valuesGoInOnePass() {
    // The value of level itself contains a placeholder and the word Directory, so a second pass
    // over the result would change it.
    const SweepValues values{{QStringLiteral("level"), QStringLiteral("{x}Directory")},
                             {QStringLiteral("x"), QStringLiteral("9")}};
    // {level} becomes {x}Directory and stays so, the standalone Directory becomes the path with
    // its braces kept, the text's own {x} becomes 9, and {y}, which has no value, is left alone.
    QCOMPARE(ExpandPlaceholders(QStringLiteral("-{level}/Directory/{x}/{y}"),
                                QStringLiteral("/home/{x}/Archive"), QStringLiteral("a{level}"),
                                &values),
             QStringLiteral("-{x}Directory//home/{x}/Archive/9/{y}"));
    QCOMPARE(
        ExpandPlaceholders(QStringLiteral("-{level}"), QStringLiteral("/f"), QStringLiteral("f")),
        QStringLiteral("-{level}"));

    CommandRow row = Row("-I \"zstd -{level}\" -cf", "Directory.l{level}", "level=19");
    const QList<CommandRow> expanded = ExpandSweeps({row}, {}, 8);
    QCOMPARE(expanded.size(), 1);
    // The expanded row still has {level} in its option; the 19 goes in here, from the row's
    // parameters. The archive path is handed in ready-made.
    const ArchiverCommand command =
        BuildCommand(expanded.first(), QStringLiteral("/p/a.l19.tar.zst"), QStringLiteral("/p/a"),
                     QStringLiteral("a"));
    // The quoted part of the option stays a single word after the value has gone in, as tar's -I
    // needs it.
    QCOMPARE(command.words,
             (QStringList{"zstd", "-I", "zstd -19", "-cf", "/p/a.l19.tar.zst", "."}));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSweep)
#include "tst_sweep.moc"
