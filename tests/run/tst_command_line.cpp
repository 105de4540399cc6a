// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/command_line.h"

#include <QTest>

// Checks how a table row's templates become a command, both as separate words and as one shown
// text. Qt Test pairs builds_data() with builds() by name and runs builds() once per data row. The
// rows fix where the archive path goes, how Directory and Archive are replaced, and when the
// command belongs to a library, which gets no program name in front.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void builds_data();
    void builds();
};

// Each row gives its eight values in the order of the columns. In option, from and exe, Directory
// stands for the folder's path and Archive for its name; a non-empty to makes the given
// archivePath appear between option and from.
void TestCommandLine::builds_data() {
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("archivePath");
    QTest::addColumn<QString>("folderPath");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("shown");

    const QString p = QStringLiteral("/t/photos");
    const QString a = QStringLiteral("/t/photos.7z");
    QTest::newRow("program with to")
        << "7z"
        << "a -mx=9"
        << "Directory"
        << "." << a << p << QStringList{"7z", "a", "-mx=9", a, "."} << "7z a -mx=9 /t/photos.7z .";
    // With a to template, the lower-case zip is a library, so neither result starts with the exe.
    // The * stays as it is, since no shell expands it.
    QTest::newRow("library") << "zip"
                             << "-r -9"
                             << "Directory"
                             << "*"
                             << "/t/photos.zip" << p
                             << QStringList{"-r", "-9", "/t/photos.zip", "*"}
                             << "-r -9 /t/photos.zip *";
    // The library splits the line itself: a path with a space or a quote is quoted for it.
    QTest::newRow("library, folder with a space")
        << "cab"
        << "-a"
        << "Directory/x"
        << "Directory/sub *"
        << "/t/my photos/x.cab" << QStringLiteral("/t/my photos")
        << QStringList{"-a", "/t/my photos/x.cab", "/t/my photos/sub", "*"}
        << R"(-a "/t/my photos/x.cab" "/t/my photos/sub" *)";
    // The words hold the name with its bare quote, while the shown text wraps it and writes the
    // quote as \". The empty option adds no word but keeps its separator, hence the leading blank.
    QTest::newRow("library, quote in the name, empty option")
        << "Unlha"
        << ""
        << "Archive"
        << "*"
        << R"(a "b.lzh)" << QStringLiteral(R"(/t/a "b)") << QStringList{R"(a "b.lzh)", "*"}
        << R"( "a \"b.lzh" *)";
    // Backslashes ending a quoted word would escape its closing quote: they follow it instead.
    QTest::newRow("library, word ending in a backslash")
        << "Unlha"
        << R"("my dir\")"
        << "Archive"
        << "*"
        << "photos.lzh" << p << QStringList{R"(my dir\)", "photos.lzh", "*"}
        << R"("my dir"\ photos.lzh *)";
    QTest::newRow("Unlha is a library")
        << "Unlha"
        << "a"
        << "Archive"
        << "*"
        << "photos.lzh" << p << QStringList{"a", "photos.lzh", "*"} << "a photos.lzh *";
    // The same zip is a program when to is empty, so its name leads the words. No archive path is
    // inserted either: Directory.zip in the option becomes /t/photos plus .zip, which happens to
    // equal archivePath.
    QTest::newRow("program without to")
        << "zip"
        << "-r Directory.zip"
        << ""
        << "."
        << "/t/photos.zip" << p << QStringList{"zip", "-r", "/t/photos.zip", "."}
        << "zip -r /t/photos.zip .";
    // Keywords are matched by exact case, so Zip with a to template still runs as a program.
    QTest::newRow("Zip is a program")
        << "Zip"
        << "-r"
        << "Directory"
        << "."
        << "/t/photos.zip" << p << QStringList{"Zip", "-r", "/t/photos.zip", "."}
        << "Zip -r /t/photos.zip .";
    QTest::newRow("CAB is a program")
        << "CAB"
        << "-a"
        << "Directory"
        << "."
        << "/t/photos.cab" << p << QStringList{"CAB", "-a", "/t/photos.cab", "."}
        << "CAB -a /t/photos.cab .";
    // An empty part gives no word, but its separator stays in the shown text: two blanks here, and
    // a trailing one where from is empty.
    QTest::newRow("empty option") << "tar"
                                  << ""
                                  << "Directory"
                                  << "."
                                  << "/t/photos.tar" << p
                                  << QStringList{"tar", "/t/photos.tar", "."}
                                  << "tar  /t/photos.tar .";
    QTest::newRow("empty from") << "tar"
                                << "-cf"
                                << "Directory"
                                << ""
                                << "/t/photos.tar" << p
                                << QStringList{"tar", "-cf", "/t/photos.tar"}
                                << "tar -cf /t/photos.tar ";
    QTest::newRow("no to, empty option and from")
        << "true"
        << ""
        << ""
        << ""
        << "/t/photos.x" << p << QStringList{"true"} << "true  ";
    QTest::newRow("library, empty option")
        << "cab"
        << ""
        << "Directory"
        << "."
        << "/t/photos.cab" << p << QStringList{"/t/photos.cab", "."} << " /t/photos.cab .";
    QTest::newRow("quotes group words")
        << "tar"
        << R"(-I "xz -9" -cf)"
        << "Directory"
        << "."
        << "/t/photos.tar.xz" << p
        << QStringList{"tar", "-I", "xz -9", "-cf", "/t/photos.tar.xz", "."}
        << R"(tar -I "xz -9" -cf /t/photos.tar.xz .)";
    // The template is split into words before the paths go in, so a blank in a path cannot split a
    // word. For a program the shown text leaves such paths unquoted, and only the words tell where
    // an argument ends.
    QTest::newRow("folder path with spaces stays one word")
        << "tar"
        << "-cf"
        << "Directory"
        << "-C Directory ."
        << "/t/my photos.tar"
        << "/t/my photos"
        << QStringList{"tar", "-cf", "/t/my photos.tar", "-C", "/t/my photos", "."}
        << "tar -cf /t/my photos.tar -C /t/my photos .";
    QTest::newRow("placeholder inside quotes")
        << "prog"
        << R"("Directory/a b")"
        << ""
        << ""
        << "/t/x"
        << "/t/my photos" << QStringList{"prog", "/t/my photos/a b"}
        << R"(prog "/t/my photos/a b" )";
    // The archive path holds both placeholder names and must come through unchanged, while the
    // Archive in from still becomes photos.
    QTest::newRow("archive path inserted unexpanded")
        << "7z"
        << "a"
        << "Directory"
        << "Archive"
        << "/t/Archive Directory/photos.7z" << p
        << QStringList{"7z", "a", "/t/Archive Directory/photos.7z", "photos"}
        << "7z a /t/Archive Directory/photos.7z photos";
    QTest::newRow("folder path holding the placeholders")
        << "tar"
        << "-cf"
        << "Directory"
        << "Directory"
        << "/t/archive/directory.tar"
        << "/t/archive/directory"
        << QStringList{"tar", "-cf", "/t/archive/directory.tar", "/t/archive/directory"}
        << "tar -cf /t/archive/directory.tar /t/archive/directory";
    QTest::newRow("placeholder in exe")
        << "Directory/tools/pack"
        << "a"
        << "Archive"
        << "."
        << "photos.pk" << p << QStringList{"/t/photos/tools/pack", "a", "photos.pk", "."}
        << "/t/photos/tools/pack a photos.pk .";
    // A placeholder is replaced inside a longer word too: -x!Archive.7z becomes one word with the
    // folder's name, blank included.
    QTest::newRow("Japanese folder")
        << "7z"
        << "a"
        << "Directory"
        << "-x!Archive.7z"
        << "/t/写真 集.7z"
        << "/t/写真 集" << QStringList{"7z", "a", "/t/写真 集.7z", "-x!写真 集.7z"}
        << "7z a /t/写真 集.7z -x!写真 集.7z";
}

void TestCommandLine::builds() {
    QFETCH(QString, exe);
    QFETCH(QString, option);
    QFETCH(QString, to);
    QFETCH(QString, from);
    QFETCH(QString, archivePath);
    QFETCH(QString, folderPath);
    QFETCH(QStringList, words);
    QFETCH(QString, shown);

    CommandRow row;
    row.exe = exe;
    row.option = option;
    row.to = to;
    row.from = from;
    // The name is what follows the last slash, so /t/my photos gives my photos. A data row's path
    // must not end in a slash, or the name would be empty.
    const QString folderName = folderPath.section(u'/', -1);
    const ArchiverCommand command = BuildCommand(row, archivePath, folderPath, folderName);
    // A failed QCOMPARE leaves the function, so the shown text is compared only after the words
    // agree.
    QCOMPARE(command.words, words);
    QCOMPARE(command.shown, shown);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
