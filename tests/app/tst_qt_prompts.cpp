// SPDX-License-Identifier: GPL-3.0-or-later
// The real dialogs behind the prompts: texts, titles, buttons and icons as passed, and answers.
#include "app/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs the check on the modal dialog as soon as it is open, then lets the check close it.
template <class Dialog> void WhenOpen(std::function<void(Dialog*)> check) {
    // Returns at once, so it is called before the prompt: the prompt does not come back until its
    // dialog closes, and only the event loop running meanwhile fires this timer. The check may
    // therefore capture the test's locals by reference, as they are still alive when it runs.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        // With no modal widget yet, or one of another type, the cast gives null and the next tick
        // looks again.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopped before the check runs, so that events handled while the dialog closes cannot
            // start the check a second time.
            timer->stop();
            // Deleted later, not here: the timer is still emitting, and it owns the connection to
            // the lambda being executed.
            timer->deleteLater();
            check(dialog);
        }
    });
    timer->start(10);
}

// selectFile leaves the name field alone while it has the focus (as it may have once the dialog is
// active), so the field is let go of first, as when the user clicks an entry.
void ChooseIn(QFileDialog* dialog, const QString& path) {
    // focusWidget() is null when no child of the dialog has taken the focus.
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(path);
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Each test arms WhenOpen, calls the prompt, and compares what the check recorded only after the
// prompt has returned.
class TestQtPrompts : public QObject {
    Q_OBJECT
private slots:
    void messageBox_data();
    void messageBox();
    void inputBox_data();
    void inputBox();
    void openFileDialog();
    void openFilesDialog();
    void folderDialog();
};

void TestQtPrompts::messageBox_data() {
    // The enums travel as int and are cast back to their own types in messageBox().
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    using B = Prompts::Buttons;
    using I = Prompts::Icon;
    using A = Prompts::Answer;
    QTest::newRow("ok, no icon, application title")
        << int(B::Ok) << int(I::None) << "" << int(QMessageBox::Ok) << int(A::Ok);
    QTest::newRow("ok cancel, cancel") << int(B::OkCancel) << int(I::None) << "圧縮しますか？"
                                       << int(QMessageBox::Cancel) << int(A::Cancel);
    QTest::newRow("ok cancel, ok") << int(B::OkCancel) << int(I::None) << "圧縮しますか？"
                                   << int(QMessageBox::Ok) << int(A::Ok);
    QTest::newRow("yes no, question, yes") << int(B::YesNo) << int(I::Question) << "Header line?"
                                           << int(QMessageBox::Yes) << int(A::Yes);
    QTest::newRow("yes no, question, no") << int(B::YesNo) << int(I::Question) << "Header line?"
                                          << int(QMessageBox::No) << int(A::No);
}

void TestQtPrompts::messageBox() {
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(QString, title);
    QFETCH(int, press);
    QFETCH(int, answer);
    QtPrompts prompts;
    QString shownTitle, shownText;
    // No icon has the value -1, whereas NoIcon is 0, so a check that never ran cannot pass for a
    // box without an icon.
    int shownIcon = -1;
    QMessageBox::StandardButtons shownButtons;
    WhenOpen<QMessageBox>([&](QMessageBox* box) {
        shownTitle = box->windowTitle();
        shownText = box->text();
        shownIcon = box->icon();
        shownButtons = box->standardButtons();
        // The click closes the box and lets MessageBox return. The button in "press" has to be one
        // that the row's "buttons" shows, since button() gives null for others.
        box->button(QMessageBox::StandardButton(press))->click();
    });
    const Prompts::Answer got = prompts.MessageBox(QStringLiteral("全圧縮完了"), title,
                                                   Prompts::Buttons(buttons), Prompts::Icon(icon));
    QCOMPARE(int(got), answer);
    QCOMPARE(shownText, QStringLiteral("全圧縮完了"));
    // A row without a title expects the application's title in its place.
    QCOMPARE(shownTitle, title.isEmpty() ? QStringLiteral("Kalvento") : title);
    QCOMPARE(shownIcon, icon == int(Prompts::Icon::Question) ? int(QMessageBox::Question)
                                                             : int(QMessageBox::NoIcon));
    // The whole set is compared, so a surplus button fails as well as a missing one.
    const QMessageBox::StandardButtons expected =
        buttons == int(Prompts::Buttons::Ok)         ? QMessageBox::Ok
        : buttons == int(Prompts::Buttons::OkCancel) ? QMessageBox::Ok | QMessageBox::Cancel
                                                     : QMessageBox::Yes | QMessageBox::No;
    QCOMPARE(shownButtons, expected);
}

void TestQtPrompts::inputBox_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("answer");
    // The blanks around the semicolon have to survive: an answer trimmed to ";" would fail.
    QTest::newRow("typed and confirmed") << true << " ; ";
    // The same text is typed here too, so an empty answer shows that cancelling discards what was
    // entered.
    QTest::newRow("cancelled") << false << "";
}

