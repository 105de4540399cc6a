// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini.h"
#include "settings/profile_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Replaces the whole file with these exact bytes; without QIODevice::Text, line endings and BOMs
// reach the disk as the test spelled them. A failed check here normally leaves this helper, not
// the test that called it, so the caller goes on to its next line.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, which compares equal to the content of an
// empty file. Comparing with non-empty bytes therefore also proves that the file exists.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The arguments of one WriteString call. A test row holds a list of them, and each write works on
// the file as the writes before it left it.
struct Write {
    QString section;
    QString key;
    QString value;
};

} // namespace

// Lets a QList of Write pass through the test table, which stores its cells as QVariant. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Write)

class TestProfileFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in the order they are declared. A slot ending in _data is no
    // test of its own: it fills the table for the slot of the same name, which then runs once per
    // row.
    void readString_data();
    void readString();
    void readDefault_data();
    void readDefault();
    void readMissingFile();
    void writeString_data();
    void writeString();
    void writeFailure_data();
    void writeFailure();
    void writeOverFileSizeLimit();
    void valueCut_data();
    void valueCut();
    void readInt_data();
    void readInt();
    void iniGetString_data();
    void iniGetString();
    void iniSetValue();

private:
    // Shared by the tests of this class and deleted with the object. Each test therefore uses its
    // own file names and removes or overwrites what an earlier row left. No test may create
    // absent.ini, because two tests rely on its absence.
    QTemporaryDir m_dir;
};

