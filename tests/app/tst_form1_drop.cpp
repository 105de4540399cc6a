// A folder dropped on the real window: confirmation, the run on its worker with real archivers,
// the results grid, refused drops, and closing during a run.
#include "form1_fixture.h"

#include "flex_grid.h"
#include "window_placement.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QtTest>

namespace {

constexpr int kRunTimeoutMs = 120000;

const QString kIdle = QStringLiteral("単一フォルダをドラッグしてください。圧縮を開始します。");

FlexGrid* Results(Form1& form) {
    return form.findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid1"));
}

QString CellText(FlexGrid* grid, int row, int col) {
    const QTableWidgetItem* cell = grid->item(row, col);
    return cell ? cell->text() : QString();
}

QStringList Column(FlexGrid* grid, int col) {
    QStringList texts;
    for (int r = 1; r < grid->rowCount(); ++r)
        texts.append(CellText(grid, r, col));
    return texts;
}

// As the window system delivers a drag: it enters the window, then drops.
void Drop(Form1& form, QMimeData* mime) {
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
}

void DropFolder(Form1& form, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    Drop(form, &mime);
}

// A folder to archive, beside nothing else, with a nested folder and a Japanese name.
QString MakeFolder(const QTemporaryDir& root, const QString& name) {
    const QString folder = root.filePath(name);
    QDir().mkpath(folder + QStringLiteral("/sub"));
    QFile a(folder + QStringLiteral("/a.txt"));
    a.open(QIODevice::WriteOnly);
    a.write(QByteArray(3000, 'k'));
    QFile b(folder + QStringLiteral("/sub/メモ.txt"));
    b.open(QIODevice::WriteOnly);
    b.write("kalvento\n");
    return folder;
}

// The archiver's own test of an archive.
bool ArchiveIsValid(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// "zip" alone would be the archiver library's keyword: the program is named by its path.
const QString kTwoArchivers = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                             "True,tar,-cf,tar,Directory,False,tar,.\n"
                                             "False,7z,a,7z,Directory,False,7z,.\n"
                                             "True,zip,-r -q,zip,Directory,False,/usr/bin/zip,.\n"
                                             "True,none,,fails,,False,false,\n");

const QString kSlowRow = QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                        "True,slow,30,sleep,,False,sleep,\n");

} // namespace

class TestForm1Drop : public QObject {
    Q_OBJECT
private slots:
    void cancelResetsResultsAndRunsNothing();
    void okRunsSelectedRowsAndListsThem();
    void sortOnSizeHeader();
    void nothingSelectedStillCompletes();
    void duringRunDropsAndTogglesAreRefused();
    void refusedDrop_data();
    void refusedDrop();
};

void TestForm1Drop::cancelResetsResultsAndRunsNothing() {
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("写真"));
    FlexGrid* results = Results(form);
    results->setRows(4);
    results->setRow(2);
    results->setCol(1);
    results->setText(QStringLiteral("old"));

    f.prompts.messageAnswers = {Prompts::Answer::Cancel};
    DropFolder(form, folder);
    QTRY_COMPARE(f.prompts.shown.size(), 1);
    const ScriptedPrompts::Shown& box = f.prompts.shown.first();
    QCOMPARE(box.text, folder);
    QCOMPARE(box.title, QStringLiteral("圧縮しますか？"));
    QCOMPARE(box.buttons, Prompts::Buttons::OkCancel);
    QCOMPARE(box.icon, Prompts::Icon::None);
    QCOMPARE(results->Rows(), 2);
    QCOMPARE(results->Cols(), 5);
    QCOMPARE(CellText(results, 0, 0), QStringLiteral("形式"));
    QCOMPARE(Column(results, 1), QStringList{QString()});
    QVERIFY(!form.IsRunning());
    QCOMPARE(form.StatusText(), kIdle);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!QFile::exists(folder + QStringLiteral(".zip")));
    QVERIFY(!QFile::exists(folder + QStringLiteral(".tar")));
}

