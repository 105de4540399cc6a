// SPDX-License-Identifier: GPL-3.0-or-later
// The results grid after real runs: the measured columns, sorting on values, the marks of the
// best rows, a long run reaching the view in batches, and the header over scrolled rows.
#include "form1_fixture.h"

#include "app/results_model.h"
#include "platform/folder_census.h"
#include "report/result_texts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {

constexpr int kRunTimeoutMs = 180000;

using enum ResultsModel::Column;

QTableView* Results(Form1& form) {
    return Grid(form, "MSHFlexGrid1");
}

// Bytes no archiver can squeeze much, the same on every run.
QByteArray NoiseBytes(int size) {
    QRandomGenerator generator(20240611);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

// A folder of a text that packs well and 3 MB of noise that keeps xz busy.
QString MakeMeasuredFolder(const QTemporaryDir& root) {
    const QString folder = root.filePath(QStringLiteral("写真"));
    QDir().mkpath(folder);
    WriteBytes(folder + QStringLiteral("/notes.txt"), QByteArray("kalvento ").repeated(20000));
    WriteBytes(folder + QStringLiteral("/noise.bin"), NoiseBytes(3'000'000));
    return folder;
}

double Number(const QString& text) {
    bool ok = false;
    const double value = QString(text).remove(u'%').toDouble(&ok);
    return ok ? value : -1;
}

QString StatusOf(QTableView* grid, int row) {
    return CellText(grid, row, Status);
}

// tar, then gzip'd tar (smaller), then zip, and a row that fails: enough to order every column.
QString SortTable() {
    return QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                          "True,tar,-cf,tar,Directory,False,tar,.\n"
                          "True,none,,fails,,False,false,\n"
                          "True,tgz,-czf,tgz,Directory,False,tar,.\n"
                          "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n");
}

} // namespace

class TestForm1Results : public QObject {
    Q_OBJECT
private slots:
    void measuredColumnsFromARealRun();
    void numericSort_data();
    void numericSort();
    void otherHeadersDoNotSort();
    void smallestAndFastestAreMarked();
    void manyFastRowsArriveInBatches();
    void differingArchiveIsNeverTheBest();
    void repeatsChosenInTheDialog();
    void removeArchivesChosenInTheDialog();
    void storedMeasureSettings_data();
    void storedMeasureSettings();
    void savedResultsOpenAgain();
    void sweepsAndOwnExtractionInTheWindow();
    void resultFilesRefused_data();
    void resultFilesRefused();
    void numbersAlignRight();
    void columnsChosenFromTheHeader();
    void columnChoiceThatCannotBeKept();
};