// Null content means there is no file.
void TestProfileFile::readString_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // One file serves many rows, so it holds near misses: Left also stands in [Other] and in a
    // comment, and the section name WinPos comes twice in different case.
    const QByteArray file = "; settings\n"
                            "Loose=outside\n"
                            "[Other]\n"
                            "Left=1\n"
                            "\n"
                            "[WinPos]\n"
                            "; Left=99\n"
                            "Left=-1200\n"
                            "  Top  =  34  \n"
                            "Empty=\n"
                            "Width\n"
                            "Name=a=b\n"
                            "[winpos]\n"
                            "Right=7\n";
    QTest::newRow("plain key") << file << "WinPos"
                               << "Left"
                               << "-1200";
    QTest::newRow("section and key in other case") << file << "WINPOS"
                                                   << "left"
                                                   << "-1200";
    // The names passed by the caller are trimmed too, not just those in the file.
    QTest::newRow("names trimmed") << file << " WinPos "
                                   << " Left "
                                   << "-1200";
    QTest::newRow("blanks around key and value") << file << "WinPos"
                                                 << "Top"
                                                 << "34";
    QTest::newRow("other section") << file << "other"
                                   << "LEFT"
                                   << "1";
    // A key with nothing after the equals sign is present, so the answer is an empty string and
    // not the default.
    QTest::newRow("empty value") << file << "WinPos"
                                 << "Empty"
                                 << "";
    // The line is split at its first equals sign: "Name=a=b" gives the key Name and the value a=b.
    QTest::newRow("value holds equals") << file << "WinPos"
                                        << "Name"
                                        << "a=b";
    // Split at the equals sign, "; Left=99" would yield exactly the key asked for here. Getting
    // the default shows that comment lines are passed over before names are compared.
    QTest::newRow("comment is no key") << file << "WinPos"
                                       << "; Left"
                                       << "default";
    // Without an equals sign the line defines no key, so this counts as missing and not as empty.
    QTest::newRow("line without equals") << file << "WinPos"
                                         << "Width"
                                         << "default";
    // An empty section name does not stand for the lines above the first header; they cannot be
    // reached.
    QTest::newRow("key before any section") << file << ""
                                            << "Loose"
                                            << "default";
    // [winpos] matches the name as well, but the search stays within the first matching section,
    // so Right=7 is not found.
    QTest::newRow("first of duplicate sections") << file << "WinPos"
                                                 << "Right"
                                                 << "default";
    QTest::newRow("missing section") << file << "Nowhere"
                                     << "Left"
                                     << "default";
    QTest::newRow("missing key") << file << "WinPos"
                                 << "Bottom"
                                 << "default";
    QTest::newRow("CRLF lines") << QByteArray("[WinPos]\r\nLeft=5\r\nTop=6\r\n") << "WinPos"
                                << "Left"
                                << "5";
    // If the BOM were left on the first line, that line would not begin with a bracket and the
    // section would be missed.
    QTest::newRow("UTF-8 BOM and text")
        << QByteArray("\xEF\xBB\xBF[WinPos]\nDoc=圧縮\n") << "WinPos"
        << "Doc"
        << "圧縮";
    QTest::newRow("last line unterminated") << QByteArray("[WinPos]\nLeft=5") << "WinPos"
                                            << "Left"
                                            << "5";
    QTest::newRow("empty file") << QByteArray("") << "WinPos"
                                << "Left"
                                << "default";

    // Matching quotes at both ends are the value's delimiters, not part of it.
    const QByteArray quoted = "[Q]\n"
                              "Double=\"a b\"\n"
                              "Single='a b'\n"
                              "Blanks =  \" a \"  \n"
                              "Empty=\"\"\n"
                              "Lone=\"\n"
                              "Open=\"abc\n"
                              "Mixed=\"abc'\n"
                              "Inner=a \"b\" c\n";
    QTest::newRow("double quotes removed") << quoted << "Q"
                                           << "Double"
                                           << "a b";
    QTest::newRow("single quotes removed") << quoted << "Q"
                                           << "Single"
                                           << "a b";
    // The blanks outside the quotes go first, then the quotes, so what stood between them
    // survives, blanks included.
    QTest::newRow("blanks inside quotes kept") << quoted << "Q"
                                               << "Blanks"
                                               << " a ";
    QTest::newRow("empty quotes") << quoted << "Q"
                                  << "Empty"
                                  << "";
    // This single character is both the first and the last of the value. Removing a pair takes at
    // least two characters, as in the row above.
    QTest::newRow("lone quote stays") << quoted << "Q"
                                      << "Lone"
                                      << "\"";
    QTest::newRow("opening quote only stays") << quoted << "Q"
                                              << "Open"
                                              << "\"abc";
    QTest::newRow("different quotes stay") << quoted << "Q"
                                           << "Mixed"
                                           << "\"abc'";
    QTest::newRow("quotes inside stay") << quoted << "Q"
                                        << "Inner"
                                        << "a \"b\" c";

    // There is no line feed anywhere in this content, so a reader that splits at line feeds alone
    // would see a single line.
    const QByteArray lonelyCr = "[Other]\rLeft=1\r[WinPos]\rLeft=-1200\rTop=34";
    QTest::newRow("lone CR ends a line") << lonelyCr << "WinPos"
                                         << "Left"
                                         << "-1200";
    QTest::newRow("lone CR before the last line") << lonelyCr << "WinPos"
                                                  << "Top"
                                                  << "34";
    // The value has to end at the CR. A reader that first looked for a line feed would take "L=2"
    // into the value of K.
    QTest::newRow("lone CR inside a value") << QByteArray("[A]\nK=1\rL=2\n") << "A"
                                            << "K"
                                            << "1";
    QTest::newRow("mixed line endings") << QByteArray("[A]\r\nK=1\rL=2\nM=3\r\n") << "A"
                                        << "L"
                                        << "2";

    // U+FEFF begins a name or a value only after the file's own BOM.
    const QByteArray feff = "\xEF\xBB\xBF[\xEF\xBB\xBFS]\n"
                            "\xEF\xBB\xBFKey=\xEF\xBB\xBFvalue\n"
                            "Key=plain\n";
    QTest::newRow("U+FEFF section and key")
        << feff << QStringLiteral("\uFEFFS") << QStringLiteral("\uFEFFKey")
        << QStringLiteral("\uFEFFvalue");
    // The two keys differ only in the leading U+FEFF. Trimming must not remove that character, or
    // this lookup would stop at the line above and return its value.
    QTest::newRow("U+FEFF key is another key") << feff << QStringLiteral("\uFEFFS") << "Key"
                                               << "plain";
    QTest::newRow("U+FEFF section is another section") << feff << "S"
                                                       << "Key"
                                                       << "default";
}

// No stored value in the table is the word "default", so a row that expects it proves that the
// lookup found nothing.
void TestProfileFile::readString() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(QStringLiteral("read.ini"));
    WriteBytes(path, content);

    QCOMPARE(profile::ReadString(path, section, key, QStringLiteral("default")), expected);
}

