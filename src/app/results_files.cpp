// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/results_files.h"

#include "app/comparison_view.h"
#include "app/results_pane.h"
#include "app/run_presenter.h"
#include "common/prompts.h"
#include "common/whole_file_reader.h"
#include "report/clock_check.h"
#include "report/result_export.h"
#include "report/result_file.h"
#include "report/result_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ReadFailureText(const WholeFileReader& file) {
    switch (file.failure()) {
    case WholeFileReader::Failure::NotRegular:
        return ResultsFiles::tr("通常のファイルではありません（デバイス、FIFO など）。");
    case WholeFileReader::Failure::TooLarge:
        // The shift turns bytes into whole MiB: 67108864 bytes would read as 64.
        return ResultsFiles::tr("ファイルが大きすぎます（%1 MiB まで開けます）。")
            .arg(file.limit() >> 20);
    default:
        return file.errorString();
    }
}

} // namespace

ResultsFiles::ResultsFiles(Prompts& prompts, ResultsPane& results, const RunPresenter& run,
                           QObject* parent)
    : QObject(parent), m_prompts(prompts), m_results(results), m_run(run) {}

void ResultsFiles::StartBeside(const QString& folderPath) {
    // Only a still empty folder is set, so a later run does not move the dialogs. For /home/u/data
    // the start is /home/u, which keeps saved results out of the folder being measured.
    if (m_folder.isEmpty())
        m_folder = QFileInfo(folderPath).absolutePath();
}

void ResultsFiles::Keep(const RunRecord& record) {
    // The record is stored before changed() goes out, because listeners that ask Current() must
    // find the new run.
    m_record = record;
    NoteTheClock(record);
    emit changed();
}

void ResultsFiles::Forget() {
    m_record.reset();
    emit changed();
}

// Times that spread under a governor that moves the clock say more of the clock than of the
// archivers.
void ResultsFiles::NoteTheClock(const RunRecord& record) {
    // The spread limit is kept as a fraction and shown as a percentage, so 0.05 would read as 5.
    if (ClockMayHaveMoved(record))
        m_results.AddInputNote(tr("CPU の周波数ガバナーが %1 で、時間のばらつきが %2% を超える行が"
                                  "あります。クロックが変わったかもしれません")
                                   .arg(record.machine.cpuGovernor)
                                   .arg(kHighSpread * 100));
}

void ResultsFiles::Say(const QString& text) {
    m_prompts.MessageBox(text, QString(), Prompts::Buttons::Ok, Prompts::Icon::None);
}

void ResultsFiles::Save() {
    // During a run m_record does not hold that run yet, as Keep() receives it once the run has
    // ended.
    if (m_run.IsRunning()) {
        Say(tr("実行中は結果を保存できません。終わってから保存してください。"));
        return;
    }
    if (!m_record || m_record->rows.isEmpty()) {
        Say(tr("保存する結果がありません。フォルダをドラッグして実行してから保存してください。"));
        return;
    }
    // A record of the folder "photos" is offered as photos-kalvento.json, in the home folder while
    // no other folder is known.
    const QString suggested =
        QDir(m_folder.isEmpty() ? QDir::homePath() : m_folder)
            .filePath(m_record->folderName + QStringLiteral("-kalvento.json"));
    // A pattern's extension has to be one ExportFormatOfPath() knows, or the file picked with it
    // would be refused below.
    const QString path =
        m_prompts.SaveFileDialog({{tr("Kalvento の結果 (JSON)"), QStringLiteral("*.json")},
                                  {tr("CSV"), QStringLiteral("*.csv")},
                                  {tr("Markdown"), QStringLiteral("*.md")},
                                  {tr("HTML レポート"), QStringLiteral("*.html")}},
                                 tr("結果を保存"), suggested);
    if (path.isEmpty())
        return;
    // The extension of the final path decides the format, not the filter chosen: "a.csv" typed
    // under the JSON filter is written as CSV. Other extensions stop here, before anything is
    // written.
    const std::optional<ExportFormat> format = ExportFormatOfPath(path);
    if (!format) {
        Say(tr("ファイル名の拡張子を .json、.csv、.md、.html のどれかにしてください。"
               "保存していません。"));
        return;
    }
    QString why;
    if (!SaveResultFile(path, ExportRecord(*m_record, *format), &why)) {
        Say(tr("結果を保存できませんでした。") + WhyText(why));
        return;
    }
    // Remembered only after the write succeeded, so a failed save leaves the next dialog where it
    // was.
    m_folder = QFileInfo(path).absolutePath();
}