// A CPU-bound archiver, a quick one, the archiver library and a failure, over one folder.
void TestForm1Results::measuredColumnsFromARealRun() {
    Form1Fixture f;
    // The library route takes its library from the program folder.
    QVERIFY(QFile::copy(QStringLiteral(KALVENTO_TEST_LIBS "/libZIP32J.so"),
                        f.path(QStringLiteral("libZIP32J.so"))));
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar.xz,-cf,xz -9,Directory,False,tar,-I \"xz -9\" .\n"
                                "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n"
                                "True,zip,-r,library,Directory_lib,False,zip,.\n"
                                "True,fail,,fails,,False,%1,\n")
                     .arg(QStringLiteral(KALVENTO_TEST_FIXTURES "/fail.sh")));
    Form1& form = f.open();
    const QString folder = MakeMeasuredFolder(f.folder);
    QVERIFY(RunOver(f, form, folder));
    QCOMPARE(f.prompts.messageTexts().last(), QStringLiteral("全圧縮完了"));

    const platform::FolderCensus census = platform::TakeFolderCensus(folder);
    const double inputBytes = double(census.bytes);
    QLabel* input = form.findChild<QLabel*>(QStringLiteral("InputText"));
    QCOMPARE(input->text(), InputSummaryText(census));
    QCOMPARE(input->toolTip(), QString());

    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(ColumnTexts(grid, Format), (QStringList{"tar.xz", "zip", "zip", "fail"}));
    const QStringList archives = {folder + ".tar.xz", folder + ".zip", folder + "_lib.zip"};
    QCOMPARE(ColumnTexts(grid, Archive).mid(0, 3), archives);
    QCOMPARE(CellText(grid, 0, Command),
             QStringLiteral("tar -cf ") + archives[0] + QStringLiteral(" -I \"xz -9\" ."));
    for (int r = 0; r < 3; ++r) {
        const QString row = QString::number(r);
        QCOMPARE(StatusOf(grid, r), QStringLiteral("OK"));
        const qint64 size = QFileInfo(archives[r]).size();
        QCOMPARE(CellText(grid, r, Size), QString::number(size));
        QCOMPARE(CellText(grid, r, Ratio), PercentText(100.0 * double(size) / inputBytes));
        // Wall seconds with three decimals; the whole seconds are the same time rounded.
        const QString wall = CellText(grid, r, Wall);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$")).match(wall).hasMatch(),
                 qPrintable(row + wall));
        QCOMPARE(CellText(grid, r, Time), QString::number(qRound64(Number(wall))));
        QVERIFY2(Number(CellText(grid, r, Speed)) >= 0, qPrintable(row));
    }
    // The archivers' archives read back hold the folder; the reading has its time and speed.
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(CellText(grid, r, Verify), QStringLiteral("一致"));
        const QString extract = CellText(grid, r, Extract);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$")).match(extract).hasMatch(),
                 qPrintable(extract));
        QVERIFY2(!CellText(grid, r, ExtractSpeed).isEmpty(), qPrintable(extract));
    }
    // Noise through xz -9 takes a measurable time, on the processor: CPU time and speed follow.
    QVERIFY2(Number(CellText(grid, 0, Cpu)) > 0, qPrintable(CellText(grid, 0, Cpu)));
    QVERIFY(Number(CellText(grid, 0, Wall)) > 0);
    QVERIFY(Number(CellText(grid, 0, Speed)) > 0);
    QVERIFY(Number(CellText(grid, 0, Memory)) > 0);
    QVERIFY(Number(CellText(grid, 1, Memory)) > 0);
    // The library runs inside our process: the peak memory would be ours, so it stays unknown.
    QCOMPARE(CellText(grid, 2, Memory), QString());

    // The failed row: its word, no ratio or speed, pale red with its detail.
    QCOMPARE(StatusOf(grid, 3), StatusText(RowResult::Status::ExitFailed));
    QCOMPARE(CellText(grid, 3, Ratio), QString());
    QCOMPARE(CellText(grid, 3, Speed), QString());
    QCOMPARE(CellText(grid, 3, Verify), QString());
    const QModelIndex failed = grid->model()->index(3, Wall);
    QCOMPARE(failed.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 220, 220));
    QVERIFY2(failed.data(Qt::ToolTipRole).toString().contains(QStringLiteral("cannot make")),
             qPrintable(failed.data(Qt::ToolTipRole).toString()));
}

void TestForm1Results::numericSort_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("size") << int(Size);
    QTest::newRow("time") << int(Time);
    QTest::newRow("ratio") << int(Ratio);
    QTest::newRow("wall") << int(Wall);
    QTest::newRow("speed") << int(Speed);
    QTest::newRow("cpu") << int(Cpu);
    QTest::newRow("memory") << int(Memory);
}

// First click ascending, second descending, by value; the failed row stays last both times.
void TestForm1Results::numericSort() {
    QFETCH(int, column);
    Form1Fixture f;
    f.writeTable(SortTable());
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("sort"));
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 4);

    const auto check = [&](bool ascending) {
        QCOMPARE(CellText(grid, 3, Format), QStringLiteral("none"));
        for (int r = 0; r + 1 < 3; ++r) {
            const double a = Number(CellText(grid, r, column));
            const double b = Number(CellText(grid, r + 1, column));
            QVERIFY2(ascending ? a <= b : a >= b,
                     qPrintable(QStringLiteral("%1 %2").arg(CellText(grid, r, column),
                                                            CellText(grid, r + 1, column))));
        }
    };
    // The header shows the column the rows are sorted by and which way.
    QHeaderView* header = grid->horizontalHeader();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), -1);
    ClickHeader(grid, column);
    check(true);
    QCOMPARE(header->sortIndicatorSection(), column);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    if (column == Size) // sizes differ, so the order is known: by value, not as text
        QCOMPARE(ColumnTexts(grid, Format), (QStringList{"tgz", "zip", "tar", "none"}));
    ClickHeader(grid, column);
    check(false);
    QCOMPARE(header->sortIndicatorSection(), column);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    if (column == Size)
        QCOMPARE(ColumnTexts(grid, Format), (QStringList{"tar", "zip", "tgz", "none"}));
    // Whole rows move: each archive still sits beside its own format.
    for (int r = 0; r < 3; ++r)
        QVERIFY(CellText(grid, r, Archive).endsWith(u'.' + CellText(grid, r, Format)));
}

