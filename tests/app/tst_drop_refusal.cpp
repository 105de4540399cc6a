// SPDX-License-Identifier: GPL-3.0-or-later
// Which drops run, without a window: the refusal and the folder that runs.
#include "app/drop_refusal.h"

#include <QDir>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

// Checks, without opening a window, which dropped URLs start a run and which text refuses the
// others. initTestCase fills a temporary folder with one sub-folder and one file; the data rows
// name them through a DIR placeholder, as the real path is not known before run time. refusal puts
// the path in and compares both the returned text and the folder handed back through the pointer,
// while localPaths covers the separate question of whether mime data holds a local path.
class TestDropRefusal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refusal_data();
    void refusal();
    void localPaths();

private:
    QTemporaryDir m_dir;
};

void TestDropRefusal::initTestCase() {
    // A failure in initTestCase makes Qt Test skip the other test functions, which would have no
    // folder to work on.
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("写真 フォルダ")));
    QFile file(m_dir.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// DIR stands for the test's folder; an empty refusal runs the folder given.
void TestDropRefusal::refusal_data() {
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("folder");

    QTest::newRow("one folder") << QStringList{"file://DIR/写真 フォルダ"} << QString()
                                << "DIR/写真 フォルダ";
    QTest::newRow("one folder, spelt long")
        << QStringList{"file://DIR//写真 フォルダ/./"} << QString() << "DIR/写真 フォルダ";
    QTest::newRow("two folders") << QStringList{"file://DIR/写真 フォルダ", "file://DIR"}
                                 << "フォルダは1つだけドロップしてください（2個ドロップされました）"
                                 << QString();
    QTest::newRow("nothing") << QStringList()
                             << "フォルダのパスがありません。単一フォルダをドラッグしてください。"
                             << QString();
    QTest::newRow("a web address")
        << QStringList{"https://example.org/x"}
        << "フォルダのパスがありません。単一フォルダをドラッグしてください。" << QString();
    // %E9 stands for the single byte 0xE9, which opens a longer UTF-8 sequence that does not
    // follow here, so the name has no valid text form.
    QTest::newRow("a name that is not UTF-8")
        << QStringList{"file://DIR/caf%E9"}
        << "フォルダの名前が UTF-8 "
           "ではないため圧縮できません。名前を変えてからドラッグしてください。"
        << QString();
    QTest::newRow("a file") << QStringList{"file://DIR/file.txt"}
                            << "フォルダではありません。単一フォルダをドラッグしてください。"
                            << QString();
    QTest::newRow("missing") << QStringList{"file://DIR/none"}
                             << "フォルダではありません。単一フォルダをドラッグしてください。"
                             << QString();
    QTest::newRow("the root") << QStringList{"file:///"} << "ルートフォルダは圧縮できません。"
                              << QString();
}

void TestDropRefusal::refusal() {
    QFETCH(QStringList, urls);
    QFETCH(QString, refusal);
    QFETCH(QString, folder);
    QList<QUrl> dropped;
    // Taken by value, as replace edits the string in place and urls is left as fetched.
    for (QString url : urls)
        dropped << QUrl(url.replace(QStringLiteral("DIR"), m_dir.path()));
    QString folderPath;
    QCOMPARE(DropRefusal(dropped, &folderPath), refusal);
    QCOMPARE(folderPath, folder.replace(QStringLiteral("DIR"), m_dir.path()));
}

void TestDropRefusal::localPaths() {
    QVERIFY(!CarriesLocalPath(nullptr));
    QMimeData text;
    text.setText(QStringLiteral("/tmp"));
    QVERIFY(!CarriesLocalPath(&text));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/"))});
    QVERIFY(!CarriesLocalPath(&web));
    // One local path among web addresses is enough for a yes.
    QMimeData mixed;
    mixed.setUrls(
        {QUrl(QStringLiteral("https://example.org/")), QUrl::fromLocalFile(m_dir.path())});
    QVERIFY(CarriesLocalPath(&mixed));
}

QTEST_GUILESS_MAIN(TestDropRefusal)
#include "tst_drop_refusal.moc"
