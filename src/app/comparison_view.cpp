// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/comparison_view.h"

#include "app/chart_module.h"
#include "app/comparison_model.h"
#include "chart/comparison_plot.h"
#include "common/prompts.h"
#include "report/comparison_export.h"
#include "report/result_file.h"
#include "report/run_comparison.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// "photos（2026-12-22 09:30、10 回測定・ウォームアップ 1 回、Kalvento 1.1）"
QString RunText(const RunRecord& record) {
    return ComparisonView::tr("%1（%2、%3 回測定・ウォームアップ %4 回、Kalvento %5）")
        .arg(record.folderName, record.date.isValid()
                                    ? record.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                    : ComparisonView::tr("日時不明"))
        .arg(record.plan.repeats)
        .arg(record.plan.warmup)
        .arg(record.kalventoVersion);
}

} // namespace

// Keeps both runs, because Recompare() compares them anew for each threshold. prompts must not be
// null: createControls() already dereferences it.
ComparisonView::ComparisonView(const RunRecord& before, const RunRecord& after, Prompts* prompts,
                               QWidget* parent, const QString& chartModule)
    : QDialog(parent), m_before(before), m_after(after), m_prompts(prompts),
      m_chartModule(chartModule) {
    setObjectName(QStringLiteral("ComparisonView"));
    setWindowTitle(tr("比較 - %1").arg(ApplicationTitle()));
    setAttribute(Qt::WA_WindowPropagation); // the owner's font, Japanese
    // The controls come first, since Recompare() reads the spin box and fills the model, the
    // table, the notes and the chart.
    createControls();
    Recompare();
}

// Shows the window without waiting for it to close, so the caller goes on at once while the user
// works in it.
ComparisonView* ComparisonView::Open(QWidget* parent, const RunRecord& before,
                                     const RunRecord& after, Prompts* prompts,
                                     const QString& chartModule) {
    auto* view = new ComparisonView(before, after, prompts, parent, chartModule);
    // Closing the window deletes it, so the returned pointer is good only until then. A parent
    // that goes away first deletes it as well.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    view->raise();
    view->activateWindow();
    return view;
}

