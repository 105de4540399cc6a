// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's language from the environment as gettext reads it, and the texts each language's
// translations give: the terminal's written in English, the run's in Japanese.
#include "language/translation.h"

#include <QTranslator>
#include <QtTest>

namespace {

using Variables = QList<std::pair<QString, QString>>;

// Starts from an empty environment, not that of the process running the tests, so a row sees
// exactly the variables it lists and the machine's own LANG cannot change a result.
QProcessEnvironment EnvironmentOf(const Variables& variables) {
    QProcessEnvironment environment;
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    return environment;
}

} // namespace

Q_DECLARE_METATYPE(UiLanguage)

class TestUiLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void consoleLanguage_data();
    void consoleLanguage();
    void installedTexts_data();
    void installedTexts();

private:
    // What InstallTranslation returned for the running row. The translators are this class's to
    // delete, which cleanup() does.
    QList<QTranslator*> m_installed;
};

// QtTest calls this after each row, also after one that failed, so a language installed for one
// row cannot answer the lookups of the next.
void TestUiLanguage::cleanup() {
    for (QTranslator* translator : m_installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // Without this, a later cleanup() could meet pointers already deleted, as not every row fills
    // the list anew.
    m_installed.clear();
}

void TestUiLanguage::consoleLanguage_data() {
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<UiLanguage>("language");
    const auto en = UiLanguage::English;
    const auto ja = UiLanguage::Japanese;
    QTest::newRow("nothing set") << Variables{} << en;
    QTest::newRow("LANG=C.UTF-8") << Variables{{"LANG", "C.UTF-8"}} << en;
    QTest::newRow("LANG=en_US.UTF-8") << Variables{{"LANG", "en_US.UTF-8"}} << en;
    QTest::newRow("LANG=ja_JP.UTF-8") << Variables{{"LANG", "ja_JP.UTF-8"}} << ja;
    QTest::newRow("LANG=ja_JP.eucJP") << Variables{{"LANG", "ja_JP.eucJP"}} << ja;
    QTest::newRow("LANG=ja") << Variables{{"LANG", "ja"}} << ja;
    QTest::newRow("a language Kalvento lacks") << Variables{{"LANG", "de_DE.UTF-8"}} << en;
    // "jav" begins with "ja", so comparing only the first two letters would give Japanese here.
    QTest::newRow("not Japanese, only starting alike") << Variables{{"LANG", "jav_ID"}} << en;
    QTest::newRow("LC_MESSAGES over LANG")
        << Variables{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}} << ja;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << Variables{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "C"}} << en;
    QTest::newRow("an empty LC_ALL counts as unset")
        << Variables{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}} << ja;
    // gettext reads LANGUAGE only where the locale is not C.
    QTest::newRow("LANGUAGE=ja under LANG=C") << Variables{{"LANG", "C"}, {"LANGUAGE", "ja"}} << en;
    QTest::newRow("LANGUAGE=ja under LC_ALL=POSIX")
        << Variables{{"LC_ALL", "POSIX"}, {"LANGUAGE", "ja"}} << en;
    QTest::newRow("LANGUAGE=ja alone") << Variables{{"LANGUAGE", "ja"}} << en;
    // C.UTF-8 does not count as the C locale here: under plain C, above, the same LANGUAGE is
    // ignored.
    QTest::newRow("LANGUAGE=ja under C.UTF-8")
        << Variables{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ja"}} << ja;
    QTest::newRow("LANGUAGE=en under ja_JP")
        << Variables{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en"}} << en;
    // The list is tried from the left: fr has no translation, ja_JP gives Japanese and en is not
    // reached, although LANG asks for English.
    QTest::newRow("LANGUAGE's first language Kalvento has")
        << Variables{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:ja_JP:en"}} << ja;
    // Once LANGUAGE is read, LANG's ja_JP is not a fallback for it.
    QTest::newRow("LANGUAGE without either: the texts' own English")
        << Variables{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "fr:de"}} << en;
    QTest::newRow("an empty LANGUAGE counts as unset")
        << Variables{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ""}} << ja;
}

void TestUiLanguage::consoleLanguage() {
    QFETCH(Variables, variables);
    QFETCH(UiLanguage, language);
    QCOMPARE(ConsoleLanguage(EnvironmentOf(variables)), language);
}

void TestUiLanguage::installedTexts_data() {
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QString>("cliText");
    QTest::addColumn<QString>("runText");
    QTest::addColumn<QString>("qtText");
    // translate() returns the source text when it finds no translation, so an expected text equal
    // to its source proves little. In this row only runText shows a translation at work; in the
    // Japanese row cliText and qtText do.
    QTest::newRow("English") << UiLanguage::English << "No such folder: %1"
                             << "Timed out"
                             << "Unknown option '%1'.";
    QTest::newRow("Japanese") << UiLanguage::Japanese << "フォルダがありません: %1"
                              << "時間切れ"
                              << "'%1' は未知のオプションです。";
}

// Each text as the programs ask for it, in the language of the source it is written in.
void TestUiLanguage::installedTexts() {
    QFETCH(UiLanguage, language);
    QFETCH(QString, cliText);
    QFETCH(QString, runText);
    QFETCH(QString, qtText);
    // Stored before the first check, since a failing check returns at once and cleanup() must
    // still find the translators.
    m_installed = InstallTranslation(language);
    QVERIFY(!m_installed.isEmpty());
    QCOMPARE(QCoreApplication::translate("cli", "No such folder: %1"), cliText);
    QCOMPARE(QCoreApplication::translate("report", "時間切れ"), runText);
    // Qt's own, from Debian's qt6-translations-l10n: the command-line parser's messages.
    QCOMPARE(QCoreApplication::translate("QCommandLineParser", "Unknown option '%1'."), qtText);
}

// The main function made here creates a QCoreApplication, which translators are installed in, and
// needs no display.
QTEST_GUILESS_MAIN(TestUiLanguage)
#include "tst_ui_language.moc"