void TestForm1Results::otherHeadersDoNotSort() {
    Form1Fixture f;
    f.writeTable(SortTable());
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("order"));
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    const QStringList before = ColumnTexts(grid, Format);
    QCOMPARE(before, (QStringList{"tar", "none", "tgz", "zip"}));
    for (int column : {int(Format), int(Command), int(Archive), int(Status)}) {
        ClickHeader(grid, column);
        QCOMPARE(ColumnTexts(grid, Format), before);
        QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), -1);
    }
    // Sorted by size, a click on a text's header leaves the mark where the order comes from.
    ClickHeader(grid, Size);
    ClickHeader(grid, Archive);
    QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), int(Size));
    QCOMPARE(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    // A new run starts unsorted again.
    QVERIFY(RunOver(f, form, folder));
    QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), -1);
}

// The smallest archive and the shortest wall time among the rows that succeeded are bold and say
// why; a sort moves the marks with their rows.
void TestForm1Results::smallestAndFastestAreMarked() {
    Form1Fixture f;
    f.writeTable(SortTable());
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("marks"));
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);

    const auto marked = [&](int column) {
        QList<int> rows;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QModelIndex cell = grid->model()->index(r, column);
            if (cell.data(Qt::FontRole).value<QFont>().bold())
                rows.append(r);
        }
        return rows;
    };
    for (int pass = 0; pass < 2; ++pass) {
        const QList<int> smallest = marked(Size);
        QCOMPARE(smallest.size(), 1);
        QCOMPARE(CellText(grid, smallest[0], Format), QStringLiteral("tgz"));
        QCOMPARE(grid->model()->index(smallest[0], Size).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("最小の書庫（成功した行のうち）"));
        const QList<int> fastest = marked(Wall);
        QCOMPARE(fastest.size(), 1);
        QCOMPARE(StatusOf(grid, fastest[0]), QStringLiteral("OK"));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (StatusOf(grid, r) == QStringLiteral("OK"))
                QVERIFY(Number(CellText(grid, fastest[0], Wall)) <=
                        Number(CellText(grid, r, Wall)));
        QCOMPARE(grid->model()->index(fastest[0], Wall).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("最速（成功した行のうち実時間が最短）"));
        QVERIFY(!grid->model()->index(smallest[0], Command).data(Qt::FontRole).isValid());
        // A bold text fits its column as a plain one does: the marks move as rows come.
        QFont bold = grid->font();
        bold.setBold(true);
        for (int c = 0; c < ResultsModel::ColumnCount; ++c)
            for (int r : marked(c))
                QVERIFY2(grid->columnWidth(c) >=
                             QFontMetrics(bold).horizontalAdvance(CellText(grid, r, c)),
                         qPrintable(CellText(grid, r, c)));
        ClickHeader(grid, Size);
    }
}