void ComparisonView::createControls() {
    auto* runs = new QLabel(tr("前: %1\n後: %2").arg(RunText(m_before), RunText(m_after)), this);
    runs->setObjectName(QStringLiteral("runs"));
    runs->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_threshold = new QDoubleSpinBox(this);
    m_threshold->setObjectName(QStringLiteral("threshold"));
    // Staying under 100 % keeps the lower bound, 1 minus the threshold, above zero: 99.9 % gives
    // 0.001, where 100 % would give 0 and no ratio could count as faster.
    m_threshold->setRange(0, 99.9);
    m_threshold->setDecimals(1);
    m_threshold->setSingleStep(1);
    m_threshold->setSuffix(QStringLiteral(" %"));
    // The constant is a fraction and the box shows percent; Recompare() divides by 100 again.
    m_threshold->setValue(kDefaultComparisonThreshold * 100);
    m_threshold->setToolTip(tr("これより小さい変化は変化と見なしません。95% 信頼区間がすべて "
                               "1 ± しきい値の外にあるときだけ、遅くなった・速くなったとします。"));
    // Connected only after the first value is set. Otherwise that setValue() would call
    // Recompare() while the model and the table do not exist yet.
    connect(m_threshold, &QDoubleSpinBox::valueChanged, this, &ComparisonView::Recompare);
    m_threshold->setAccessibleName(tr("しきい値"));
    auto* thresholdLabel = new QLabel(tr("しきい値(&T):"), this);
    thresholdLabel->setBuddy(m_threshold);
    auto* thresholdRow = new QHBoxLayout;
    thresholdRow->addWidget(thresholdLabel);
    thresholdRow->addWidget(m_threshold);
    thresholdRow->addStretch();

    m_model = new ComparisonModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("comparisonTable"));
    m_table->setModel(m_model);
    m_table->setAccessibleName(tr("比較"));
    // The run's order until a header is clicked.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's current indicator, so the indicator has to
    // be cleared before this line.
    m_table->setSortingEnabled(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);

    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setWordWrap(true);

    // This is null when the chart module cannot be used. The user is told through prompts while
    // the window is still being built, and the table works without the chart, so each later use of
    // m_plot tests it.
    m_plot = ChartModule::MakeComparisonPlot(m_chartModule, this, *m_prompts);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* top = new QWidget(split);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives spare height to the table, while the notes take only what their text
    // needs.
    topLayout->addWidget(m_table, 1);
    topLayout->addWidget(m_notes);
    split->addWidget(top);
    if (m_plot) {
        split->addWidget(m_plot->Widget());
        split->setSizes({300, 420}); // the chart as tall as the table and the notes
    }

    auto* save = new QPushButton(tr("保存(&S)…"), this);
    save->setObjectName(QStringLiteral("saveComparison"));
    // Push buttons in a dialog are auto-default, so without this, Enter in the threshold box could
    // press Save. The close button is set the same way.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &ComparisonView::Save);
    auto* close = new QPushButton(tr("閉じる(&C)"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(runs);
    layout->addLayout(thresholdRow);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(1000, 760);
}

// Runs once from the constructor and then at each change of the threshold. It works everything out
// from the two runs again, so no result of an earlier threshold is carried over.
void ComparisonView::Recompare() {
    // The box holds percent and the comparison takes a fraction: 5.0 becomes 0.05, which makes the
    // band 0.95 to 1.05.
    const RunComparison comparison = CompareRuns(m_before, m_after, m_threshold->value() / 100.0);
    m_model->SetComparison(comparison);
    // A new threshold keeps the order the user chose.
    const QHeaderView* header = m_table->horizontalHeader();
    // The model's reset has put the rows back into the comparison's order, and the view does not
    // sort again by itself. Section -1 means that no header has been chosen.
    if (header->sortIndicatorSection() >= 0)
        m_model->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    m_table->resizeColumnsToContents();
    // The chart gets the comparison itself, so its rows come in the comparison's order and not in
    // the table's sorted one.
    if (m_plot)
        m_plot->Show(comparison);
    QStringList notes{tr("比は中央値の 後 / 前 です。95% 信頼区間（Hodges–Lehmann 推定と "
                         "Mann–Whitney の区間）がすべて 1 ± しきい値の外にあるときだけ色を付けます"
                         "（赤: 遅くなった、緑: 速くなった）。*: 区間がなく（片方が 1 回だけ、"
                         "または回数不足）、しきい値だけで判定した比です。")};
    if (comparison.AnySlower())
        notes << tr("ばらつきを越えて遅くなった行があります。");
    m_notes->setText(notes.join(u'\n'));
}

// Writes the comparison at the threshold now set. The rows go out in the comparison's own order,
// because sorting the table does not touch what Comparison() returns.
void ComparisonView::Save() {
    // Suggests the folder of the last successful save, or the home folder before there is one. An
    // after run of the folder photos gives photos-kalvento-comparison.json.
    const QString suggested =
        QDir(m_folder.isEmpty() ? QDir::homePath() : m_folder)
            .filePath(m_after.folderName + QStringLiteral("-kalvento-comparison.json"));
    const QString path = m_prompts->SaveFileDialog({{tr("比較 (JSON)"), QStringLiteral("*.json")},
                                                    {tr("CSV"), QStringLiteral("*.csv")},
                                                    {tr("Markdown"), QStringLiteral("*.md")},
                                                    {tr("HTML レポート"), QStringLiteral("*.html")},
                                                    {tr("テキスト"), QStringLiteral("*.txt")}},
                                                   tr("比較を保存"), suggested);
    if (path.isEmpty())
        return;
    const RunComparison& comparison = m_model->Comparison();
    QByteArray bytes;
    // The path's extension decides the format, not the filter picked in the dialog. Only the part
    // after the last dot counts, in either case, so a.csv.TXT is written as plain text.
    if (QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        bytes = ComparisonText(comparison).toUtf8();
    else if (const std::optional<ExportFormat> format = ComparisonFormatOfPath(path))
        bytes = ExportComparison(comparison, *format);
    else {
        // An extension that matches no format ends here, before anything is written.
        m_prompts->MessageBox(
            tr("ファイル名の拡張子を .json、.csv、.md、.html、.txt のどれかにしてください。"
               "保存していません。"),
            QString(), Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    QString why;
    if (!SaveResultFile(path, bytes, &why)) {
        m_prompts->MessageBox(tr("比較を保存できませんでした。") + WhyText(why), QString(),
                              Prompts::Buttons::Ok, Prompts::Icon::Warning);
        return;
    }
    // Remembered only after a successful save, so a cancelled or failed one leaves the next
    // suggestion as it was.
    m_folder = QFileInfo(path).absolutePath();
}