void TestProfileFile::readDefault_data() {
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trailing spaces") << "17   "
                                     << "17";
    QTest::newRow("trailing tabs and spaces") << "a b\t \t"
                                              << "a b";
    // A default loses only the blanks at its end, whereas a stored value is trimmed on both sides.
    QTest::newRow("leading blanks stay") << "  17"
                                         << "  17";
    QTest::newRow("blanks only") << " \t "
                                 << "";
    // Quotes are delimiters only in the file; a default given in quotes is returned with them.
    QTest::newRow("quotes stay") << "\"x\""
                                 << "\"x\"";
}

// Covers three ways to miss: the key is absent from its section, the section is absent, and the
// file is absent. The default has to be trimmed alike in all three.
void TestProfileFile::readDefault() {
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(QStringLiteral("default.ini"));
    WriteBytes(path, "[WinPos]\nLeft=1\n");

    QCOMPARE(profile::ReadString(path, "WinPos", "Right", defaultValue), expected);
    QCOMPARE(profile::ReadString(path, "Nowhere", "Left", defaultValue), expected);
    QCOMPARE(profile::ReadString(m_dir.filePath(QStringLiteral("absent.ini")), "WinPos", "Left",
                                 defaultValue),
             expected);
}

void TestProfileFile::readMissingFile() {
    const QString path = m_dir.filePath(QStringLiteral("absent.ini"));
    QCOMPARE(profile::ReadString(path, "WinPos", "Left", "17"), QStringLiteral("17"));
    QCOMPARE(profile::ReadInt(path, "WinPos", "Left", -3), -3);
    // Reading must not create the file as a side effect.
    QVERIFY(!QFile::exists(path));
}

// Null content means there is no file before the writes.
void TestProfileFile::writeString_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<Write>>("writes");
    QTest::addColumn<QByteArray>("expected");

    // The first write creates the section, and the next two add their keys at its end, so the
    // order of the list is the order in the file.
    const QList<Write> placement = {
        {"WinPos", "Left", "-1200"}, {"WinPos", "Right", "300"}, {"WinPos", "Top", "0"}};
    QTest::newRow("missing file created, keys in order")
        << QByteArray() << placement << QByteArray("[WinPos]\nLeft=-1200\nRight=300\nTop=0\n");
    // QByteArray("") is empty but not null, so writeString creates a file of zero bytes here,
    // while the row above starts without one. Both have to end with the same bytes.
    QTest::newRow("empty file") << QByteArray("") << placement
                                << QByteArray("[WinPos]\nLeft=-1200\nRight=300\nTop=0\n");

    const QByteArray others = "; written by hand\n"
                              "[First]\n"
                              "  Spaced = kept as it is  \n"
                              "\n"
                              "; between\n"
                              "[Last]\n"
                              "Key=1\n";
    // A new section goes to the end, set off by one blank line. The earlier bytes stay as they
    // are, even the odd spacing around "Spaced".
    QTest::newRow("missing section appended, others kept")
        << others << placement << others + "\n[WinPos]\nLeft=-1200\nRight=300\nTop=0\n";

    const QByteArray existing = "[WinPos]\n"
                                "Left=1\n"
                                "; note\n"
                                "Top=2\n"
                                "\n"
                                "[Next]\n"
                                "Left=9\n";
    // Only the Left of the named section changes; the Left=9 under [Next] must survive.
    QTest::newRow("value replaced in place")
        << existing << QList<Write>{{"WinPos", "Left", "-5"}}
        << QByteArray("[WinPos]\nLeft=-5\n; note\nTop=2\n\n[Next]\nLeft=9\n");
    // " TOP " finds the line Top=2 after trimming and without regard to case. Only the value is
    // rewritten, so the file keeps its own spelling, Top.
    QTest::newRow("other case keeps the file's names")
        << existing << QList<Write>{{"winpos", " TOP ", "8"}}
        << QByteArray("[WinPos]\nLeft=1\n; note\nTop=8\n\n[Next]\nLeft=9\n");
    // New keys go after the last line with content and before the blank line that separates the
    // sections. Bottom is written second and so lands below Right.
    QTest::newRow("new key at the end of its section")
        << existing << QList<Write>{{"WinPos", "Right", "3"}, {"WinPos", "Bottom", "4"}}
        << QByteArray("[WinPos]\nLeft=1\n; note\nTop=2\nRight=3\nBottom=4\n\n[Next]\nLeft=9\n");
    QTest::newRow("new key in the last section")
        << existing << QList<Write>{{"Next", "Top", "6"}}
        << QByteArray("[WinPos]\nLeft=1\n; note\nTop=2\n\n[Next]\nLeft=9\nTop=6\n");
    // The added line takes the line ending the file already uses.
    QTest::newRow("CRLF file stays CRLF")
        << QByteArray("[WinPos]\r\nLeft=1\r\n") << QList<Write>{{"WinPos", "Top", "2"}}
        << QByteArray("[WinPos]\r\nLeft=1\r\nTop=2\r\n");
    // The old last line has to be ended before the new one is added, or the two would run together
    // as "Left=1Top=2".
    QTest::newRow("unterminated last line")
        << QByteArray("[WinPos]\nLeft=1") << QList<Write>{{"WinPos", "Top", "2"}}
        << QByteArray("[WinPos]\nLeft=1\nTop=2\n");
    QTest::newRow("BOM kept") << QByteArray("\xEF\xBB\xBF[A]\nK=1\n")
                              << QList<Write>{{"A", "K", "圧縮"}}
                              << QByteArray("\xEF\xBB\xBF[A]\nK=圧縮\n");
    // The inserted line ends in CR like the others, and the last line, which is not touched, stays
    // without an ending.
    QTest::newRow("lone CR file stays CR")
        << QByteArray("[WinPos]\rLeft=1\r[Next]\rLeft=9") << QList<Write>{{"WinPos", "Top", "2"}}
        << QByteArray("[WinPos]\rLeft=1\rTop=2\r[Next]\rLeft=9");
    const QString feff = QStringLiteral("\uFEFF");
    // A new file gets no BOM of its own. The U+FEFF of the section name comes after the bracket,
    // so it cannot be taken for one when the file is read back.
    QTest::newRow("U+FEFF names and value in a new file")
        << QByteArray() << QList<Write>{{feff + "S", feff + "K", feff + "v"}}
        << QByteArray("[\xEF\xBB\xBFS]\n\xEF\xBB\xBFK=\xEF\xBB\xBFv\n");
    QTest::newRow("U+FEFF key replaced in place")
        << QByteArray("\xEF\xBB\xBF[\xEF\xBB\xBFS]\n\xEF\xBB\xBFK=1\nK=2\n")
        << QList<Write>{{feff + "S", feff + "K", "3"}}
        << QByteArray("\xEF\xBB\xBF[\xEF\xBB\xBFS]\n\xEF\xBB\xBFK=3\nK=2\n");
}

