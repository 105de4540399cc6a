// SPDX-License-Identifier: GPL-3.0-or-later
// The verifier's own readers of archives' names: a tar stream's headers, fed in pieces of any
// size, against GNU tar's own listing; a zip's central directory against the folder it was made
// of, and zips made by hand for what unzip does with backslashes, Unicode path fields, the order
// of the local headers, data before the archive and Zip64; and both over cut and damaged bytes,
// where they must stop within the bytes they were given.
#include "verify_fixture.h"

#include "remove_tree.h"

#include "verify/archive_verifier.h"
#include "verify/folder_snapshot.h"
#include "verify/tar_names.h"
#include "verify/zip_names.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>

namespace {

// A file that cannot be opened reads as empty, just like a file with nothing in it, so callers
// have to check what they get.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a command in a folder, its standard output into output when given; false when it did not
// end with one of the exit codes allowed.
bool Run(const QString& folder, const QStringList& command, QByteArray* output = nullptr,
         const QList<int>& allowed = {0}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // A command that asks a question meets the end of its input instead of waiting for an answer
    // until the time runs out.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(command.first(), command.mid(1));
    // A command that never started fails here too. The exit code counts only after a normal exit,
    // so a crash is ruled out before the code is looked up.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        !allowed.contains(process.exitCode()))
        return false;
    // Output is handed over only on success; after a failure the caller's array keeps what it
    // held.
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// A file of 30 islands of data between holes: more than a GNU sparse header's four regions.
bool MakeSparse(const QByteArray& path) {
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    // Island i starts at i * 65536, so the last one lies at 1900544 and the final ftruncate to
    // 1966080 leaves a hole at the end. The loop stops at the first short write, and written is
    // tested last below so that the file is still closed.
    for (int i = 0; written && i < 30; ++i)
        written = pwrite(fd, "island", 6, off_t(i) * 65536) == 6;
    return fd >= 0 && ftruncate(fd, 30 * 65536) == 0 && close(fd) == 0 && written;
}

// Feeds the whole stream first and takes the names afterwards, so the result must not depend on
// the piece size. The piece has to be above zero or the loop would not advance; the last one is
// cut to what is left, as 1000 bytes in pieces of 700 give 700 and 300.
QList<QByteArray> TarPaths(QByteArrayView stream, qsizetype piece, bool* lost) {
    TarNames names;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        names.Feed(stream.data() + at, std::size_t(std::min(piece, stream.size() - at)));
    QList<QByteArray> paths;
    for (TarNames::Name name; names.Take(&name);)
        paths << name.path;
    if (lost)
        *lost = names.lost();
    return paths;
}

// A tar header with a checksum that adds up.
QByteArray TarHeader(const QByteArray& name, char type, const QByteArray& size) {
    // Fields go in by replacing as many bytes as they bring, which keeps the block at 512. The
    // size is octal text, and it must fit its 12 bytes or it would run on into the checksum at
    // 148.
    QByteArray block(512, '\0');
    block.replace(0, name.size(), name);
    block.replace(124, size.size(), size);
    block[156] = type;
    block.replace(257, 6, QByteArray("ustar\0", 6));
    // The checksum is summed with its own eight bytes taken as spaces, so they are blanked before
    // the loop and filled in after it. Bytes are added as unsigned, or those above 127 could lower
    // the sum.
    block.replace(148, 8, QByteArray(8, ' '));
    int sum = 0;
    for (char c : block)
        sum += uchar(c);
    // Six octal digits and a NUL go over the first seven spaces; the eighth byte remains a space.
    block.replace(148, 7, QByteArray::number(sum, 8).rightJustified(6, '0') + '\0');
    return block;
}

// Lists everything below root as raw bytes, a folder before what it holds, in whatever order
// readdir gives, so callers must sort before comparing. A folder that cannot be opened adds
// nothing below its own name.
QList<QByteArray> TreeNames(const QByteArray& root, const QByteArray& relative = QByteArray()) {
    QList<QByteArray> names;
    DIR* dir = opendir((relative.isEmpty() ? root : root + '/' + relative).constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
        names << path;
        struct stat info;
        // With lstat a link to a folder counts as a link and is not entered, which also keeps a
        // link to a parent from recursing without end.
        if (lstat((root + '/' + path).constData(), &info) == 0 && S_ISDIR(info.st_mode))
            names << TreeNames(root, path);
    }
    closedir(dir);
    return names;
}

// Returns whatever names the reader left even when it failed, so a test can demand both a false
// result and an empty list.
QList<QByteArray> ZipPaths(const QByteArray& zip, bool* read = nullptr) {
    QBuffer buffer;
    buffer.setData(zip);
    buffer.open(QIODevice::ReadOnly);
    std::vector<ZipName> names;
    const bool ok = ReadZipNames(buffer, &names);
    if (read)
        *read = ok;
    QList<QByteArray> paths;
    for (const ZipName& name : names)
        paths << name.path;
    return paths;
}

// Low byte first, as zip wants its numbers: 0x7075 becomes the bytes 75 70. Le32 and Le64 build on
// this by writing their low half first, so 0x04034b50 comes out as "PK" followed by 3 and 4.
void Le16(QByteArray& to, quint16 value) {
    to += char(value & 0xff);
    to += char(value >> 8);
}

void Le32(QByteArray& to, quint32 value) {
    Le16(to, quint16(value & 0xffff));
    Le16(to, quint16(value >> 16));
}

void Le64(QByteArray& to, quint64 value) {
    Le32(to, quint32(value & 0xffffffff));
    Le32(to, quint32(value >> 32));
}

// The CRC-32 that zip uses, worked out bit by bit without a table; "123456789" gives 0xcbf43926.
// The entry headers and the Unicode path field both need it.
quint32 Crc32(QByteArrayView bytes) {
    quint32 crc = 0xffffffffu;
    for (char byte : bytes) {
        crc ^= uchar(byte);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// A zip made by hand: each entry stored, "made on" a host, its central directory in the order
// given (indices into the entries), with extra fields, Zip64's end records or data in front.
struct HandZip {
    // The host ends up in the high byte of the directory's "made by" field, and the extra bytes go
    // into the central directory alone. An entry has no content of its own: Bytes() stores its
    // name as its data.
    struct Entry {
        QByteArray name;
        int host = 3;
        QByteArray extra;
    };
    QList<Entry> entries;
    QList<int> directoryOrder; // empty: as the entries come
    QByteArray before;         // data put in front, offsets not moved
    bool zip64 = false;

    // Writes local headers with their data, then the directory, then the end records. Offsets
    // count from the start of out, and the data in front is joined on only at the end, so a prefix
    // makes every recorded offset too small by its length.
    QByteArray Bytes() const {
        QByteArray out;
        QList<quint32> offsets;
        for (const Entry& entry : entries) {
            offsets << quint32(out.size());
            const QByteArray data = entry.name;
            Le32(out, 0x04034b50);
            // Version 20, then no flags, method 0 for stored, and no time or date. With the flags
            // at zero, nothing marks the names as UTF-8.
            Le16(out, 20), Le16(out, 0), Le16(out, 0), Le16(out, 0), Le16(out, 0);
            Le32(out, Crc32(data)), Le32(out, quint32(data.size())),
                Le32(out, quint32(data.size()));
            Le16(out, quint16(entry.name.size())), Le16(out, 0);
            out += entry.name + data;
        }
        const quint32 directoryAt = quint32(out.size());
        QList<int> order = directoryOrder;
        // Fills in 0, 1, 2 and so on only when no order was given. A given order is kept as it is,
        // so it may repeat an index, but each index must be one of an entry.
        for (int i = 0; order.size() < entries.size() && directoryOrder.isEmpty(); ++i)
            order << i;
        for (const int i : order) {
            const Entry& entry = entries[i];
            Le32(out, 0x02014b50);
            // Host 3 gives 0x031e, host 0 gives 0x001e: the high byte is what the reader can judge
            // a backslash by.
            Le16(out, quint16(entry.host << 8 | 30)), Le16(out, 20), Le16(out, 0), Le16(out, 0);
            Le16(out, 0), Le16(out, 0);
            Le32(out, Crc32(entry.name)), Le32(out, quint32(entry.name.size()));
            Le32(out, quint32(entry.name.size()));
            Le16(out, quint16(entry.name.size())), Le16(out, quint16(entry.extra.size()));
            // The external attributes hold a Unix mode in their high half, here a regular file
            // with 0644, whatever the host.
            Le16(out, 0), Le16(out, 0), Le16(out, 0), Le32(out, 0100644u << 16);
            // An index listed twice yields two directory entries that point at the same local
            // header.
            Le32(out, offsets[i]);
            out += entry.name + entry.extra;
        }
        // Measured before any Zip64 record is added, since those stand after the directory and are
        // not part of it.
        const quint32 directorySize = quint32(out.size()) - directoryAt;
        if (zip64) {
            const quint64 end64At = quint64(out.size());
            // The record's size leaves out its signature and the size field itself: 2 + 2 + 4 + 4
            // + 4 * 8 = 44. The locator after it gives the record's offset, by which a reader gets
            // from the end of the file back to it.
            Le32(out, 0x06064b50), Le64(out, 44), Le16(out, 45), Le16(out, 45);
            Le32(out, 0), Le32(out, 0), Le64(out, quint64(order.size()));
            Le64(out, quint64(order.size())), Le64(out, directorySize), Le64(out, directoryAt);
            Le32(out, 0x07064b50), Le32(out, 0), Le64(out, end64At), Le32(out, 1);
        }
        Le32(out, 0x06054b50), Le16(out, 0), Le16(out, 0);
        Le16(out, quint16(order.size())), Le16(out, quint16(order.size()));
        // The closing zero is the length of the archive's comment, so this record is the last 22
        // bytes and its directory offset starts 6 bytes before the end.
        Le32(out, directorySize), Le32(out, directoryAt), Le16(out, 0);
        return before + out;
    }
};

// Builds the extra field that offers another name for an entry. Its length covers a version byte,
// the checksum and the name: 14 for "other.txt". A crc of 0 means the right checksum of the stored
// name; another value makes a field that belongs to some other name.
QByteArray UnicodePath(const QByteArray& stored, const QByteArray& utf8, quint32 crc = 0) {
    QByteArray field;
    Le16(field, 0x7075), Le16(field, quint16(5 + utf8.size()));
    field += char(1);
    Le32(field, crc ? crc : Crc32(stored));
    return field + utf8;
}

} // namespace

// One folder, made once in initTestCase, serves all the tests, which must leave it as it is.
// Archives go beside it in m_dir and not into it, so that none of them holds itself or shows up in
// the next one.
class TestArchiveNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tarNamesAsGnuTarListsThem_data();
    void tarNamesAsGnuTarListsThem();
    void tarNamesOfCutAndDamagedStreams();
    void zipNamesOfRealArchives_data();
    void zipNamesOfRealArchives();
    void zipNamesMadeByHand_data();
    void zipNamesMadeByHand();
    void zipNamesOfCutAndDamagedFiles();

private:
    QTemporaryDir m_dir;
    // Has to come after m_dir: members are built in the order they are declared, and this one
    // reads m_dir's path. It is also destroyed first, while m_dir still exists.
    RemovesTree m_cleanup{QFile::encodeName(m_dir.path())};
    QString m_folder;
};

void TestArchiveNames::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("data"));
    const QByteArray root = QFile::encodeName(m_folder);
    QVERIFY(MakeNamesTree(root));
    // The sparse file's name is not plain ASCII, so the sparse formats have to carry a special
    // name and a map of the islands together.
    QVERIFY(MakeSparse(root + '/' + Nfd(QStringLiteral("スパース.bin"))));
    // A second name for plain.txt, so that one of the two is stored in the tar as a hard link.
    QCOMPARE(link((root + "/plain.txt").constData(), (root + "/hard").constData()), 0);
}