void ResultsFiles::Open() {
    // Opening replaces the rows in the grid, which a run in progress is still filling.
    if (m_run.IsRunning()) {
        Say(tr("実行中は結果を開けません。終わってから開いてください。"));
        return;
    }
    const QString path = m_prompts.OpenFileDialog(
        {{tr("Kalvento の結果 (JSON)"), QStringLiteral("*.json")}}, tr("結果を開く"),
        m_folder.isEmpty() ? QDir::homePath() : m_folder);
    if (path.isEmpty())
        return;
    // Read() has already told the user of a failure, so an empty result just ends the command,
    // with the grid and the current record untouched.
    const std::optional<RunRecord> record = Read(path);
    if (!record)
        return;
    m_folder = QFileInfo(path).absolutePath();
    Show(*record);
}

std::optional<RunRecord> ResultsFiles::Read(const QString& path) {
    QString why;
    // The silent ReadSaved() does the work; this wrapper adds the message for commands started by
    // the user.
    std::optional<RunRecord> record = ReadSaved(path, &why);
    if (!record)
        Say(tr("結果を開けませんでした。") + WhyText(why));
    return record;
}

// Works in two stages, loading the bytes and then parsing them, and either can fail with its own
// reason. It is static and shows no dialog, so it can be used without a ResultsFiles object. The
// reason is written through the pointer unchecked, so why must not be null.
std::optional<RunRecord> ResultsFiles::ReadSaved(const QString& path, QString* why) {
    // The size limit keeps a huge file picked by mistake from being loaded whole into memory.
    WholeFileReader file(kMaxRecordBytes);
    const std::optional<QByteArray> bytes = file.Read(path);
    if (!bytes) {
        *why = ReadFailureText(file);
        return std::nullopt;
    }
    RecordReader reader;
    if (!reader.read(*bytes)) {
        *why = reader.errorString();
        return std::nullopt;
    }
    return reader.record();
}

// Reading saved files takes nothing from a run: it may go on meanwhile.
void ResultsFiles::Compare(QWidget* owner, const QString& chartModule) {
    const QList<QPair<QString, QString>> filters{
        {tr("Kalvento の結果 (JSON)"), QStringLiteral("*.json")}};
    const QString beforePath = m_prompts.OpenFileDialog(
        filters, tr("比べる前の結果を開く"), m_folder.isEmpty() ? QDir::homePath() : m_folder);
    if (beforePath.isEmpty())
        return;
    const std::optional<RunRecord> before = Read(beforePath);
    if (!before)
        return;
    // Set between the two dialogs so that the second opens beside the first file. It stays set
    // even if the second dialog is cancelled.
    m_folder = QFileInfo(beforePath).absolutePath();
    const QString afterPath =
        m_prompts.OpenFileDialog(filters, tr("比べる後の結果を開く"), m_folder);
    if (afterPath.isEmpty())
        return;
    const std::optional<RunRecord> after = Read(afterPath);
    if (!after)
        return;
    m_folder = QFileInfo(afterPath).absolutePath();
    // Both records go straight to the comparison window. The grid and m_record are untouched, so
    // saving still saves the run shown before.
    ComparisonView::Open(owner, *before, *after, &m_prompts, chartModule);
}

void ResultsFiles::Show(const RunRecord& record) {
    // The order matters: the reset clears the old rows and input, the input's size is set next,
    // and the rows come last, so they are measured against the right size as they are added.
    m_results.Reset();
    // Folder name and input text go into one arg() call, which replaces both at once. In chained
    // calls, a folder name containing "%2" would be filled in as a placeholder.
    m_results.ShowInput(
        tr("%1: %2").arg(record.folderName, ResultsPane::InputText(record.input, record.plan)) +
            tr("（%1 に保存した結果）")
                .arg(record.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))),
        QString());
    // -1 stands for an unknown size, the value the model has after a reset, so a folder that was
    // not fully readable is not used as a basis for figures.
    m_results.SetInputBytes(record.input.readable ? record.input.bytes : -1);
    QList<RowResult> results;
    for (const RecordRow& row : record.rows)
        results << row.result;
    m_results.Append(results);
    m_record = record;
    NoteTheClock(record);
    emit changed();
}
