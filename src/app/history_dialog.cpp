// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_dialog.h"

#include "app/busy_cursor.h"
#include "app/comparison_view.h"
#include "app/results_files.h"
#include "app/status_texts.h"
#include "common/prompts.h"
#include "history/history.h"
#include "report/result_texts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lists the stored runs that match a folder and a format filter, and lets the user open, delete,
// compare or import runs. Refresh reads the history into m_entries and builds one model row per
// entry in the same order, so a selected row number is also an index into m_entries; the other
// actions rely on that pairing. The constructor leaves the list empty until Refresh is called.
// Each access to the history makes its own History object from m_location, and a failure is told
// through m_prompts. Deleting and importing end in a new Refresh.
enum Column { Id, Date, Folder, Machine, Rows, Smallest, Fastest, ColumnCount };

// The settings follow the format after a space; without settings the format stands alone, with no
// trailing space.
QString PickFormat(const HistoryPick& pick) {
    return pick.settings.isEmpty() ? pick.format : pick.format + u' ' + pick.settings;
}

// Builds one row's cells. A cancelled run with 12 rows shows 12（中止） in the rows cell, and a run
// with no smallest or fastest pick leaves that cell empty.
QStringList RowTexts(const HistoryEntry& entry) {
    const QString rows = entry.cancelled ? HistoryDialog::tr("%1（中止）").arg(entry.rows)
                                         : QString::number(entry.rows);
    // Both texts go into a single arg call, so a percent sequence inside the format or its
    // settings is not mistaken for the second placeholder.
    const QString smallest = entry.smallest ? HistoryDialog::tr("%1（%2 バイト）")
                                                  .arg(PickFormat(*entry.smallest),
                                                       GroupedText(entry.smallest->sizeBytes))
                                            : QString();
    const QString fastest =
        entry.fastest ? HistoryDialog::tr("%1（%2 秒）")
                            .arg(PickFormat(*entry.fastest), SecondsText(entry.fastest->seconds))
                      : QString();
    // The order must be that of Column, since Refresh reaches into the finished row by those
    // values to align cells and set tool tips.
    return {QString::number(entry.id),
            entry.date.isValid() ? entry.date.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                 : QString(),
            entry.folderName,
            entry.machine(),
            rows,
            smallest,
            fastest};
}

} // namespace

HistoryDialog::HistoryDialog(HistoryLocation location, Prompts& prompts,
                             std::function<bool(const RunRecord&)> open, QWidget* parent,
                             QString chartModule)
    : QDialog(parent), m_location(std::move(location)), m_prompts(prompts), m_open(std::move(open)),
      m_chartModule(std::move(chartModule)) {
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(tr("履歴"));
    // The controls must exist before UpdateButtons, which reads the list's selection and sets the
    // three buttons; with no rows yet, all three start disabled.
    CreateControls();
    UpdateButtons();
}