void TestArchiveNames::tarNamesAsGnuTarListsThem_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("whole"); // the format holds every name
    QTest::newRow("GNU") << QStringList{"--format=gnu"} << true;
    QTest::newRow("GNU, sparse files with extension blocks")
        << QStringList{"--format=gnu", "--sparse"} << true;
    QTest::newRow("pax") << QStringList{"--format=pax"} << true;
    QTest::newRow("pax, sparse files (1.0)") << QStringList{"--format=pax", "--sparse"} << true;
    QTest::newRow("pax, sparse files (0.1)")
        << QStringList{"--format=pax", "--sparse", "--sparse-version=0.1"} << true;
    QTest::newRow("ustar, long names left out") << QStringList{"--format=ustar"} << false;
    QTest::newRow("v7, long names left out") << QStringList{"--format=v7"} << false;
}

void TestArchiveNames::tarNamesAsGnuTarListsThem() {
    QFETCH(QStringList, options);
    QFETCH(bool, whole);
    const QString archive = m_dir.filePath(QStringLiteral("names.tar"));
    QFile::remove(archive);
    // GNU tar ends with 2 when the format cannot hold some names, yet it writes the others, so
    // that code is accepted. For the formats that hold all names, the Match at the end shows that
    // nothing was left out.
    QVERIFY(Run(m_folder, QStringList{"tar"} + options + QStringList{"-cf", archive, "."}, nullptr,
                {0, 2}));
    QByteArray listed;
    // Without literal quoting tar may print bytes outside ASCII as octal escapes, which would not
    // equal the raw names read here.
    QVERIFY(Run(m_folder, {"tar", "--quoting-style=literal", "-tf", archive}, &listed));
    QList<QByteArray> expected = listed.split('\n');
    expected.removeAll(QByteArray());
    // Keeps a nearly empty listing from agreeing with a reader that found next to nothing.
    QVERIFY(expected.size() > 10);

    const QByteArray stream = ReadAll(archive);
    // The whole stream at once, single bytes, pieces of 3 that drift against the 512-byte blocks,
    // exact blocks, and pieces one byte over eight blocks, so that headers and records are split
    // at changing places.
    for (const qsizetype piece :
         {stream.size(), qsizetype(1), qsizetype(3), qsizetype(512), qsizetype(4097)}) {
        bool lost = true;
        QCOMPARE(TarPaths(stream, piece, &lost), expected);
        QVERIFY(!lost);
    }
    TarNames names;
    names.Feed(stream.constData(), std::size_t(stream.size()));
    for (TarNames::Name name; names.Take(&name);) {
        if (name.path == "./link-nfd")
            QCOMPARE(name.link, Nfd(QStringLiteral("ガイド.txt")));
        // Whichever of the two names tar meets first holds the data, and the other links to it.
        // That depends on the order of the folder, so either may be the link.
        if (name.path == "./hard" || name.path == "./plain.txt")
            QVERIFY(name.link.isEmpty() || name.link == "./plain.txt" || name.link == "./hard");
    }

    // Read back through the tee, the headers' own names serve to the end: no normalised
    // comparison, though the folder has names that are not ASCII.
    FolderSnapshot snapshot;
    QVERIFY(snapshot.Take(m_folder));
    const Verification verification = ArchiveVerifier().Verify(archive, snapshot);
    QVERIFY(!verification.namesNormalised);
    // Where names were left out of the archive the folder still has them, so there the right
    // answer is Differs.
    QCOMPARE(verification.result,
             whole ? Verification::Result::Match : Verification::Result::Differs);
}