// Checks the exact bytes first, then reads every written value back. The second step expects each
// write to be still in force, so the writes of one row have to name different keys.
void TestProfileFile::writeString() {
    QFETCH(QByteArray, content);
    QFETCH(QList<Write>, writes);
    QFETCH(QByteArray, expected);
    const QString path = m_dir.filePath(QStringLiteral("write.ini"));
    // The rows share one file name, so the result of the previous row has to go first, above all
    // for the rows that start without a file.
    QFile::remove(path);
    if (!content.isNull())
        WriteBytes(path, content);

    for (const Write& write : writes)
        QVERIFY(profile::WriteString(path, write.section, write.key, write.value));
    QCOMPARE(ReadBytes(path), expected);
    for (const Write& write : writes)
        QCOMPARE(profile::ReadString(path, write.section, write.key, "x"), write.value);
}

void TestProfileFile::writeFailure_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("folder does not exist") << "no/such/folder/k.ini"
                                           << "Left"
                                           << "1";
    QTest::newRow("parent is a file") << "plain.ini/k.ini"
                                      << "Left"
                                      << "1";
    QTest::newRow("path is a folder") << "folder"
                                      << "Left"
                                      << "1";
    // The key is a single blank, which trimming reduces to nothing.
    QTest::newRow("empty key") << "plain.ini"
                               << " "
                               << "1";
    // The line would be "a=b=1", and a read splits at the first equals sign: it would find a key a
    // with the value "b=1".
    QTest::newRow("key with equals") << "plain.ini"
                                     << "a=b"
                                     << "1";
    // The line ";Left=1" would be skipped as a comment, so the value could not be read back.
    QTest::newRow("key looks like a comment") << "plain.ini"
                                              << ";Left"
                                              << "1";
    // Written as it is, the text after the line break would become a section header of its own and
    // change the meaning of the lines below it.
    QTest::newRow("value with a line break") << "plain.ini"
                                             << "Left"
                                             << "1\n[Evil]";
}

