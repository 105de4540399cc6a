// SPDX-License-Identifier: GPL-3.0-or-later
// Which compressor a row's tar runs, read from its arguments as tar reads them.
#include "run/compressor_program.h"

#include <QTest>

// Feeds whole argument lists to CompressorProgram and compares the program it names. An empty
// expected text means that no compressor is run or that none can be told.
class TestCompressorProgram : public QObject {
    Q_OBJECT
private slots:
    void compressor_data();
    void compressor();
};

void TestCompressorProgram::compressor_data() {
    QTest::addColumn<QStringList>("argv");
    QTest::addColumn<QString>("program");
    const QString tar = QStringLiteral("/usr/bin/tar");
    // Splits at every blank, so it cannot express an argument that itself contains one. Rows that
    // need such an argument, like "xz -9 -T0", build the list directly.
    const auto args = [&](const char* words) {
        return QStringList{tar} + QString::fromUtf8(words).split(u' ');
    };
    QTest::newRow("-I with options")
        << (QStringList{tar, "--force-local", "-I", "xz -9 -T0", "-cf", "/a/p.tar.xz", "."})
        << "xz";
    // tar has a shell run it.
    QTest::newRow("-I, quoted words")
        << (QStringList{tar, "-I", "'zstd' -19 \"-T0\"", "-cf", "p"}) << "zstd";
    QTest::newRow("-I, a blank in the name")
        << (QStringList{tar, "-I", "\"/opt/my xz\" -9", "-cf", "p"}) << "/opt/my xz";
    // Leading NAME=value words set the environment for the shell, so the program is the first word
    // after them, here the third.
    QTest::newRow("-I, a setting first")
        << (QStringList{tar, "-I", "XZ_OPT=-9 LC_ALL=C xz", "-cf", "p"}) << "xz";
    // A path is kept as written and not cut down to pigz.
    QTest::newRow("-I by its path")
        << (QStringList{tar, "-I", "/opt/bin/pigz -p4", "-cf", "p"}) << "/opt/bin/pigz";
    QTest::newRow("-I in a cluster") << args("-cIlzip -f p .") << "lzip";
    QTest::newRow("-I ending a cluster")
        << (QStringList{tar, "-cI", "gzip -1", "-f", "p"}) << "gzip";
    QTest::newRow("--use-compress-program=")
        << args("--use-compress-program=zstd -cf p .") << "zstd";
    QTest::newRow("--use-compress-program and a word")
        << (QStringList{tar, "--use-compress-program", "xz -e", "-cf", "p"}) << "xz";
    QTest::newRow("-cJf") << args("-cJf p.tar.xz .") << "xz";
    QTest::newRow("-czf") << args("-czf p.tgz .") << "gzip";
    QTest::newRow("-j apart") << args("-c -j -f p .") << "bzip2";
    QTest::newRow("-Z") << args("-cZf p.tar.Z .") << "compress";
    QTest::newRow("old style") << args("cJf p.tar.xz .") << "xz";
    QTest::newRow("old style, values in order") << args("cfI p.tar lzop .") << "lzop";
    QTest::newRow("--zstd") << args("--zstd -cf p .") << "zstd";
    QTest::newRow("--lzma") << args("--lzma -cf p .") << "xz";
    QTest::newRow("--lzip") << args("--lzip -cf p .") << "lzip";
    QTest::newRow("--lzop") << args("--lzop -cf p .") << "lzop";
    QTest::newRow("--gzip") << args("--gzip -cf p .") << "gzip";
    QTest::newRow("-z and --gzip") << args("-z --gzip -cf p .") << "gzip";
    QTest::newRow("-z and -I gzip") << args("-z -I gzip -cf p .") << "gzip";
    // tar refuses two different ones, and runs neither.
    QTest::newRow("-z and --xz") << args("-z --xz -cf p .") << "";
    // The whole commands are compared, not just the programs: "gzip -9" differs from the gzip that
    // -z means, so the result is empty, while plain gzip in the row above agrees.
    QTest::newRow("-z and -I \"gzip -9\"")
        << (QStringList{tar, "-z", "-I", "gzip -9", "-cf", "p"}) << "";
    // --auto-compress: the archive's suffix, where it names a compressor.
    QTest::newRow("-a, .tar.xz") << args("-caf /a/p.tar.xz .") << "xz";
    QTest::newRow("-a, .tzst") << args("-a -c -f p.tzst .") << "zstd";
    // A known suffix wins over -z, so .tar.bz2 gives bzip2. In the next row .tar names no
    // compressor, and the gzip from -z stays.
    QTest::newRow("-a, .tar.bz2 over -z") << args("-cazf p.tar.bz2 .") << "bzip2";
    QTest::newRow("-a, .tar keeps -z") << args("-cazf p.tar .") << "gzip";
    QTest::newRow("--auto-compress, --file=")
        << args("--auto-compress -c --file=p.tar.lz .") << "lzip";
    QTest::newRow("--auto-compress, --file and a word")
        << args("--auto-compress -c --file p.tar.lzma .") << "xz";
    // With two -f options the first archive's suffix decides: gzip from p.tar.gz, not xz from
    // q.tar.xz.
    QTest::newRow("-a, the first archive") << args("-ca -f p.tar.gz -f q.tar.xz .") << "gzip";
    QTest::newRow("-a, an unknown suffix") << args("-caf p.rar .") << "";
    QTest::newRow("--no-auto-compress") << args("-a --no-auto-compress -cf p.tar.xz .") << "";
    // A suffix alone compresses nothing; values and operands are not options.
    QTest::newRow("a suffix without -a") << args("-cf p.tar.xz .") << "";
    QTest::newRow("-f's value looks like -J") << args("-cf -J .") << "";
    // Everything after f in the cluster is the archive's name, so J is a file here and not the
    // option for xz.
    QTest::newRow("the rest of a cluster is -f's value") << args("-cfJ .") << "";
    QTest::newRow("--exclude's value looks like -z") << args("--exclude -z -cf p .") << "";
    QTest::newRow("after --") << args("-cf p -- -z") << "";
    QTest::newRow("an operand") << args("-cf p z") << "";
    QTest::newRow("no compression") << args("--force-local -cf p .") << "";
    // The program is recognised by its file name, whatever folder it is in: gtar counts as tar,
    // bsdtar and zip do not, even with options that look the same.
    QTest::newRow("gtar") << QStringList{"/usr/local/bin/gtar", "-cJf", "p", "."} << "xz";
    QTest::newRow("another program") << QStringList{"/usr/bin/bsdtar", "-cJf", "p", "."} << "";
    QTest::newRow("zip's -Z") << QStringList{"/usr/bin/zip", "-Z", "bzip2", "p", "."} << "";
    // An empty list has no program name to look at and must give an empty result.
    QTest::newRow("nothing") << QStringList() << "";
    QTest::newRow("tar alone") << QStringList{tar} << "";
}

void TestCompressorProgram::compressor() {
    QFETCH(QStringList, argv);
    QFETCH(QString, program);
    QCOMPARE(CompressorProgram(argv), program);
}

QTEST_GUILESS_MAIN(TestCompressorProgram)
#include "tst_compressor_program.moc"