void TestForm1Drop::okRunsSelectedRowsAndListsThem() {
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("my photos"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    QCOMPARE(form.StatusText(), kIdle);
    DropFolder(form, folder);
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, kRunTimeoutMs);

    QCOMPARE(f.prompts.messageTexts(), (QStringList{folder, QStringLiteral("全圧縮完了")}));
    const ScriptedPrompts::Shown& done = f.prompts.shown.last();
    QCOMPARE(done.title, QString());
    QCOMPARE(done.buttons, Prompts::Buttons::Ok);
    QCOMPARE(done.icon, Prompts::Icon::None);
    QVERIFY(!form.IsRunning());
    QCOMPARE(form.StatusText(), kIdle);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(QDir::cleanPath(QDir::currentPath()), QDir::cleanPath(f.folder.path()));

    FlexGrid* results = Results(form);
    QCOMPARE(results->Rows(), 4); // header and three executed rows, no trailing row
    QCOMPARE(Column(results, 0), (QStringList{"tar", "zip", "none"}));
    const QString tarPath = folder + QStringLiteral(".tar");
    const QString zipPath = folder + QStringLiteral(".zip");
    QCOMPARE(Column(results, 4).mid(0, 2), (QStringList{tarPath, zipPath}));
    QCOMPARE(CellText(results, 1, 1), QStringLiteral("tar -cf ") + tarPath + QStringLiteral(" ."));
    QCOMPARE(CellText(results, 2, 2), QString::number(QFileInfo(zipPath).size()));
    QCOMPARE(CellText(results, 1, 2), QString::number(QFileInfo(tarPath).size()));
    bool isNumber = false;
    CellText(results, 2, 3).toInt(&isNumber);
    QVERIFY(isNumber);
    QVERIFY(ArchiveIsValid(QStringLiteral("unzip"), {QStringLiteral("-tq"), zipPath}));
    QVERIFY(ArchiveIsValid(QStringLiteral("tar"), {QStringLiteral("-tf"), tarPath}));

    // The row whose program failed is marked, and says why.
    QTableWidgetItem* failed = results->item(3, 0);
    QVERIFY(failed);
    QVERIFY(!failed->toolTip().isEmpty());
    QVERIFY(failed->background().style() != Qt::NoBrush);
    QCOMPARE(results->item(1, 0)->background().style(), Qt::NoBrush);

    // Every result can be read whole: the columns grew past their headers where needed.
    for (int r = 1; r < results->Rows(); ++r)
        for (int c = 0; c < results->Cols(); ++c)
            QVERIFY2(results->columnWidth(c) >= results->WidthForText(CellText(results, r, c)),
                     qPrintable(CellText(results, r, c)));
}

void TestForm1Drop::sortOnSizeHeader() {
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("sort"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, kRunTimeoutMs);
    FlexGrid* results = Results(form);
    const QStringList before = Column(results, 0);
    const auto clickHeader = [&](int col) {
        const QRect cell = results->visualRect(results->model()->index(0, col));
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickHeader(0);
    clickHeader(4);
    QCOMPARE(Column(results, 0), before);

    clickHeader(2);
    // tar (10240 bytes) sorts after the few hundred bytes of zip: numbers by value, and the
    // failed row's word after every number.
    const QStringList sizes = Column(results, 2);
    QCOMPARE(Column(results, 0), (QStringList{"zip", "tar", "none"}));
    QVERIFY(sizes[0].toLongLong() < sizes[1].toLongLong());
    QCOMPARE(CellText(results, 1, 4), folder + QStringLiteral(".zip")); // whole rows move
    QCOMPARE(CellText(results, 0, 2), QStringLiteral("サイズ(Byte)"));
}

void TestForm1Drop::nothingSelectedStillCompletes() {
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "False,zip,-r -q,zip,Directory,False,zip,.\n"));
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("none"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.shown.size() == 2, kRunTimeoutMs);
    QCOMPARE(f.prompts.messageTexts().last(), QStringLiteral("全圧縮完了"));
    QCOMPARE(Results(form)->Rows(), 1);
    QCOMPARE(form.StatusText(), kIdle);
}