// A refused write has to return false and leave no trace: the existing file keeps its bytes, and
// the missing parent folders are not created. plain.ini is rewritten for each row, so the rows do
// not depend on each other.
void TestProfileFile::writeFailure() {
    QFETCH(QString, relativePath);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray content = "[WinPos]\nLeft=5\n";
    const QString plain = m_dir.filePath(QStringLiteral("plain.ini"));
    WriteBytes(plain, content);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
    const QString path = m_dir.filePath(relativePath);

    QVERIFY(!profile::WriteString(path, "WinPos", key, value));
    QCOMPARE(ReadBytes(plain), content);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("no"))));
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("folder"))).entryList(QDir::NoDotAndDotDot),
             QStringList());
}

// A write past RLIMIT_FSIZE raises SIGXFSZ, which ends a process by default. The child starts with
// the default action, as a fresh program does, and tells by its exit code what the write answered.
void TestProfileFile::writeOverFileSizeLimit() {
    // A folder of its own, because the last check lists everything in it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("limited.ini"));
    const QByteArray content = "[WinPos]\nLeft=5\n";
    WriteBytes(path, content);

    // A resource limit holds for the whole process and would hit the later tests too, so only a
    // child process gets it.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // An ignored signal stays ignored across fork and exec, so the test may have inherited
        // that state from whatever started it.
        signal(SIGXFSZ, SIG_DFL);
        // Eight bytes is less than the 16 the file already holds, so writing out its content anew
        // cannot stay within the limit.
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 3 means the write claimed success, 2 that it reported failure. _exit ends the
        // child at once, so it does not return into the test runner or run the exit handlers it
        // shares with the parent.
        _exit(profile::WriteString(path, "WinPos", "Top", QString(100, 'x')) ? 3 : 2);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // This comes before the exit code is read, because WEXITSTATUS has a meaning only for a
    // process that ended normally. WTERMSIG in turn needs a process killed by a signal, hence the
    // condition inside the message.
    QVERIFY2(
        !WIFSIGNALED(status),
        qPrintable(
            QStringLiteral("killed by signal %1").arg(WIFSIGNALED(status) ? WTERMSIG(status) : 0)));
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 2); // the write says it failed
    QCOMPARE(ReadBytes(path), content);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"limited.ini"});
}

void TestProfileFile::valueCut_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    // Three different letters show which part is kept: the first 255 characters are all of a and b
    // and 55 of c.
    const QString long300 = QString(100, 'a') + QString(100, 'b') + QString(100, 'c');
    QTest::newRow("300 characters") << long300 << long300.left(255);
    // Exactly at the limit, nothing is cut.
    QTest::newRow("255 characters") << long300.left(255) << long300.left(255);
    // Each of these characters is one UTF-16 unit but three bytes in UTF-8. Keeping 255 of them,
    // 765 bytes, shows that the limit counts units and not bytes.
    QTest::newRow("300 Japanese characters")
        << QString(300, QChar(0x5727)) << QString(255, QChar(0x5727));
    // U+1F600 takes two UTF-16 units; the pair at 255 and 256 must not be split.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The whole pair is dropped, which leaves 254 units, one below the limit. The text after it
    // does not move up to fill the gap.
    QTest::newRow("pair across the cut") << QString(254, 'a') + emoji + "tail" << QString(254, 'a');
}

// A value that is too long is no error for the write; the read returns the shortened text. The
// last check shows that a default is cut by the same rule.
void TestProfileFile::valueCut() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    const QString path = m_dir.filePath(QStringLiteral("long.ini"));
    QFile::remove(path);

    QVERIFY(profile::WriteString(path, "S", "K", value));
    QCOMPARE(profile::ReadString(path, "S", "K", ""), expected);
    QCOMPARE(profile::ReadString(path, "S", "Missing", value), expected);
}

