#include "file_ops.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::MoveResult;

Q_DECLARE_METATYPE(platform::MoveResult)

namespace {

bool WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFileOps : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pathExists_data();
    void pathExists();
    void fileLength_data();
    void fileLength();
    void moveNoReplace_data();
    void moveNoReplace();

private:
    // A fresh folder per test function holding: file.txt (5 bytes), empty.txt, .hidden, folder/,
    // dangling -> nowhere, to-file -> file.txt.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString At(const QString& name) const { return name.isEmpty() ? name : m_dir->filePath(name); }
};

void TestFileOps::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(WriteFile(At("file.txt"), "hello"));
    QVERIFY(WriteFile(At("empty.txt"), ""));
    QVERIFY(WriteFile(At(".hidden"), "h"));
    QVERIFY(QDir().mkpath(At("folder")));
    QVERIFY(QFile::link(At("nowhere"), At("dangling")));
    QVERIFY(QFile::link(At("file.txt"), At("to-file")));
}

void TestFileOps::pathExists_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("file") << "file.txt" << true;
    QTest::newRow("folder") << "folder" << true;
    QTest::newRow("hidden file") << ".hidden" << true;
    QTest::newRow("dangling link") << "dangling" << true;
    QTest::newRow("link to a file") << "to-file" << true;
    QTest::newRow("missing") << "missing.zip" << false;
    QTest::newRow("empty path") << "" << false;
}

void TestFileOps::pathExists() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QCOMPARE(platform::PathExists(At(name)), exists);
}

void TestFileOps::fileLength_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("length");
    QTest::newRow("file") << "file.txt" << qint64(5);
    QTest::newRow("empty file") << "empty.txt" << qint64(0);
    QTest::newRow("link to a file") << "to-file" << qint64(5);
    QTest::newRow("over 4 GiB") << "big.bin" << (qint64(5) << 30) + 1;
    QTest::newRow("folder") << "folder" << qint64(-1);
    QTest::newRow("dangling link") << "dangling" << qint64(-1);
    QTest::newRow("missing") << "missing.zip" << qint64(-1);
}

void TestFileOps::fileLength() {
    QFETCH(QString, name);
    QFETCH(qint64, length);
    if (name == "big.bin") { // sparse, so it costs no disk
        QFile big(At(name));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(length));
    }
    QCOMPARE(platform::FileLength(At(name)), length);
}

void TestFileOps::moveNoReplace_data() {
    QTest::addColumn<bool>("byLink");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<MoveResult>("result");
    for (bool byLink : {false, true}) {
        const char* how = byLink ? "link: " : "rename: ";
        auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(how + QString(name)));
        };
        row("moved") << byLink << "file.txt"
                     << "moved.txt" << MoveResult::Moved;
        row("into a folder") << byLink << "file.txt"
                             << "folder/file.txt" << MoveResult::Moved;
        row("onto a file") << byLink << "file.txt"
                           << "empty.txt" << MoveResult::DestinationExists;
        row("onto a hidden file") << byLink << "file.txt"
                                  << ".hidden" << MoveResult::DestinationExists;
        row("onto a folder") << byLink << "file.txt"
                             << "folder" << MoveResult::DestinationExists;
        row("onto a dangling link") << byLink << "file.txt"
                                    << "dangling" << MoveResult::DestinationExists;
        row("source missing") << byLink << "missing.zip"
                              << "moved.zip" << MoveResult::SourceMissing;
        row("destination folder missing") << byLink << "file.txt"
                                          << "no/such/x.txt" << MoveResult::Failed;
    }
}

// Whatever the outcome, nothing at the destination is ever replaced.
void TestFileOps::moveNoReplace() {
    QFETCH(bool, byLink);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(MoveResult, result);
    const QByteArray destinationBefore = ReadAll(At(to));
    QString error;
    const MoveResult got = byLink ? platform::MoveByLinkNoReplace(At(from), At(to), &error)
                                  : platform::MoveNoReplace(At(from), At(to), &error);
    QCOMPARE(got, result);
    QCOMPARE(error.isEmpty(), result == MoveResult::Moved);
    if (result == MoveResult::Moved) {
        QVERIFY(!platform::PathExists(At(from)));
        QCOMPARE(ReadAll(At(to)), QByteArray("hello"));
    } else {
        QCOMPARE(ReadAll(At(to)), destinationBefore);
        if (result != MoveResult::SourceMissing)
            QCOMPARE(ReadAll(At(from)), QByteArray("hello"));
    }
    QVERIFY(QFileInfo(At("dangling")).isSymLink());
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_file_ops.moc"