void TestQtPrompts::inputBox() {
    QFETCH(bool, accept);
    QFETCH(QString, answer);
    QtPrompts prompts;
    QString label, title, initial;
    WhenOpen<QInputDialog>([&](QInputDialog* dialog) {
        label = dialog->labelText();
        title = dialog->windowTitle();
        // Read before setTextValue below replaces the initial text.
        initial = dialog->textValue();
        dialog->setTextValue(QStringLiteral(" ; "));
        accept ? dialog->accept() : dialog->reject();
    });
    const QString got = prompts.InputBox(QStringLiteral("What is used to seperate the values?"),
                                         QStringLiteral("Field seperator"), QStringLiteral(","));
    QCOMPARE(got, answer);
    QCOMPARE(label, QStringLiteral("What is used to seperate the values?"));
    QCOMPARE(title, QStringLiteral("Field seperator"));
    QCOMPARE(initial, QStringLiteral(","));
}

void TestQtPrompts::openFileDialog() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("table.CSV"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    QtPrompts prompts;
    QString title, directory, selectedFilter;
    QStringList filters;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        ChooseIn(dialog, file);
        // accept() is protected in QFileDialog, but as a slot it can be invoked by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString got =
        prompts.OpenFileDialog({{QStringLiteral("CSV Files"), QStringLiteral("*.CSV")},
                                {QStringLiteral("All Files"), QStringLiteral("*.*")}},
                               QStringLiteral("Select the source file"), folder.path());
    QCOMPARE(got, file);
    QCOMPARE(title, QStringLiteral("Select the source file"));
    QCOMPARE(directory, QDir(folder.path()).absolutePath());
    // A pattern with letters gains its lower-case form, "*.CSV" becoming "*.CSV *.csv"; "*.*" has
    // none and stays as it is.
    QCOMPARE(filters, (QStringList{"CSV Files (*.CSV *.csv)", "All Files (*.*)"}));
    QCOMPARE(selectedFilter, filters.first());
}

// Several files chosen at once come back each by its full path; the dialog takes existing files
// only.
void TestQtPrompts::openFilesDialog() {
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("a.json"));
    const QString second = folder.filePath(QStringLiteral("結果 b.json"));
    QFile(first).open(QIODevice::WriteOnly);
    QFile(second).open(QIODevice::WriteOnly);
    QtPrompts prompts;
    // Starts as a mode other than the expected one, so the comparison also proves that the check
    // ran.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        mode = dialog->fileMode();
        // The focus is released as in ChooseIn, which takes a single path and so cannot serve
        // here.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        // Typed as the dialog's own line takes several names: each in double quotes.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name)
            name->setText(QStringLiteral("\"a.json\" \"結果 b.json\""));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QStringList got = prompts.OpenFilesDialog({{QStringLiteral("JSON"), QStringLiteral("*.json")}},
                                              QStringLiteral("取り込む"), folder.path());
    // The order in which the dialog returns the files is not part of the test. Both paths share
    // the folder, so "a.json" sorts first.
    got.sort();
    QCOMPARE(mode, QFileDialog::ExistingFiles);
    QCOMPARE(got, (QStringList{first, second}));
}

void TestQtPrompts::folderDialog() {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("写真"));
    // The folder has to exist before the dialog can choose it.
    QVERIFY(QDir().mkpath(chosen));
    QtPrompts prompts;
    QString title, directory;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    // Starts false, so only the option read from the open dialog can satisfy the last check.
    bool dirsOnly = false;
    WhenOpen<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        mode = dialog->fileMode();
        dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
        ChooseIn(dialog, chosen);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // The dialog opens and closes inside this comparison, which fills the variables compared
    // below.
    QCOMPARE(prompts.FolderDialog(QStringLiteral("圧縮するフォルダを選択"), folder.path()), chosen);
    QCOMPARE(title, QStringLiteral("圧縮するフォルダを選択"));
    QCOMPARE(directory, QDir(folder.path()).absolutePath());
    QCOMPARE(mode, QFileDialog::Directory);
    QVERIFY(dirsOnly);
}

// Supplies main() with a QApplication, which the dialogs need.
QTEST_MAIN(TestQtPrompts)
#include "tst_qt_prompts.moc"
