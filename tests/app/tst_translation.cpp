// SPDX-License-Identifier: GPL-3.0-or-later
// The window in English: which UI languages install the translation, the real window's texts
// once it is installed, and translations/kalvento_en.ts and kalvento_ja.ts against the sources.
#include "app/results_model.h"
#include "form1_fixture.h"
#include "language/translation.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#ifndef KALVENTO_TS_FILE
#error                                                                                             \
    "KALVENTO_TS_FILE, KALVENTO_JA_TS_FILE, KALVENTO_LUPDATE and the arguments come from the build"
#endif

namespace {

// Checks the window's translation from three sides: the choice of language, the texts a real form
// shows in English, and the completeness of the two .ts files. The first two install translators
// and leave them in a shared list, which the cleanup after each case empties, so no case sees
// another's language. The file check installs nothing: it parses the .ts itself, either in place
// or as a temporary copy that lupdate has just updated. A text without a translation comes back as
// its Japanese source, and the comparisons rely on that.
const QStringList kEnglishUs = {QStringLiteral("en-US"), QStringLiteral("en-Latn-US"),
                                QStringLiteral("en")};
const QStringList kJapanese = {QStringLiteral("ja-JP"), QStringLiteral("ja-Jpan-JP"),
                               QStringLiteral("ja")};

// Looks the text up anew at every call, so the answer follows the translators installed at that
// moment. Context and source text together are the key: if either differs from the .ts, the
// Japanese comes back even with English installed.
QString Confirmation() {
    return QCoreApplication::translate("FolderIntake", "圧縮しますか？");
}

// The messages of a .ts whose translation is missing, empty, not finished or left from an older
// source, or whose placeholders differ from the source's; one line each.
QStringList Untranslated(const QString& tsPath, int* messages) {
    QFile file(tsPath);
    // The count stays untouched here, so the caller has to look at the problems before the count.
    if (!file.open(QIODevice::ReadOnly))
        return {tsPath + QStringLiteral(": ") + file.errorString()};
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    // Sorted, because a translation may reorder its placeholders: "%2 of %1" and "%1: %2" both
    // give %1, %2. Repeats count, so a source with %1 twice needs it twice in the translation.
    // Only one digit is taken.
    const auto placeholders = [&](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    };
    QStringList problems;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    bool translated = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
            ++*messages;
            source.clear();
            translated = false;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
            // Read before the text, since readElementText() moves the reader on to the end tag.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            translated = true;
            // One problem at most for each translation: an unfinished one that is also empty is
            // reported by its type alone. The several-argument arg() fills all places in one pass,
            // so a %1 inside the source text is left as it is.
            if (!type.isEmpty())
                problems << QStringLiteral("%1 (%2): %3").arg(context, type, source);
            else if (text.trimmed().isEmpty())
                problems << QStringLiteral("%1 (empty): %2").arg(context, source);
            else if (placeholders(text) != placeholders(source))
                problems
                    << QStringLiteral("%1 (placeholders): %2 -> %3").arg(context, source, text);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && !translated) {
            // Reached at the end tag of a message that had no translation element, which the
            // branches above cannot notice.
            problems << QStringLiteral("%1 (no translation): %2").arg(context, source);
        }
    }
    // A parse error also ends the loop, so a file cut short is reported here, after the problems
    // found up to that point.
    if (xml.hasError())
        problems << tsPath + QStringLiteral(": ") + xml.errorString();
    return problems;
}

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void languageChoice_data();
    void languageChoice();
    void englishWindow();
    void translationFile_data();
    void translationFile();

private:
    // Owned by the test: cleanup() removes and deletes them.
    QList<QTranslator*> m_installed;
};

// Every case starts from the Japanese the texts are written in.
void TestTranslation::cleanup() {
    // Runs after every data row, also after a failed check that left the test function early.
    for (QTranslator* translator : m_installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Without this the next cleanup would delete the same translators again.
    m_installed.clear();
}

void TestTranslation::languageChoice_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<bool>("english");
    QTest::newRow("en_US") << kEnglishUs << true;
    QTest::newRow("en_GB") << QStringList{QStringLiteral("en-GB"), QStringLiteral("en")} << true;
    QTest::newRow("ja_JP") << kJapanese << false;
    QTest::newRow("C") << QStringList{QStringLiteral("C")} << false;
    QTest::newRow("none given") << QStringList() << false;
    QTest::newRow("German alone: the texts' own Japanese")
        << QStringList{QStringLiteral("de-DE"), QStringLiteral("de")} << false;
    // The first language of the list that has texts decides, not the first of the list: German is
    // passed over. In the last row Japanese comes first and wins over the English after it.
    QTest::newRow("German, then English")
        << QStringList{QStringLiteral("de"), QStringLiteral("en-US")} << true;
    QTest::newRow("Japanese, then English") << kJapanese + kEnglishUs << false;
}

void TestTranslation::languageChoice() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(bool, english);
    // Stored before the first check, so that a failure still leaves the translators to cleanup().
    m_installed = InstallTranslation(WindowLanguage(uiLanguages));
    // Holds for Japanese too: Qt's own source text is "Cancel", so キャンセル below needs a translator.
    QVERIFY(!m_installed.isEmpty());
    QCOMPARE(Confirmation(),
             english ? QStringLiteral("Compress this folder?") : QStringLiteral("圧縮しますか？"));
    // Qt's own buttons speak the window's language (Debian's qt6-translations-l10n).
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             english ? QStringLiteral("Cancel") : QStringLiteral("キャンセル"));
}