// A zip that leaves the hidden file out is the smallest archive, but it does not hold the folder:
// marked as differing, with what it lacks, and the full one is the smallest of the view.
void TestForm1Results::differingArchiveIsNeverTheBest() {
    Form1Fixture f;
    f.writeTable(QStringLiteral(
        "select,ext,option,Doc,to,move,exe,from\n"
        "True,zip,-r -q,all,Directory,False,/usr/bin/zip,.\n"
        "True,zip,-r -q,no hidden,Directory_nohidden,False,/usr/bin/zip,. -x .hidden\n"));
    Form1& form = f.open();
    const QString folder = MakeMeasuredFolder(f.folder);
    WriteBytes(folder + QStringLiteral("/.hidden"), NoiseBytes(200'000));
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(StatusOf(grid, 0), QStringLiteral("OK"));
    QCOMPARE(StatusOf(grid, 1), QStringLiteral("OK"));
    QCOMPARE(CellText(grid, 0, Verify), QStringLiteral("一致"));
    QCOMPARE(CellText(grid, 1, Verify), QStringLiteral("不一致"));
    QVERIFY(Number(CellText(grid, 1, Size)) < Number(CellText(grid, 0, Size)));
    const QModelIndex differs = grid->model()->index(1, Verify);
    QCOMPARE(differs.data(Qt::ToolTipRole).toString(), QStringLiteral("書庫にない: .hidden"));
    QVERIFY(differs.data(Qt::BackgroundRole).value<QBrush>().color() != QColor(255, 220, 220));
    QVERIFY(differs.data(Qt::BackgroundRole).isValid());
    QVERIFY(grid->model()->index(0, Size).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!grid->model()->index(1, Size).data(Qt::FontRole).value<QFont>().bold());
}

// Hundreds of rows that each take a millisecond or so: the view gets them in a few insertions,
// not one per row; afterwards the header stays in place over rows scrolled far down.
void TestForm1Results::manyFastRowsArriveInBatches() {
    constexpr int kRows = 400;
    Form1Fixture f;
    QString table = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n");
    for (int i = 0; i < kRows; ++i)
        table += QStringLiteral("True,none,,nothing,,False,true,\n");
    f.writeTable(table);
    Form1& form = f.open();
    QTableView* grid = Results(form);
    QAbstractItemModel* model = grid->model();
    const QString folder = MakeFolder(f.folder, QStringLiteral("many"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY(form.IsRunning());
    QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QTRY_VERIFY_WITH_TIMEOUT(!form.IsRunning(), kRunTimeoutMs);

    QCOMPARE(model->rowCount(), kRows);
    QCOMPARE(resets.size(), 0);
    int inserted = 0;
    for (const QList<QVariant>& call : inserts)
        inserted += call.at(2).toInt() - call.at(1).toInt() + 1;
    QCOMPARE(inserted, kRows);
    QVERIFY2(inserts.size() * 4 <= kRows, qPrintable(QString::number(inserts.size())));

    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QVERIFY(grid->rowAt(0) >= 100);
    QHeaderView* header = grid->horizontalHeader();
    QVERIFY(header->isVisible());
    QVERIFY(header->geometry().top() <= grid->frameWidth());
    QCOMPARE(grid->viewport()->geometry().top(), header->geometry().bottom() + 1);
}

// The dialog's choice is kept in the INI beside the window's placement and measures the next run:
// every row three times after a warm-up, the median shown, the spread in the tooltip.
void TestForm1Results::repeatsChosenInTheDialog() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"
                                "True,tgz,-czf,tgz,Directory,False,tar,.\n"));
    QVERIFY(WriteIniString(f.iniPath(), "WinPos", "Left", "10"));
    Form1& form = f.open();
    bool answered = false;
    QTimer::singleShot(0, &form, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("測定の設定"));
        dialog->findChild<QSpinBox*>(QStringLiteral("Repeats"))->setValue(3);
        dialog->findChild<QSpinBox*>(QStringLiteral("Warmup"))->setValue(1);
        dialog->findChild<QCheckBox*>(QStringLiteral("Interleave"))->setChecked(false);
        auto* cache = dialog->findChild<QComboBox*>(QStringLiteral("Cache"));
        cache->setCurrentIndex(cache->findData(int(CacheState::Warm)));
        auto* verify = dialog->findChild<QCheckBox*>(QStringLiteral("Verify"));
        QVERIFY(verify->isChecked());
        verify->setChecked(false);
        answered = true;
        dialog->accept();
    });
    form.findChild<QAction*>(QStringLiteral("mnMeasure"))->trigger();
    QVERIFY(answered);
    QCOMPARE(ReadIniString(f.iniPath(), "Measure", "Repeats", ""), QStringLiteral("3"));
    QCOMPARE(ReadIniString(f.iniPath(), "Measure", "Warmup", ""), QStringLiteral("1"));
    QCOMPARE(ReadIniString(f.iniPath(), "Measure", "Interleave", ""), QStringLiteral("0"));
    QCOMPARE(ReadIniString(f.iniPath(), "Measure", "Cache", ""), QStringLiteral("Warm"));
    QCOMPARE(ReadIniString(f.iniPath(), "Measure", "Verify", ""), QStringLiteral("0"));
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Left", ""), QStringLiteral("10"));

    const QString folder = MakeMeasuredFolder(f.folder);
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(StatusOf(grid, r), QStringLiteral("OK"));
        QCOMPARE(CellText(grid, r, Verify), QString()); // switched off
        const QString tip = grid->model()->index(r, Wall).data(Qt::ToolTipRole).toString();
        QVERIFY2(tip.contains(QStringLiteral("中央値 ")) &&
                     tip.contains(QStringLiteral("（3 回）")),
                 qPrintable(tip));
        QVERIFY2(tip.contains(QStringLiteral("平均 ")), qPrintable(tip));
    }
    // The same archive each time: the last repeat's, no numbered copies beside it.
    QVERIFY(QFile::exists(folder + QStringLiteral(".tar")));
    QVERIFY(!QFile::exists(folder + QStringLiteral("_0.tar")));
    const QString input = form.findChild<QLabel*>(QStringLiteral("InputText"))->text();
    QVERIFY2(input.contains(QStringLiteral("3 回 + ウォームアップ 1 回")), qPrintable(input));
    auto* progress = form.findChild<QProgressBar*>();
    QCOMPARE(progress->maximum(), 8);

    // A new window starts with what was kept.
    f.form.reset();
    Form1 again(f.options());
    QCOMPARE(again.Measure().plan.repeats, 3);
    QCOMPARE(again.Measure().plan.warmup, 1);
    QCOMPARE(again.Measure().plan.interleave, false);
    QCOMPARE(again.Measure().plan.cache, CacheState::Warm);
    QCOMPARE(again.Measure().verify, false);
}