void TestArchiveNames::tarNamesOfCutAndDamagedStreams() {
    const QString archive = m_dir.filePath(QStringLiteral("cut.tar"));
    QVERIFY(Run(m_folder, {"tar", "--format=pax", "-cf", archive, "."}));
    const QByteArray stream = ReadAll(archive);
    const QList<QByteArray> all = TarPaths(stream, stream.size(), nullptr);
    // Cut anywhere, the names read are the first ones of the whole stream.
    for (qsizetype cut = 0; cut < stream.size(); cut += 37) {
        // 37 shares no factor with 512, so the cuts fall at changing places within a block. Should
        // more names come back than the whole stream has, mid() returns all of them and the
        // comparison fails.
        const QList<QByteArray> read = TarPaths(stream.first(cut), 4096, nullptr);
        QVERIFY2(read == all.mid(0, read.size()), qPrintable(QString::number(cut)));
    }
    // Random bytes are no header: lost at once.
    QByteArray noise(1 << 16, Qt::Uninitialized);
    // The seed is fixed, so each run sees the same bytes and a failure can be repeated.
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    bool lost = false;
    QVERIFY(TarPaths(noise, 1000, &lost).isEmpty());
    QVERIFY(lost);
    // Bytes flipped all over a real stream: whatever is read stays within it.
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = stream;
        for (int i = 0; i < 8; ++i)
            damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
        const QList<QByteArray> read = TarPaths(damaged, 700, nullptr);
        // Each name needs at least one header block of 512 bytes, so a stream of 10240 bytes
        // cannot give more than 20.
        QVERIFY(read.size() <= stream.size() / 512);
    }
    // Headers that say more than any stream holds, or records that do not parse.
    const auto paths = [&](const QByteArray& bytes, bool* isLost) {
        return TarPaths(bytes, bytes.size(), isLost);
    };
    // The size is octal for 8 GiB less one byte, with only 1024 bytes behind it. The name is
    // complete all the same, and data that has not come yet does not count as lost.
    QCOMPARE(paths(TarHeader("huge", '0', "77777777777") + QByteArray(1024, 'x'), &lost),
             QList<QByteArray>{"huge"});
    QVERIFY(!lost);
    // Nothing follows this header, so the reader must refuse on the stated size alone, before it
    // gathers any records.
    QVERIFY(paths(TarHeader("big", 'x', "10000000000"), &lost).isEmpty()); // 1 GiB of records
    QVERIFY(lost);
    // The record claims 99 bytes where the header's octal 12 allows 10. The name it should have
    // given is unknown, so the next header must not come out under its own name "x".
    QVERIFY(paths(TarHeader("pax", 'x', "12") + "99 path=a\n" + QByteArray(502, '\0') +
                      TarHeader("x", '0', "0"),
                  &lost)
                .isEmpty());
    QVERIFY(lost);
    // The same record with its true length of 10 is accepted, and its path takes the place of "x".
    QCOMPARE(paths(TarHeader("pax", 'x', "12") + "10 path=b\n" + QByteArray(502, '\0') +
                       TarHeader("x", '0', "0"),
                   &lost),
             QList<QByteArray>{"b"});
    QVERIFY(paths(TarHeader("neg", '0', "-1"), &lost).isEmpty());
    QVERIFY(lost);
    QByteArray badSum = TarHeader("sum", '0', "0");
    // The checksum was made for a small s; the capital is 32 less, so the sum no longer adds up.
    badSum[0] = 'S';
    QVERIFY(paths(badSum, &lost).isEmpty());
    QVERIFY(lost);
}