// The real window built after the translation is installed, as main() does it.
void TestTranslation::englishWindow() {
    m_installed = InstallTranslation(WindowLanguage(kEnglishUs));
    QCOMPARE(m_installed.size(), 1);
    Form1Fixture f;
    f.writeTable(QStringLiteral("select,ext,option,Doc,to,move,exe,from\n"
                                "True,tar,-cf,tar,Directory,False,tar,.\n"));
    Form1& form = f.open();
    QCOMPARE(f.prompts.shown.size(), 0);

    QCOMPARE(form.findChild<QMenu*>(QStringLiteral("mnexe"))->title(),
             QStringLiteral("Get &Exe, Dll"));
    QCOMPARE(form.findChild<QMenu*>(QStringLiteral("mnResults"))->title(),
             QStringLiteral("&Results"));
    QCOMPARE(form.findChild<QAction*>(QStringLiteral("mnSaveResults"))->text(),
             QStringLiteral("&Save Results…"));
    // The English texts have mnemonics of their own, none taken twice in one menu or the bar.
    const QStringList mnemonics = MnemonicProblems(form.menuBar()->actions(), "menu bar");
    QVERIFY2(mnemonics.isEmpty(), qPrintable(mnemonics.join(u'\n')));
    QCOMPARE(form.StatusText(), QStringLiteral("Drag a single folder here to start compressing."));
    QStringList settingsHeaders = HeaderTexts(Grid(form, "MSHFlexGrid2")).mid(0, 4);
    // trimmed() takes full-width spaces off as well, so only the words are compared.
    for (QString& header : settingsHeaders)
        header = header.trimmed();
    QCOMPARE(settingsHeaders, (QStringList{"Run", "Extension", "Options", "Description"}));

    const QString folder = MakeFolder(f.folder, QStringLiteral("photos"));
    // Set before the drop, so the answer is there when the box asks.
    f.prompts.messageAnswers = {Prompts::Answer::Cancel};
    DropFolder(form, folder);
    QTRY_COMPARE(f.prompts.shown.size(), 1);
    // A reference into the list, so it is used only before the second drop adds another entry.
    const ScriptedPrompts::Shown& box = f.prompts.shown.last();
    QCOMPARE(box.title, QStringLiteral("Compress this folder?"));
    QCOMPARE(box.text, folder);
    QCOMPARE(box.buttons, Prompts::Buttons::OkCancel);

    // The results grid's headers are made again by the drop: full-width spaces still pad them.
    const QStringList headers = HeaderTexts(Grid(form, "MSHFlexGrid1"));
    QStringList words;
    for (const QString& header : headers.mid(0, 5))
        words << header.trimmed();
    QCOMPARE(words, (QStringList{"Format", "Command", "Size (bytes)", "Time (s)", "Archive"}));
    // Looks at the untrimmed header, as the words compared above have lost their padding.
    QVERIFY(headers.at(ResultsModel::Command).startsWith(QString(12, QChar(0x3000))));
    QCOMPARE(headers.at(ResultsModel::Verify), QStringLiteral("Check"));
    QCOMPARE(headers.at(ResultsModel::Status), QStringLiteral("Status"));

    // A refusal, from the same place, in English too.
    f.prompts.messageAnswers = {Prompts::Answer::Ok};
    DropFolder(form, folder + QStringLiteral("/a.txt"));
    // The list still holds the first box, so the refusal is the second entry.
    QTRY_COMPARE(f.prompts.shown.size(), 2);
    QCOMPARE(f.prompts.shown.last().text,
             QStringLiteral("This is not a folder. Please drag a single folder."));
}

// Each committed file, and what lupdate makes of it from the sources as they are now: a text
// added to the sources and not yet translated shows in the second.
void TestTranslation::translationFile_data() {
    QTest::addColumn<QString>("tsPath");
    QTest::addColumn<QString>("lupdateArguments");
    QTest::addColumn<bool>("refreshed");
    for (const bool refreshed : {false, true}) {
        const char* how = refreshed ? "refreshed from the sources" : "as committed";
        QTest::addRow("English, %s", how)
            << QStringLiteral(KALVENTO_TS_FILE) << QStringLiteral(KALVENTO_LUPDATE_ARGUMENTS)
            << refreshed;
        QTest::addRow("Japanese, %s", how)
            << QStringLiteral(KALVENTO_JA_TS_FILE) << QStringLiteral(KALVENTO_JA_LUPDATE_ARGUMENTS)
            << refreshed;
    }
}

void TestTranslation::translationFile() {
    QFETCH(QString, tsPath);
    QFETCH(QString, lupdateArguments);
    QFETCH(bool, refreshed);
    // Declared outside the branch, because the copy in it is read after the branch ends.
    QTemporaryDir dir;
    if (refreshed) {
        const QString copy = dir.filePath(QFileInfo(tsPath).fileName());
        QVERIFY(QFile::copy(tsPath, copy));
        // QFile::copy() takes the permissions along, and lupdate could not update a copy of a
        // read-only file.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // The build joins the arguments with '|': "a|b" becomes a, b, -ts and the copy's path.
        lupdate.start(QStringLiteral(KALVENTO_LUPDATE),
                      lupdateArguments.split(u'|') + QStringList{QStringLiteral("-ts"), copy});
        QVERIFY(lupdate.waitForFinished(120000));
        // The exit code means something only after a normal exit, so that is asked first.
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());
        tsPath = copy;
    }
    int messages = 0;
    const QStringList problems = Untranslated(tsPath, &messages);
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("Run the kalvento_lupdate target and translate:\n") +
                        problems.join(u'\n')));
    // A file without a single message would have no problems either and pass unnoticed.
    QVERIFY(messages > 0);
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
