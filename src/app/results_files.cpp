// SPDX-License-Identifier: GPL-3.0-or-later
// The 結果 menu: the last run saved as JSON, CSV or Markdown, a saved JSON shown again, and the
// results as a chart.
#include "app/form1.h"

#include "app/results_model.h"
#include "app/status_texts.h"
#include "app/trade_off_chart.h"
#include "common/prompts.h"
#include "report/result_export.h"
#include "report/result_file.h"
#include "report/result_import.h"
#include "report/result_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

void Form1::createResultsMenu() {
    QMenu* menu = menuBar()->addMenu(tr("結果"));
    menu->setObjectName(QStringLiteral("mnResults"));
    menu->menuAction()->setObjectName(QStringLiteral("mnResults"));
    QAction* save = menu->addAction(tr("結果を保存…"));
    save->setObjectName(QStringLiteral("mnSaveResults"));
    connect(save, &QAction::triggered, this, &Form1::SaveResults);
    QAction* open = menu->addAction(tr("結果を開く…"));
    open->setObjectName(QStringLiteral("mnOpenResults"));
    connect(open, &QAction::triggered, this, &Form1::OpenResults);
    QAction* chart = menu->addAction(tr("グラフ…"));
    chart->setObjectName(QStringLiteral("mnChart"));
    connect(chart, &QAction::triggered, this,
            [this] { TradeOffChart::Open(this, m_resultsModel, m_prompts); });
}

// What the input label says of a run: the folder's contents and how each row was measured.
QString Form1::InputLabelText(const platform::FolderCensus& census,
                              const MeasureSettings& measure) {
    QString input = InputSummaryText(census);
    if (measure.cache == CacheState::Cold)
        input += tr("（コールドキャッシュ: できる範囲で追い出しています）");
    else if (measure.cache == CacheState::Warm)
        input += tr("（ウォームキャッシュ）");
    if (measure.RunsPerRow() > 1)
        input += tr("　%1 回 + ウォームアップ %2 回").arg(measure.repeats).arg(measure.warmup);
    return input;
}

void Form1::OnRunRecorded(const RunRecord& record) {
    m_record = record;
}

void Form1::SaveResults() {
    if (IsRunning()) {
        Say(tr("実行中は結果を保存できません。終わってから保存してください。"));
        return;
    }
    if (!m_record || m_record->rows.isEmpty()) {
        Say(tr("保存する結果がありません。フォルダをドラッグして実行してから保存してください。"));
        return;
    }
    const QString suggested =
        QDir(m_resultsFolder.isEmpty() ? QDir::homePath() : m_resultsFolder)
            .filePath(m_record->folderName + QStringLiteral("-kalvento.json"));
    const QString path =
        m_prompts->SaveFileDialog({{tr("Kalvento の結果 (JSON)"), QStringLiteral("*.json")},
                                   {tr("CSV"), QStringLiteral("*.csv")},
                                   {tr("Markdown"), QStringLiteral("*.md")}},
                                  tr("結果を保存"), suggested);
    if (path.isEmpty())
        return;
    const std::optional<ExportFormat> format = ExportFormatOfPath(path);
    if (!format) {
        Say(tr("ファイル名の拡張子を .json、.csv、.md のどれかにしてください。保存していません。"));
        return;
    }
    QString why;
    if (!SaveResultFile(path, ExportRecord(*m_record, *format), &why)) {
        Say(tr("結果を保存できませんでした。") + WhyText(why));
        return;
    }
    m_resultsFolder = QFileInfo(path).absolutePath();
}

void Form1::OpenResults() {
    if (IsRunning()) {
        Say(tr("実行中は結果を開けません。終わってから開いてください。"));
        return;
    }
    const QString path = m_prompts->OpenFileDialog(
        {{tr("Kalvento の結果 (JSON)"), QStringLiteral("*.json")}}, tr("結果を開く"),
        m_resultsFolder.isEmpty() ? QDir::homePath() : m_resultsFolder);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Say(tr("結果を開けませんでした。") + WhyText(file.errorString()));
        return;
    }
    RecordReader reader;
    if (!reader.read(file.readAll())) {
        Say(tr("結果を開けませんでした。") + WhyText(reader.errorString()));
        return;
    }
    m_resultsFolder = QFileInfo(path).absolutePath();
    ShowRecord(reader.record());
}

// A saved run in the results grid, as it looked when it ended.
void Form1::ShowRecord(const RunRecord& record) {
    ResetResultsGrid();
    MeasureSettings measure;
    measure.repeats = record.repeats;
    measure.warmup = record.warmup;
    measure.interleave = record.interleave;
    measure.cache = record.cache;
    m_inputText->setText(
        tr("%1: %2").arg(record.folderName, InputLabelText(record.input, measure)) +
        tr("（%1 に保存した結果）").arg(record.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    m_resultsModel->SetInputBytes(record.input.readable ? record.input.bytes : -1);
    QList<RowResult> results;
    for (const RecordRow& row : record.rows)
        results << row.result;
    m_resultsModel->AppendRows(results);
    WidenResultColumns(0);
    m_record = record;
}