void TestForm1Drop::duringRunDropsAndTogglesAreRefused() {
    Form1Fixture f;
    f.writeTable(kSlowRow);
    const QByteArray table = f.tableBytes();
    Form1& form = f.open();
    const QString folder = MakeFolder(f.folder, QStringLiteral("slow"));
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder);
    QTRY_VERIFY(form.IsRunning());
    QCOMPARE(form.StatusText(), QStringLiteral("圧縮中"));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QProgressBar* progress = form.findChild<QProgressBar*>();
    QTRY_COMPARE(progress->value(), 1);
    QCOMPARE(progress->maximum(), 1);
    QVERIFY(progress->isVisible());

    DropFolder(form, folder);
    QTRY_COMPARE(f.prompts.shown.size(), 2);
    QCOMPARE(f.prompts.shown.last().text,
             QStringLiteral("圧縮中です。終わってからドラッグしてください。"));
    QVERIFY(form.IsRunning());

    FlexGrid* settings = form.findChild<FlexGrid*>(QStringLiteral("MSHFlexGrid2"));
    const QRect cell = settings->visualRect(settings->model()->index(1, 1));
    QTest::mouseClick(settings->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(CellText(settings, 1, 0), QStringLiteral("True"));
    QCOMPARE(f.tableBytes(), table);

    // The window still answers: it resizes and lays out while the archiver runs.
    form.resize(700, 500);
    QTRY_COMPARE(Results(form)->geometry().right() + 1, form.width());

    // Closing ends the archiver, waits for the worker and saves the placement as usual.
    form.close();
    QVERIFY(!form.IsRunning());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(ReadIniString(f.iniPath(), "WinPos", "Right", ""),
             QString::number(form.GetPlacement().right));
    QCoreApplication::processEvents();
    QCOMPARE(f.prompts.messageTexts().size(), 2); // no completion box after a close
}

void TestForm1Drop::refusedDrop_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("a file") << "file"
                            << "フォルダではありません。単一フォルダをドラッグしてください。";
    QTest::newRow("a missing path")
        << "missing"
        << "フォルダではありません。単一フォルダをドラッグしてください。";
    QTest::newRow("the root") << "root"
                              << "ルートフォルダは圧縮できません。";
    QTest::newRow("a web address")
        << "web"
        << "フォルダのパスがありません。単一フォルダをドラッグしてください。";
    QTest::newRow("text only")
        << "text"
        << "フォルダのパスがありません。単一フォルダをドラッグしてください。";
}

void TestForm1Drop::refusedDrop() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Form1Fixture f;
    f.writeTable(kTwoArchivers);
    Form1& form = f.open();
    QMimeData mime;
    if (kind == QStringLiteral("file"))
        mime.setUrls({QUrl::fromLocalFile(f.tablePath())});
    else if (kind == QStringLiteral("missing"))
        mime.setUrls({QUrl::fromLocalFile(f.path(QStringLiteral("gone")))});
    else if (kind == QStringLiteral("root"))
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/"))});
    else if (kind == QStringLiteral("web"))
        mime.setUrls({QUrl(QStringLiteral("https://example.org/folder"))});
    else
        mime.setText(f.folder.path());
    Drop(form, &mime);
    QTRY_COMPARE(f.prompts.shown.size(), 1);
    QCOMPARE(f.prompts.messageTexts(), QStringList{message});
    QCOMPARE(f.prompts.shown.first().buttons, Prompts::Buttons::Ok);
    QVERIFY(!form.IsRunning());
    QCOMPARE(form.StatusText(), kIdle);
}

QTEST_MAIN(TestForm1Drop)
#include "tst_form1_drop.moc"