void TestArchiveNames::zipNamesOfRealArchives_data() {
    QTest::addColumn<QStringList>("command"); // run in the folder, the archive's name last
    // With -y links are stored as links, matching TreeNames, which does not follow them either.
    QTest::newRow("Info-ZIP") << QStringList{"zip", "-r", "-q", "-y"};
    QTest::newRow("7z") << QStringList{"7z", "a", "-bd", "-tzip"};
    QTest::newRow("bsdtar") << QStringList{"bsdtar", "--format", "zip", "-cf"};
}

void TestArchiveNames::zipNamesOfRealArchives() {
    QFETCH(QStringList, command);
    const QString archive = m_dir.filePath(QStringLiteral("names.zip"));
    // zip and 7z add to an archive that is already there, so the one left by the previous row has
    // to go.
    QFile::remove(archive);
    QVERIFY(Run(m_folder, command + QStringList{archive, "."}));
    QList<QByteArray> read;
    // Archivers differ in a leading "./" and a folder's closing slash, so both are taken off:
    // "./sub/" becomes "sub", and the entry for "." itself becomes empty and is dropped.
    for (QByteArray path : ZipPaths(ReadAll(archive))) {
        if (path.startsWith("./"))
            path.remove(0, 2);
        if (path.endsWith('/'))
            path.chop(1);
        if (!path.isEmpty())
            read << path;
    }
    QList<QByteArray> expected = TreeNames(QFile::encodeName(m_folder));
    std::sort(read.begin(), read.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(read, expected);
}

void TestArchiveNames::zipNamesMadeByHand_data() {
    QTest::addColumn<QByteArray>("zip");
    QTest::addColumn<QList<QByteArray>>("names");
    const auto entry = [](const QByteArray& name, int host = 3, const QByteArray& extra = {}) {
        return HandZip::Entry{name, host, extra};
    };
    HandZip backslashes;
    // The first name becomes a/b.txt. The second is from MS-DOS too but has a slash already, so
    // its backslash stays, as do those from hosts 3 and 11.
    backslashes.entries = {entry("a\\b.txt", 0), entry("d/a\\b.txt", 0), entry("c\\d.txt", 3),
                           entry("e\\f.txt", 11)};
    QTest::newRow("a backslash is a separator only from MS-DOS, without a slash")
        << backslashes.Bytes()
        << QList<QByteArray>{"a/b.txt", "d/a\\b.txt", "c\\d.txt", "e\\f.txt"};
    HandZip unicode;
    const QByteArray decomposed = Nfd(QStringLiteral("é.txt"));
    // The first field has the checksum of "raw1.txt" and replaces that name. The second has 1234,
    // which is not the checksum of "raw2.txt", so the stored name stands.
    unicode.entries = {entry("raw1.txt", 3, UnicodePath("raw1.txt", decomposed)),
                       entry("raw2.txt", 3, UnicodePath("raw2.txt", "other.txt", 1234))};
    QTest::newRow("a Unicode path field, used where its checksum names the stored name")
        << unicode.Bytes() << QList<QByteArray>{decomposed, "raw2.txt"};
    HandZip reordered;
    reordered.entries = {entry("first"), entry("second"), entry("third")};
    // The directory lists third, first, second; sorted by the offsets of their local headers they
    // come back as first, second, third.
    reordered.directoryOrder = {2, 0, 1};
    QTest::newRow("in the order of the local headers")
        << reordered.Bytes() << QList<QByteArray>{"first", "second", "third"};
    HandZip twice;
    twice.entries = {entry("one"), entry("two")};
    // Three directory entries for two local headers: the repeated "one" must be given once.
    twice.directoryOrder = {0, 1, 0};
    QTest::newRow("one name for one local header")
        << twice.Bytes() << QList<QByteArray>{"one", "two"};
    HandZip prefixed;
    prefixed.entries = {entry("b"), entry("a")};
    // Each recorded offset is 1000 too small, and the reader has to find that shift by itself.
    prefixed.before = QByteArray(1000, 'S');
    QTest::newRow("data before the archive") << prefixed.Bytes() << QList<QByteArray>{"b", "a"};
    HandZip zip64;
    zip64.entries = {entry("large")};
    zip64.zip64 = true;
    QTest::newRow("Zip64 end records") << zip64.Bytes() << QList<QByteArray>{"large"};
}

void TestArchiveNames::zipNamesMadeByHand() {
    QFETCH(QByteArray, zip);
    QFETCH(QList<QByteArray>, names);
    bool read = false;
    // Compared without sorting, because the order of the names is part of what the rows test.
    QCOMPARE(ZipPaths(zip, &read), names);
    QVERIFY(read);
}

void TestArchiveNames::zipNamesOfCutAndDamagedFiles() {
    const QString archive = m_dir.filePath(QStringLiteral("damaged.zip"));
    QFile::remove(archive);
    QVERIFY(Run(m_folder, {"zip", "-r", "-q", "-y", archive, "."}));
    const QByteArray zip = ReadAll(archive);
    bool read = true;
    // Cut short, the end record is gone: nothing is read.
    for (qsizetype cut = 0; cut < zip.size() - 1; cut += 29) {
        QVERIFY(ZipPaths(zip.first(cut), &read).isEmpty());
        QVERIFY(!read);
    }
    // Damaged anywhere (the directory above all), whatever is read is no more than it holds.
    const qsizetype entries = zip.count("PK\1\2");
    QRandomGenerator random(11);
    const int directoryAt = int(zip.indexOf("PK\1\2"));
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = zip;
        for (int i = 0; i < 4; ++i) {
            // Picks a place from the first directory entry to the end of the file, so the damage
            // can hit the end record too.
            const int at = directoryAt + random.bounded(int(zip.size()) - directoryAt);
            damaged[at] = char(random.bounded(256));
        }
        QVERIFY(ZipPaths(damaged).size() <= entries);
    }
    // An end record that points past the file, or whose directory overlaps it.
    HandZip hand;
    hand.entries = {HandZip::Entry{"x", 3, {}}};
    QByteArray pointing = hand.Bytes();
    // Overwrites the directory's offset with 0x7fffffff, far beyond this small file; the two bytes
    // left behind it are the comment's length.
    pointing.replace(pointing.size() - 6, 4, QByteArray("\xff\xff\xff\x7f", 4));
    QVERIFY(ZipPaths(pointing, &read).isEmpty());
    QVERIFY(!read);
    // An extra field whose length runs past the entry's.
    HandZip badExtra;
    QByteArray extra;
    // The field announces 200 bytes, but the entry's extra data ends right after this 4-byte
    // header. The reader must refuse the archive and not read on into what follows.
    Le16(extra, 0x5455), Le16(extra, 200);
    badExtra.entries = {HandZip::Entry{"y", 3, extra}};
    QVERIFY(ZipPaths(badExtra.Bytes(), &read).isEmpty());
    QVERIFY(!read);
}

QTEST_GUILESS_MAIN(TestArchiveNames)
#include "tst_archive_names.moc"