void HistoryDialog::CreateControls() {
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("HistoryFolderFilter"));
    m_folder->setPlaceholderText(tr("すべてのフォルダ"));
    m_format = new QLineEdit(this);
    m_format->setObjectName(QStringLiteral("HistoryFormatFilter"));
    m_format->setPlaceholderText(tr("すべての形式"));
    // editingFinished comes on Return or when the field loses the focus, so the history is not
    // read again for each key typed.
    connect(m_folder, &QLineEdit::editingFinished, this, &HistoryDialog::Refresh);
    connect(m_format, &QLineEdit::editingFinished, this, &HistoryDialog::Refresh);
    auto* filters = new QHBoxLayout;
    auto* folderLabel = new QLabel(tr("フォルダ(&F):"), this);
    folderLabel->setBuddy(m_folder);
    auto* formatLabel = new QLabel(tr("形式(&E):"), this);
    formatLabel->setBuddy(m_format);
    filters->addWidget(folderLabel);
    filters->addWidget(m_folder, 2);
    filters->addWidget(formatLabel);
    filters->addWidget(m_format, 1);

    m_model = new QStandardItemModel(0, ColumnCount, this);
    // One label per Column value, in the same order.
    m_model->setHorizontalHeaderLabels({tr("番号"), tr("日時"), tr("フォルダ"), tr("マシン"),
                                        tr("行数"), tr("最小の書庫"), tr("最速")});
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("HistoryList"));
    m_list->setAccessibleName(tr("保存した実行の一覧"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryDialog::UpdateButtons);
    connect(m_list, &QTableView::doubleClicked, this, &HistoryDialog::OpenSelected);

    const auto button = [this](const QString& name, const QString& text, auto slot) {
        auto* pushButton = new QPushButton(text, this);
        pushButton->setObjectName(name);
        // In a dialog, push buttons are auto-default, and Return in a filter field would press one
        // of them. With that off, Return just applies the filter.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, slot);
        return pushButton;
    };
    m_openButton =
        button(QStringLiteral("HistoryOpen"), tr("開く(&O)"), &HistoryDialog::OpenSelected);
    m_deleteButton =
        button(QStringLiteral("HistoryDelete"), tr("削除(&D)…"), &HistoryDialog::DeleteSelected);
    QPushButton* import =
        button(QStringLiteral("HistoryImport"), tr("JSON を取り込む(&I)…"), &HistoryDialog::Import);
    m_compareButton =
        button(QStringLiteral("HistoryCompare"), tr("比較(&C)"), &HistoryDialog::CompareSelected);
    QPushButton* close = button(QStringLiteral("HistoryClose"), tr("閉じる(&L)"), &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_openButton, m_compareButton, m_deleteButton, import})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* place = new QLabel(tr("保存先: %1").arg(m_location.shown()), this);
    place->setObjectName(QStringLiteral("HistoryPlace"));
    place->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_list, 1);
    layout->addWidget(place);
    layout->addLayout(buttons);
    resize(900, 420);
}

void HistoryDialog::Say(const QString& text) {
    m_prompts.MessageBox(text, QString(), Prompts::Buttons::Ok, Prompts::Icon::None);
}

void HistoryDialog::Refresh() {
    std::optional<QList<HistoryEntry>> entries;
    History history(m_location);
    {
        // The busy cursor lasts for this block only, so it is gone before a message box can open.
        BusyCursor busy;
        // Trimming makes a filter of nothing but spaces the same as an empty one.
        entries = history.List({m_folder->text().trimmed(), m_format->text().trimmed()});
    }
    // removeRows keeps the header labels, which the model's clear would drop as well. Rows and
    // m_entries are emptied together, so neither outlives the other.
    m_model->removeRows(0, m_model->rowCount());
    m_entries.clear();
    // No value means the reading failed, and the list then stays empty. A history without matching
    // runs is a valid empty list and passes on without a message.
    if (!entries) {
        UpdateButtons();
        Say(tr("履歴を読めませんでした。") + WhyText(history.errorString()));
        return;
    }
    m_entries = *entries;
    for (const HistoryEntry& entry : m_entries) {
        QList<QStandardItem*> items;
        for (const QString& text : RowTexts(entry))
            items << new QStandardItem(text);
        items[Id]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items[Rows]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        items[Folder]->setToolTip(entry.folderPath);
        items[Machine]->setToolTip(entry.cpuModel);
        m_model->appendRow(items);
    }
    m_list->resizeColumnsToContents();
    UpdateButtons();
}

// Returns the selected rows from top to bottom, whatever order they were clicked in: row 5 and
// then row 2 gives 2, 5. CompareSelected depends on this order.
QList<int> HistoryDialog::SelectedPlaces() const {
    QList<int> places;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        places << index.row();
    std::sort(places.begin(), places.end());
    return places;
}

void HistoryDialog::UpdateButtons() {
    const qsizetype selected = SelectedPlaces().size();
    m_openButton->setEnabled(selected == 1);
    m_deleteButton->setEnabled(selected > 0);
    m_compareButton->setEnabled(selected == 2);
}