// Kept in the INI, the choice reaches the next run: the archive of a row that went well goes once
// it is checked, the grid still names it and says it went; a failed row's archive stays.
void TestForm1Results::removeArchivesChosenInTheDialog() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"
                                "True,bad,-cf,bad,Directory,False,tar,. no-such-file\n"));
    Form1& form = f.open();
    QCOMPARE(form.Measure().removeArchives, false);
    bool answered = false;
    QTimer::singleShot(0, &form, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* remove = dialog->findChild<QCheckBox*>(QStringLiteral("RemoveArchives"));
        QVERIFY(remove);
        QCOMPARE(remove->text(), QStringLiteral("測定後にアーカイブを削除する"));
        QVERIFY(!remove->isChecked());
        remove->setChecked(true);
        answered = true;
        dialog->accept();
    });
    form.findChild<QAction*>(QStringLiteral("mnMeasure"))->trigger();
    QVERIFY(answered);
    QCOMPARE(ReadIniString(f.iniPath(), "Measure", "RemoveArchives", ""), QStringLiteral("1"));

    const QString folder = MakeMeasuredFolder(f.folder);
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(StatusOf(grid, 0), QStringLiteral("OK"));
    QCOMPARE(CellText(grid, 0, Verify), QStringLiteral("一致"));
    QCOMPARE(CellText(grid, 0, Archive), folder + QStringLiteral(".tar"));
    QCOMPARE(grid->model()->index(0, Archive).data(Qt::ToolTipRole).toString(),
             QStringLiteral("測定後に削除しました"));
    QVERIFY(!QFile::exists(folder + QStringLiteral(".tar")));
    QVERIFY(StatusOf(grid, 1) != QStringLiteral("OK"));
    QVERIFY(QFileInfo(folder + QStringLiteral(".bad")).size() > 0);

    f.form.reset();
    Form1 again(f.options());
    QCOMPARE(again.Measure().removeArchives, true);
}

// What a hand-edited INI may hold: a value out of range or no number falls back to its default.
void TestForm1Results::storedMeasureSettings_data() {
    QTest::addColumn<QString>("repeats");
    QTest::addColumn<QString>("warmup");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<int>("wantRepeats");
    QTest::addColumn<int>("wantWarmup");
    QTest::addColumn<int>("wantCache");
    QTest::newRow("nothing stored") << ""
                                    << ""
                                    << "" << 1 << 0 << int(CacheState::AsItIs);
    QTest::newRow("in range, blanks around") << " 5 "
                                             << "2"
                                             << " cold " << 5 << 2 << int(CacheState::Cold);
    QTest::newRow("zero repeats") << "0"
                                  << "-1"
                                  << "hot" << 1 << 0 << int(CacheState::AsItIs);
    QTest::newRow("too many") << "1001"
                              << "101"
                              << "Warm" << 1 << 0 << int(CacheState::Warm);
    QTest::newRow("not numbers") << "three"
                                 << "1.5"
                                 << "" << 1 << 0 << int(CacheState::AsItIs);
}

void TestForm1Results::storedMeasureSettings() {
    QFETCH(QString, repeats);
    QFETCH(QString, warmup);
    QFETCH(QString, cache);
    QFETCH(int, wantRepeats);
    QFETCH(int, wantWarmup);
    QFETCH(int, wantCache);
    Form1Fixture f;
    f.writeTable(SortTable());
    if (!repeats.isEmpty())
        QVERIFY(WriteIniString(f.iniPath(), "Measure", "Repeats", repeats));
    if (!warmup.isEmpty())
        QVERIFY(WriteIniString(f.iniPath(), "Measure", "Warmup", warmup));
    if (!cache.isEmpty())
        QVERIFY(WriteIniString(f.iniPath(), "Measure", "Cache", cache));
    Form1& form = f.open();
    QCOMPARE(form.Measure().plan.repeats, wantRepeats);
    QCOMPARE(form.Measure().plan.warmup, wantWarmup);
    QCOMPARE(int(form.Measure().plan.cache), wantCache);
}

