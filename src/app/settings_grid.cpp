// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_grid.h"

#include "app/grid_view.h"
#include "app/settings_model.h"
#include "app/twips.h"
#include "common/prompts.h"
#include "run/command_table.h"
#include "session/command_rows.h"
#include "table/csvdbs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Full-width spaces around the headers give columns 2 and 3 their widths, in any language.
QString SettingsFormatString() {
    const QChar wide(0x3000);
    const QChar bar(u'|');
    return SettingsGrid::tr("圧縮実行") + bar + SettingsGrid::tr("拡張子") + bar +
           QString(6, wide) + SettingsGrid::tr("オプション") + QString(5, wide) + bar +
           QString(16, wide) + SettingsGrid::tr("説明") + QString(19, wide);
}

// A release this close to the grid's top edge does not count.
constexpr double kToggleMinimumTwips = 195;

const QString kSelectField = QStringLiteral("select");

} // namespace

SettingsGrid::SettingsGrid(QWidget* client, CSVDBS& table, Prompts& prompts,
                           std::function<bool()> busy, QObject* parent)
    : QObject(parent), m_table(table), m_prompts(prompts), m_busy(std::move(busy)) {
    m_model = new SettingsModel(this);
    m_view = new GridView(client);
    m_view->setObjectName(QStringLiteral("MSHFlexGrid2"));
    m_view->setModel(m_model);
    // Its header only names the columns: a click on it neither sorts nor toggles.
    m_view->horizontalHeader()->setSectionsClickable(false);
    connect(m_view, &GridView::MouseUp, this, &SettingsGrid::OnMouseUp);
    m_view->installEventFilter(this);

    m_emptyNote = new QLabel(m_view->viewport());
    m_emptyNote->setObjectName(QStringLiteral("SettingsGridNote"));
    m_emptyNote->setWordWrap(true);
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_emptyNote->hide();
    auto* layout = new QVBoxLayout(m_view->viewport());
    layout->addWidget(m_emptyNote);
}

bool SettingsGrid::Load(const QString& folderError) {
    m_table.setPrompts(&m_prompts);
    m_table.setFileName(QStringLiteral("KalventoCommandLines.csv"));
    m_loaded = m_table.LoadFile();
    m_loadProblem =
        m_loaded ? QString() : (folderError.isEmpty() ? m_table.errorString() : folderError);
    // The note is laid out only when it shows: a selectable text is a document of its own.
    if (!m_loaded)
        m_emptyNote->setText(
            tr("KalventoCommandLines.csvを読み込めなかったため、設定欄は空です。") +
            WhyText(m_loadProblem) + QStringLiteral("\n") +
            tr("ファイルを直してから Kalvento を起動し直してください。"));
    m_emptyNote->setVisible(!m_loaded);
    if (!m_loaded)
        m_prompts.MessageBox(tr("KalventoCommandLines.csvの読み込み失敗") + WhyText(m_loadProblem),
                             tr("エラー"), Prompts::Buttons::Ok, Prompts::Icon::None);
    return m_loaded;
}

void SettingsGrid::Fill() {
    static const QStringList fields = {column::Select, column::Ext, column::Option, column::Doc};
    m_model->Clear();
    m_model->setFormatString(SettingsFormatString());
    m_view->SizeColumnsToHeaders();
    // Record r is shown in row r - 1; after a failed load (-1 records) only the header shows.
    QList<QStringList> rows;
    QStringList toolTips;
    const int records = m_table.RecordCount();
    for (int r = 1; r <= records; ++r) {
        QStringList texts;
        for (const QString& field : fields)
            texts.append(m_table.GetField(field, r).toText());
        rows.append(texts);
        // The grid keeps its four columns; a row's sweep shows when the pointer rests on it.
        const QString sweep = m_table.FindField(column::Sweep, r).value_or(CellValue()).toText();
        toolTips << (sweep.isEmpty() ? QString() : tr("sweep: %1").arg(sweep));
    }
    m_model->SetRows(rows, toolTips);
}

QString SettingsGrid::NothingToRun() const {
    if (!m_loaded)
        return tr("KalventoCommandLines.csvを読み込めなかったため、実行するものがありません。") +
               WhyText(m_loadProblem);
    if (SelectRows(ReadCommandRows(m_table)).problem == RowSelection::Problem::NothingSelected)
        return tr("設定欄で選択されている行がないため、実行するものがありません。"
                  "設定欄の行をクリックして選択してください。");
    return QString();
}

void SettingsGrid::OnMouseUp(Qt::MouseButton button, QPointF position, int row) {
    if (button != Qt::LeftButton)
        return;
    if (twips::FromPixels(position.y(), twips::DpiY(m_view)) <= kToggleMinimumTwips)
        return;
    ToggleIfAllowed(row);
}

// Space and Enter toggle the current row as a click on it does; the grid's own use of the keys
// (selecting, activating) has nothing to add here.
bool SettingsGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool toggleKey =
        key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!toggleKey || modifiers != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    // A key held down toggles once, not back and forth with every repeat.
    if (!key->isAutoRepeat())
        ToggleIfAllowed(m_view->currentIndex().row());
    return true;
}

void SettingsGrid::ToggleIfAllowed(int row) {
    // A table whose load failed is never written back over the file it could not read; a save
    // in progress is not interleaved with another; the table is left alone during a run.
    if (!m_loaded || m_busy() || m_saving)
        return;
    // Below the last row nothing is toggled.
    if (row < 0 || row >= m_model->Rows() || row >= m_table.RecordCount())
        return;
    Toggle(row);
}

void SettingsGrid::Toggle(int row) {
    const int record = row + 1;
    const QString before = m_model->Text(row, 0);
    const CellValue stored = m_table.GetField(kSelectField, record);
    const std::optional<bool> value = ToTruthValue(before);
    const bool select = value && !*value;
    m_model->SetText(row, 0, select ? QStringLiteral("True") : QStringLiteral("False"));
    m_table.SetField(kSelectField, CellValue(select), record);
    m_saving = true;
    const bool saved = m_table.WriteFile();
    m_saving = false;
    if (saved)
        return;
    // The file still holds the value from before the click; the grid and the table say so again.
    m_model->SetText(row, 0, before);
    m_table.SetField(kSelectField, stored, record);
    m_prompts.MessageBox(
        tr("KalventoCommandLines.csvに保存できませんでした。選択は元のままです。") +
            WhyText(m_table.errorString()),
        QString(), Prompts::Buttons::Ok, Prompts::Icon::None);
}