// Tells the user about a failure itself, so a caller that gets no value has only to stop.
std::optional<RunRecord> HistoryDialog::Load(const HistoryEntry& entry) {
    History history(m_location);
    std::optional<RunRecord> record;
    {
        BusyCursor busy;
        record = history.Load(entry.id);
    }
    if (!record)
        Say(tr("履歴から %1 番の実行を読めませんでした。").arg(entry.id) +
            WhyText(history.errorString()));
    return record;
}

void HistoryDialog::OpenSelected() {
    // A double click comes here without passing through the button, so the count is checked again.
    const QList<int> places = SelectedPlaces();
    if (places.size() != 1)
        return;
    const std::optional<RunRecord> record = Load(m_entries[places.first()]);
    // The dialog closes only when the callback returns true; if it refuses the run, the list stays
    // open for another choice.
    if (record && m_open(*record))
        accept();
}

void HistoryDialog::DeleteSelected() {
    const QList<int> places = SelectedPlaces();
    if (places.isEmpty())
        return;
    // The ids are collected before the question is asked, so exactly the runs it names are
    // removed, whatever happens to the selection meanwhile.
    QList<qint64> ids;
    QStringList numbers;
    for (int place : places) {
        ids << m_entries[place].id;
        numbers << QString::number(m_entries[place].id);
    }
    const Prompts::Answer answer =
        m_prompts.MessageBox(tr("%1 件の実行（%2 番）を履歴から削除しますか？元には戻せません。")
                                 .arg(ids.size())
                                 .arg(numbers.join(QStringLiteral(", "))),
                             tr("履歴から削除"), Prompts::Buttons::YesNo, Prompts::Icon::Question);
    if (answer != Prompts::Answer::Yes)
        return;
    History history(m_location);
    bool removed = false;
    {
        BusyCursor busy;
        removed = history.Remove(ids);
    }
    if (!removed)
        Say(tr("履歴から削除できませんでした。") + WhyText(history.errorString()));
    // The list is read again even after a failed removal, so it shows what the history holds now.
    Refresh();
}

// Every file chosen, all of them or none: one that is not Kalvento's results is named with why,
// and nothing is stored.
void HistoryDialog::Import() {
    // The file dialog starts in the folder of the last files picked in this dialog, or in the home
    // folder the first time.
    const QStringList paths = m_prompts.OpenFilesDialog(
        {{tr("Kalvento の結果 (JSON)"), QStringLiteral("*.json")}}, tr("履歴に取り込む"),
        m_importFolder.isEmpty() ? QDir::homePath() : m_importFolder);
    if (paths.isEmpty())
        return;
    m_importFolder = QFileInfo(paths.first()).absolutePath();
    // All files are read into memory before the history is touched; if the third of five cannot be
    // read, the return below leaves the first two unstored as well.
    QList<RunRecord> records;
    for (const QString& path : paths) {
        QString why;
        const std::optional<RunRecord> record = ResultsFiles::ReadSaved(path, &why);
        if (!record) {
            Say(tr("履歴に取り込めませんでした。") +
                WhyText(tr("%1 を読めないため、どのファイルも取り込んでいません。").arg(path)) +
                WhyText(why));
            return;
        }
        records << *record;
    }
    History history(m_location);
    bool stored = false;
    {
        BusyCursor busy;
        stored = history.Store(records, QString());
    }
    if (!stored)
        Say(tr("履歴に取り込めませんでした。") + WhyText(history.errorString()));
    Refresh();
}

// The older of the two is before, the newer after; of two at one moment, the one stored first.
// The comparison belongs to the window, so that it stays when this dialog goes.
void HistoryDialog::CompareSelected() {
    // With rows 1 and 4 selected, places is 1, 4: entry 1 is loaded as the newer run and entry 4
    // as the older.
    const QList<int> places = SelectedPlaces();
    if (places.size() != 2)
        return;
    // The list runs newest first.
    const std::optional<RunRecord> after = Load(m_entries[places[0]]);
    // Load has already told why, and stopping here spares the user a second message about the
    // other run.
    if (!after)
        return;
    const std::optional<RunRecord> before = Load(m_entries[places[1]]);
    if (before)
        ComparisonView::Open(parentWidget() ? parentWidget() : this, *before, *after, &m_prompts,
                             m_chartModule);
}