// A run saved through 結果 → 結果を保存… in each format, then opened in a new window: the grid
// shows what it showed, a sort included.
void TestForm1Results::savedResultsOpenAgain() {
    Form1Fixture f;
    f.writeTable(SortTable());
    QVERIFY(WriteIniString(f.iniPath(), "Measure", "Repeats", "2"));
    Form1& form = f.open();
    const QString folder = MakeMeasuredFolder(f.folder);
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 4);
    QStringList shown;
    for (int r = 0; r < 4; ++r)
        shown << RowTexts(grid, r).join(u'|');

    const QString json = f.path(QStringLiteral("saved.json"));
    const QString csv = f.path(QStringLiteral("saved.CSV"));
    const QString markdown = f.path(QStringLiteral("saved.md"));
    const QString html = f.path(QStringLiteral("saved.html"));
    f.prompts.saveFileAnswers = {json, csv, markdown, html};
    for (int i = 0; i < 4; ++i)
        form.findChild<QAction*>(QStringLiteral("mnSaveResults"))->trigger();
    QCOMPARE(f.prompts.unexpected, 0);
    const ScriptedPrompts::Shown& dialog = f.prompts.shown[f.prompts.shown.size() - 4];
    QCOMPARE(dialog.kind, ScriptedPrompts::Shown::Kind::SaveFile);
    QCOMPARE(dialog.text, f.folder.filePath(QStringLiteral("写真-kalvento.json")));
    QCOMPARE(dialog.filters.last().second, QStringLiteral("*.html"));
    QVERIFY(QFile(csv).size() > 0);
    QVERIFY(QFile(markdown).size() > 0);
    QFile report(html);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray page = report.readAll();
    QVERIFY(page.startsWith("<!DOCTYPE html>"));
    QCOMPARE(page.count("<tr data-place=") + page.count("<tr class="), 4);
    // A name with another extension is told which ones there are, and nothing is written.
    const QString text = f.path(QStringLiteral("saved.txt"));
    f.prompts.saveFileAnswers = {text};
    form.findChild<QAction*>(QStringLiteral("mnSaveResults"))->trigger();
    QCOMPARE(f.prompts.messageTexts().last(),
             QStringLiteral("ファイル名の拡張子を .json、.csv、.md、.html "
                            "のどれかにしてください。保存していません。"));
    QVERIFY(!QFileInfo::exists(text));
    QFile saved(json);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.contains("\"schema\": 1"));
    QVERIFY(bytes.contains("\"repeats\": 2"));

    f.form.reset();
    Form1 again(f.options());
    f.prompts.openFileAnswers = {json};
    again.findChild<QAction*>(QStringLiteral("mnOpenResults"))->trigger();
    QCOMPARE(f.prompts.unexpected, 0);
    QTableView* reopened = Grid(again, "MSHFlexGrid1");
    QCOMPARE(reopened->model()->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        QCOMPARE(RowTexts(reopened, r).join(u'|'), shown[r]);
    const QString tip = reopened->model()->index(0, Wall).data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QStringLiteral("（2 回）")), qPrintable(tip));
    const QString input = again.findChild<QLabel*>(QStringLiteral("InputText"))->text();
    QVERIFY2(input.startsWith(QStringLiteral("写真: 入力: 2 ファイル")), qPrintable(input));

    // What was opened can be saved again, to the same bytes.
    const QString copy = f.path(QStringLiteral("copy.json"));
    f.prompts.saveFileAnswers = {copy};
    again.findChild<QAction*>(QStringLiteral("mnSaveResults"))->trigger();
    QFile copied(copy);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), bytes);
}

