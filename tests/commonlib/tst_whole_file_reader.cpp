// SPDX-License-Identifier: GPL-3.0-or-later
// The one whole-file reader: regular files up to a limit, and nothing else, without waiting.
#include "common/whole_file_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Runs a table of paths through WholeFileReader and compares the failure kind, the error text and
// the bytes with what each row expects. The files, the FIFO and the link are made once, before the
// first row, in a temporary folder that all rows share and only read from. Rows carry the failure
// kind as a typed column, which QTest can store only because the enum is declared as a metatype
// here.
Q_DECLARE_METATYPE(WholeFileReader::Failure)

class TestWholeFileReader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reads_data();
    void reads();

private:
    QTemporaryDir m_dir;
};

void TestWholeFileReader::initTestCase() {
    QVERIFY(m_dir.isValid());
    // Gives false on a short write as well as on a failed open, so a truncated fixture stops the
    // run before any row can mislead.
    const auto put = [this](const char* name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(put("empty", QByteArray()));
    QVERIFY(put("ten", "0123456789"));
    QVERIFY(put("eleven", "0123456789a"));
    QByteArray big(200000, 'x');
    QVERIFY(put("big", big));
    QVERIFY(mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("fifo"))).constData(), 0600) ==
            0);
    QVERIFY(
        QFile::link(m_dir.filePath(QStringLiteral("ten")), m_dir.filePath(QStringLiteral("link"))));
}

// DIR stands for the test's folder. The limit is 10 bytes unless the row says otherwise.
void TestWholeFileReader::reads_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<WholeFileReader::Failure>("failure");
    QTest::addColumn<QByteArray>("bytes");

    using Failure = WholeFileReader::Failure;
    QTest::newRow("empty") << "DIR/empty" << qint64(10) << Failure::None << QByteArray();
    QTest::newRow("at the limit") << "DIR/ten" << qint64(10) << Failure::None
                                  << QByteArray("0123456789");
    QTest::newRow("through a link")
        << "DIR/link" << qint64(10) << Failure::None << QByteArray("0123456789");
    // One byte over: "eleven" holds 11 bytes against a limit of 10, while "ten" sits exactly on it
    // and must pass.
    QTest::newRow("past the limit")
        << "DIR/eleven" << qint64(10) << Failure::TooLarge << QByteArray();
    // The limit of 1 << 20 is 1,048,576 bytes, well above the 200,000 in the file, so this row is
    // about length and not about refusal.
    QTest::newRow("larger than a read")
        << "DIR/big" << qint64(1 << 20) << Failure::None << QByteArray(200000, 'x');
    QTest::newRow("missing") << "DIR/none" << qint64(10) << Failure::NotFound << QByteArray();
    QTest::newRow("a folder") << "DIR" << qint64(10) << Failure::IsFolder << QByteArray();
    // Neither may read without end nor wait for a writer.
    QTest::newRow("/dev/zero") << "/dev/zero" << qint64(1) << Failure::NotRegular << QByteArray();
    QTest::newRow("a FIFO nobody writes")
        << "DIR/fifo" << qint64(10) << Failure::NotRegular << QByteArray();
    QTest::newRow("no name") << "" << qint64(10) << Failure::NoFileName << QByteArray();
}

void TestWholeFileReader::reads() {
    QFETCH(QString, path);
    QFETCH(qint64, limit);
    QFETCH(WholeFileReader::Failure, failure);
    QFETCH(QByteArray, bytes);
    // Paths without DIR, such as /dev/zero and the empty one, pass through unchanged.
    path.replace(QStringLiteral("DIR"), m_dir.path());
    WholeFileReader reader(limit);
    const std::optional<QByteArray> read = reader.Read(path);
    QCOMPARE(reader.failure(), failure);
    // An empty file must still give a value, one holding zero bytes; only a failure gives none.
    QCOMPARE(read.has_value(), failure == WholeFileReader::Failure::None);
    QCOMPARE(reader.errorString().isEmpty(), failure == WholeFileReader::Failure::None);
    if (read)
        QCOMPARE(*read, bytes);
    // For the 11-byte file the message has to contain "10".
    if (failure == WholeFileReader::Failure::TooLarge)
        QVERIFY2(reader.errorString().contains(QString::number(limit)),
                 qPrintable(reader.errorString()));
}

QTEST_GUILESS_MAIN(TestWholeFileReader)
#include "tst_whole_file_reader.moc"
