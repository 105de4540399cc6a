// SPDX-License-Identifier: GPL-3.0-or-later
// The machine record: the files of /proc and os-release as they are found on real systems.
#include "report/machine_record.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/utsname.h>

class TestMachineRecord : public QObject {
    Q_OBJECT
private slots:
    void files_data();
    void files();
    void thisMachine();
};

void TestMachineRecord::files_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("cpuModel");
    QTest::addColumn<qint64>("memoryBytes");
    QTest::addColumn<QString>("distribution");
    QTest::addColumn<QString>("governor");
    const QString data = QStringLiteral(KALVENTO_REPORT_DATA "/machine/");
    QTest::newRow("Debian, several processors")
        << data + "debian"
        << "AMD EPYC 7763 64-Core Processor" << qint64(16318480) * 1024
        << "Debian GNU/Linux 12 (bookworm)"
        << "powersave";
    // /etc/os-release without a PRETTY_NAME; the name padded with blanks; MemTotal not first.
    QTest::newRow("only /usr/lib names the system")
        << data + "lib_only/"
        << "Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz" << qint64(1024 * 1024) << "Ubuntu 24.04 LTS"
        << "";
    // No "model name", a MemTotal that is no number, escapes in a quoted value.
    QTest::newRow("an ARM board") << data + "arm"
                                  << "" << qint64(-1) << "Raspbian \"bookworm\" \\ 12"
                                  << "";
}

void TestMachineRecord::files() {
    QFETCH(QString, root);
    QFETCH(QString, cpuModel);
    QFETCH(qint64, memoryBytes);
    QFETCH(QString, distribution);
    QFETCH(QString, governor);
    const MachineRecord machine = ReadMachineRecord(root);
    QCOMPARE(machine.cpuGovernor, governor);
    QCOMPARE(machine.cpuModel, cpuModel);
    QCOMPARE(machine.memoryBytes, memoryBytes);
    QCOMPARE(machine.distribution, distribution);
}

// The running system: its processors and kernel, and nothing from files that are not there.
void TestMachineRecord::thisMachine() {
    struct utsname names {};
    QCOMPARE(uname(&names), 0);
    const QString kernel =
        QString::fromUtf8(names.sysname) + u' ' + QString::fromUtf8(names.release);

    const MachineRecord machine = ReadMachineRecord();
    QVERIFY(machine.cores >= 1);
    QCOMPARE(machine.kernel, kernel);
    QVERIFY(machine.memoryBytes > 0);
    QVERIFY(!machine.distribution.isEmpty());

    QTemporaryDir nothing;
    QVERIFY(nothing.isValid());
    const MachineRecord bare = ReadMachineRecord(nothing.path());
    QVERIFY(bare.cpuModel.isEmpty());
    QCOMPARE(bare.memoryBytes, qint64(-1));
    QVERIFY(bare.distribution.isEmpty());
    QCOMPARE(bare.cores, machine.cores);
    QCOMPARE(bare.kernel, kernel);
}

QTEST_GUILESS_MAIN(TestMachineRecord)
#include "tst_machine_record.moc"