void TestProfileFile::readInt_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");

    QTest::newRow("plain") << "640" << 640;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("plus sign") << "+5" << 5;
    // Reading stops at the first character that is not a digit, and what came before it counts.
    QTest::newRow("trailing letters") << "12abc" << 12;
    QTest::newRow("fraction") << "3.9" << 3;
    // The key exists, so text without a number gives 0 and not the default.
    QTest::newRow("letters only") << "abc" << 0;
    QTest::newRow("sign only") << "-" << 0;
    QTest::newRow("empty value") << "" << 0;
    QTest::newRow("blanks around") << "  42  " << 42;
    // The quotes are taken off before the number is read.
    QTest::newRow("in quotes") << "\"42\"" << 42;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit into an int, so a minus sign in
    // front of it would apply to a wider type.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    // Only the low 32 bits are kept. 2147483648 has just the highest of them set, which as a
    // signed number is the smallest int.
    QTest::newRow("wraps past the largest") << "2147483648" << int(-2147483647 - 1);
    // 4294967297 - 4294967296 = 1.
    QTest::newRow("wraps past 32 bits") << "4294967297" << 1;
    // -4294967295 + 4294967296 = 1.
    QTest::newRow("negative wraps") << "-4294967295" << 1;
}

// No row expects 99, so that default cannot be mistaken for a stored number. The first lookup uses
// other case than the file, so number reads have to match names as loosely as text reads do.
void TestProfileFile::readInt() {
    QFETCH(QString, stored);
    QFETCH(int, expected);
    const QString path = m_dir.filePath(QStringLiteral("int.ini"));
    WriteBytes(path, "[Numbers]\nValue=" + stored.toUtf8() + "\n");

    QCOMPARE(profile::ReadInt(path, "numbers", "VALUE", 99), expected);
    QCOMPARE(profile::ReadInt(path, "Numbers", "Missing", 99), 99);

    ini accessor;
    accessor.setPath(path);
    // GetLong has to agree with ReadInt on every row, wrapping included. It takes no default, so a
    // missing key gives 0, the same as a stored 0.
    QCOMPARE(accessor.GetLong("Numbers", "Value"), expected);
    QCOMPARE(accessor.GetLong("Numbers", "Missing"), 0);
}

void TestProfileFile::iniGetString_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("short") << "ＭＳ Ｐゴシック"
                           << "ＭＳ Ｐゴシック";
    QTest::newRow("300 ASCII") << QString(300, 'x') << QString(255, 'x');
    // Three bytes each in UTF-8: 85 whole characters fit into 255 bytes.
    QTest::newRow("100 Japanese") << QString(100, QChar(0x5727)) << QString(85, QChar(0x5727));
    // 1 + 84 * 3 = 254 bytes. One more character would make 257, so the cut falls before it and
    // the last byte stays unused.
    QTest::newRow("one byte then Japanese")
        << "a" + QString(100, QChar(0x5727)) << "a" + QString(84, QChar(0x5727));
}

// GetString limits its result to 255 bytes of UTF-8, whereas ReadString counts UTF-16 units, so
// text outside ASCII comes back shorter here. Before the first write there is no file, and the
// answer is an empty string.
void TestProfileFile::iniGetString() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    ini accessor;
    accessor.setPath(m_dir.filePath(QStringLiteral("get.ini")));
    QFile::remove(accessor.Path());

    QCOMPARE(accessor.GetString("Font", "Name"), QString());
    QCOMPARE(accessor.SetValue("Font", "Name", value), 1);
    QCOMPARE(accessor.GetString("font", "name"), expected);
}

// Integers and fractions are stored as plain decimal text. SetValue answers 1 for success and 0
// for failure, so the result has to be compared as a number and not as an error code.
void TestProfileFile::iniSetValue() {
    ini accessor;
    accessor.setPath(m_dir.filePath(QStringLiteral("set.ini")));
    QFile::remove(accessor.Path());

    QCOMPARE(accessor.SetValue("WinPos", "Left", -12), 1);
    QCOMPARE(accessor.SetValue(QStringLiteral("WinPos"), QStringLiteral("Top"), 3.5), 1);
    QCOMPARE(ReadBytes(accessor.Path()), QByteArray("[WinPos]\nLeft=-12\nTop=3.5\n"));
    QCOMPARE(accessor.GetLong("WinPos", "Left"), -12);

    // The same accessor can be pointed at another file; the next call uses the new path, whose
    // folder does not exist.
    accessor.setPath(m_dir.filePath(QStringLiteral("no/such/folder/set.ini")));
    QCOMPARE(accessor.SetValue("WinPos", "Left", 1), 0);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profile_file.moc"
