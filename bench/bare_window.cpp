// SPDX-License-Identifier: GPL-3.0-or-later
// The other side of bench_startup: a bare Qt window with what Kalvento's first screen shows, and
// nothing more. A main window of the same size and font, the same menu titles, the two grids with
// the same headers (the settings grid filled from the command table given, by its select, ext,
// option and Doc columns), the two captions and the status bar with its text and 中止 button.
// Plain Qt Widgets: it links nothing of Kalvento's.
//   bench_bare_window TABLE.csv
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QTableWidget* Grid(const QStringList& headers, QWidget* parent) {
    auto* grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setWordWrap(false);
    return grid;
}

// The table's select, ext, option and Doc cells, row by row, as the settings grid shows them.
void Fill(QTableWidget* grid, const QString& tablePath) {
    QFile file(tablePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return;
    const QStringList names = lines.takeFirst().trimmed().split(QLatin1Char(','));
    const QList<qsizetype> columns = {
        names.indexOf(QLatin1String("select")), names.indexOf(QLatin1String("ext")),
        names.indexOf(QLatin1String("option")), names.indexOf(QLatin1String("Doc"))};
    for (const QString& line : lines) {
        const QStringList cells = line.trimmed().split(QLatin1Char(','));
        if (line.trimmed().isEmpty())
            continue;
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < columns.size(); ++c)
            grid->setItem(row, c, new QTableWidgetItem(cells.value(columns[c]).trimmed()));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kalvento Ver1.1"));
    window.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    for (const char* title : {"Exe,Dllの入手", "ランキングサイトを開く", "ドキュメントを開く",
                              "圧縮", "設定", "結果", "ヘルプ"})
        window.menuBar()->addMenu(QString::fromUtf8(title));

    auto* client = new QWidget(&window);
    auto* layout = new QVBoxLayout(client);
    const QChar wide(0x3000);
    layout->addWidget(new QLabel(QStringLiteral("設定欄"), client));
    QTableWidget* settings =
        Grid({QStringLiteral("圧縮実行"), QStringLiteral("拡張子"),
              QString(6, wide) + QStringLiteral("オプション") + QString(5, wide),
              QString(16, wide) + QStringLiteral("説明") + QString(19, wide)},
             client);
    if (argc > 1)
        Fill(settings, QString::fromLocal8Bit(argv[1]));
    layout->addWidget(settings);
    layout->addWidget(new QLabel(QStringLiteral("結果欄"), client));
    layout->addWidget(Grid({QStringLiteral("形式"),
                            QString(12, wide) + QStringLiteral("コマンド") + QString(11, wide),
                            QStringLiteral("サイズ(Byte)"),
                            QStringLiteral("時間(Sec)"),
                            QString(4, wide) + QStringLiteral("書庫名") + QString(4, wide),
                            QStringLiteral("設定"),
                            QStringLiteral("圧縮率"),
                            QStringLiteral("実時間(秒)"),
                            QStringLiteral("速度(MB/s)"),
                            QStringLiteral("CPU(秒)"),
                            QStringLiteral("並列度"),
                            QStringLiteral("最大メモリ(MB)"),
                            QStringLiteral("検証"),
                            QStringLiteral("展開(秒)"),
                            QStringLiteral("展開速度(MB/s)"),
                            QStringLiteral("解凍(秒)"),
                            QStringLiteral("解凍速度(MB/s)"),
                            QStringLiteral("解凍CPU(秒)"),
                            QStringLiteral("解凍メモリ(MB)"),
                            QStringLiteral("解凍検証"),
                            QStringLiteral("状態")},
                           client));
    window.setCentralWidget(client);

    window.statusBar()->addWidget(
        new QLabel(QStringLiteral("単一フォルダをドラッグしてください。圧縮を開始します。")), 1);
    auto* stop = new QToolButton;
    stop->setText(QStringLiteral("中止"));
    stop->setAutoRaise(true);
    stop->setEnabled(false);
    window.statusBar()->addPermanentWidget(stop);

    window.resize(581, 590); // Kalvento's designed client area at 96 dpi, with its menu bar
    window.show();
    return app.exec();
}