// A table with a sweep and an unpack cell: a grid row for each value, with its values, the
// archiver's own extraction and its check; saved and opened again, the grid shows the same.
void TestForm1Results::sweepsAndOwnExtractionInTheWindow() {
    Form1Fixture f;
    f.writeTable(QStringLiteral(
        "select,ext,option,Doc,to,move,exe,from,sweep,unpack\n"
        "True,tar.gz,--force-local -I \"gzip -{level}\" -cf,,Directory.l{level},False,tar,.,"
        "level=1 9,tar --force-local -xf {file}\n"
        "True,tar,--force-local -cf,,Directory,False,tar,.,,\n"));
    Form1& form = f.open();
    const QString folder = MakeMeasuredFolder(f.folder);
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(CellText(grid, 0, Settings), QStringLiteral("level=1"));
    QCOMPARE(CellText(grid, 1, Settings), QStringLiteral("level=9"));
    QCOMPARE(CellText(grid, 2, Settings), QString());
    QCOMPARE(CellText(grid, 0, Archive), folder + QStringLiteral(".l1.tar.gz"));
    for (int r = 0; r < 2; ++r) {
        QVERIFY2(Number(CellText(grid, r, Unpack)) > 0, qPrintable(CellText(grid, r, Unpack)));
        QCOMPARE(CellText(grid, r, UnpackVerify), QStringLiteral("一致"));
        QVERIFY(Number(CellText(grid, r, Parallelism)) > 0);
    }
    QCOMPARE(CellText(grid, 2, Unpack), QString());
    QStringList shown;
    for (int r = 0; r < 3; ++r)
        shown << RowTexts(grid, r).join(u'|');

    const QString json = f.path(QStringLiteral("swept.json"));
    f.prompts.saveFileAnswers = {json};
    form.findChild<QAction*>(QStringLiteral("mnSaveResults"))->trigger();
    f.form.reset();
    Form1 again(f.options());
    f.prompts.openFileAnswers = {json};
    again.findChild<QAction*>(QStringLiteral("mnOpenResults"))->trigger();
    QTableView* reopened = Grid(again, "MSHFlexGrid1");
    QCOMPARE(reopened->model()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(RowTexts(reopened, r).join(u'|'), shown[r]);
}

// Files that are not results, names without a known extension, nothing to save: a message each,
// and nothing written or shown.
void TestForm1Results::resultFilesRefused_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("content"); // of the file opened
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing run yet")
        << "mnSaveResults" << QByteArray()
        << "保存する結果がありません。フォルダをドラッグして実行してから保存してください。";
    QTest::newRow("not JSON") << "mnOpenResults" << QByteArray("select,ext\r\n")
                              << "結果を開けませんでした。\n";
    QTest::newRow("JSON of another program")
        << "mnOpenResults" << QByteArray("{\"name\": \"x\"}") << "結果を開けませんでした。\n";
    QTest::newRow("a newer layout")
        << "mnOpenResults" << QByteArray("{\"schema\": 99, \"rows\": []}")
        << "結果を開けませんでした。\n";
    QTest::newRow("missing file") << "mnOpenResults" << QByteArray()
                                  << "結果を開けませんでした。\n";
    // Opened as a file is, it would wait for a writer that never comes.
    QTest::newRow("a FIFO") << "mnOpenResults" << QByteArray("FIFO")
                            << "結果を開けませんでした。\n通常のファイルではありません";
}

void TestForm1Results::resultFilesRefused() {
    QFETCH(QString, action);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Form1Fixture f;
    f.writeTable(SortTable());
    Form1& form = f.open();
    const QString file = f.path(QStringLiteral("result.json"));
    if (content == "FIFO")
        QVERIFY(mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    else if (!content.isEmpty())
        QVERIFY(WriteBytes(file, content));
    f.prompts.openFileAnswers = {file};
    form.findChild<QAction*>(action)->trigger();
    const QStringList texts = f.prompts.messageTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(message), qPrintable(texts.first()));
    // The reason follows on its own line.
    QVERIFY2(!message.endsWith(u'\n') || texts.first().size() > message.size(),
             qPrintable(texts.first()));
    QCOMPARE(Results(form)->model()->rowCount(), 0);
}

// Every column of numbers is read right-aligned, the first columns' sizes and seconds too; the
// texts keep the left.
void TestForm1Results::numbersAlignRight() {
    Form1Fixture f;
    f.writeTable(SortTable());
    Form1& form = f.open();
    QVERIFY(RunOver(f, form, MakeFolder(f.folder, QStringLiteral("align"))));
    QTableView* grid = Results(form);
    const auto alignment = [&](int column) {
        return Qt::Alignment(grid->model()->index(0, column).data(Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    for (int column : {Size, Time, Ratio, Wall, Speed, Cpu, Parallelism, Memory, Extract,
                       ExtractSpeed, Unpack, UnpackSpeed, UnpackCpu, UnpackMemory})
        QVERIFY2(alignment(column) == Qt::AlignRight,
                 qPrintable(grid->model()->headerData(column, Qt::Horizontal).toString()));
    for (int column : {Format, Command, Archive, Settings, Verify, Status})
        QVERIFY(!(alignment(column) & Qt::AlignRight));
}

// The header's context menu hides and shows columns; the choice is kept in the INI by the columns'
// names, read by the next window whatever its language, kept over a new run, and what is copied
// keeps every column. 形式 cannot be hidden. Each new run starts at the first column.
void TestForm1Results::columnsChosenFromTheHeader() {
    Form1Fixture f;
    f.writeTable(SortTable());
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("columns"));
    QVERIFY(RunOver(f, form, folder));
    QTableView* grid = Results(form);
    QHeaderView* header = grid->horizontalHeader();
    const auto chooser = [&]() -> QMenu* {
        const QPoint at(header->sectionViewportPosition(Size) + 4, header->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(header->viewport(), &event);
        auto* menu = grid->findChild<QMenu*>(QStringLiteral("mnColumns"));
        return menu && menu->isVisible() ? menu : nullptr;
    };
    const auto item = [&](QMenu* menu, const char* key) {
        return menu->findChild<QAction*>(QStringLiteral("mnColumn_") + QString::fromLatin1(key));
    };
    QMenu* menu = chooser();
    QVERIFY(menu);
    QVERIFY(item(menu, "size")->isChecked());
    QVERIFY(!item(menu, "format")->isEnabled());
    item(menu, "size")->trigger();
    item(menu, "unpack_cpu")->trigger();
    menu->close();
    QVERIFY(grid->isColumnHidden(Size));
    QVERIFY(grid->isColumnHidden(UnpackCpu));
    QVERIFY(!grid->isColumnHidden(Format));
    QCOMPARE(ReadIniString(f.iniPath(), "Columns", "Hidden", ""),
             QStringLiteral("size,unpack_cpu"));

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, Format));
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), RowTexts(grid, 1).join(u'\t'));
    QVERIFY(QGuiApplication::clipboard()->text().contains(CellText(grid, 1, Size)));

    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    QVERIFY(RunOver(f, form, folder));
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
    QVERIFY(grid->isColumnHidden(Size));

    // Shown again: as wide as its texts, in bold where a cell is.
    menu = chooser();
    item(menu, "size")->trigger();
    menu->close();
    QVERIFY(!grid->isColumnHidden(Size));
    QFont bold = grid->font();
    bold.setBold(true);
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        QVERIFY(grid->columnWidth(Size) >=
                QFontMetrics(bold).horizontalAdvance(CellText(grid, r, Size)));
    QCOMPARE(ReadIniString(f.iniPath(), "Columns", "Hidden", ""), QStringLiteral("unpack_cpu"));

    // Keys in any case, around spaces; a name nobody knows and 形式 are passed over.
    QVERIFY(WriteIniString(f.iniPath(), "Columns", "Hidden", " STATUS ,nonsense,format,ratio"));
    f.form.reset();
    Form1& again = f.open();
    QTableView* reopened = Results(again);
    for (int c = 0; c < ResultsModel::ColumnCount; ++c)
        QCOMPARE(reopened->isColumnHidden(c), c == Status || c == Ratio);
    QCOMPARE(f.prompts.messageTexts(), (QStringList{folder, QStringLiteral("全圧縮完了"), folder,
                                                    QStringLiteral("全圧縮完了")}));
}

// An INI that cannot be written: the column is hidden until the window closes, and the user is
// told so.
void TestForm1Results::columnChoiceThatCannotBeKept() {
    Form1Fixture f;
    f.writeTable(SortTable());
    Form1Options options = f.options();
    options.iniPath = f.path(QStringLiteral("a folder"));
    QVERIFY(QDir().mkpath(options.iniPath));
    Form1& form = f.open(options);
    auto* size = form.findChild<QAction*>(QStringLiteral("mnColumn_size"));
    QVERIFY(size);
    size->trigger();
    QVERIFY(Results(form)->isColumnHidden(Size));
    QVERIFY(!size->isChecked());
    QCOMPARE(f.prompts.messageTexts(),
             QStringList{QStringLiteral("表示する列を設定ファイルに保存できませんでした。"
                                        "終了するまではこの表示のままです。")});
}

QTEST_MAIN(TestForm1Results)
#include "tst_form1_results.moc"
