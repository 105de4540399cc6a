// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one value into an INI file and reads it back.
//
// Input: section, key, value and (optionally) the file's content before the write, separated by
// the byte 0x1F. Names and value are read as UTF-8.
//
// What a value carries: any text without CR or LF (such a write is refused), without blanks at
// either end (the reader trims them, QChar::isSpace), not enclosed in matching quotes (' or ", the
// reader drops them), of at most 255 UTF-16 units (longer values read back cut to 255, or 254
// where a surrogate pair would be split). NUL and U+FEFF are carried. Such a value reads back
// exactly. Any other value that was written only has to be found again under its key.
//
// Always: a refused write leaves the file as it was; after a write, every other key of the file
// reads as before.

#include "settings/profile_file.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Name {
    QString section;
    QString key;
};

const QString absent = QStringLiteral("\x01absent");

void Check(bool rule, const char* what) {
    if (!rule) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

QList<QByteArray> Fields(const uint8_t* data, size_t size) {
    QList<QByteArray> fields =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1F');
    while (fields.size() < 3)
        fields.append(QByteArray());
    return fields;
}

// Keeps a leading U+FEFF, which QString::fromUtf8 would drop, so that names and values can start
// with one.
QString Decoded(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool NamesAccepted(const QString& section, const QString& key) {
    const QString name = key.trimmed();
    return !HasLineBreak(section) && !section.contains(QLatin1Char(']')) && !name.isEmpty() &&
           !HasLineBreak(name) && !name.contains(QLatin1Char('=')) &&
           !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('['));
}

bool Quoted(const QString& value) {
    return value.size() >= 2 && value.front() == value.back() &&
           (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
}

bool Carried(const QString& value) {
    return !HasLineBreak(value) && value.trimmed() == value && !Quoted(value);
}

// Every "[...]" and every text before a "=" of the old content, paired with every section seen:
// a rough net, since the reader itself tells what each one reads as.
QList<Name> Probes(const QByteArray& content, const QString& section, const QString& key) {
    QList<QString> sections{section};
    QList<QString> keys{key, QStringLiteral("Left")};
    QByteArray lines = content;
    lines.replace('\r', '\n');
    for (const QByteArray& line : lines.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith('['))
            sections.append(Decoded(text.mid(1, text.indexOf(']') - 1)));
        else if (text.contains('='))
            keys.append(Decoded(text.left(text.indexOf('='))));
    }
    QList<Name> probes;
    for (const QString& s : sections.mid(0, 8))
        for (const QString& k : keys.mid(0, 8))
            if (!(SameName(s, section) && SameName(k, key)))
                probes.append(Name{s, k});
    return probes;
}

QList<QString> ReadProbes(const QString& path, const QList<Name>& probes) {
    QList<QString> values;
    for (const Name& probe : probes)
        values.append(profile::ReadString(path, probe.section, probe.key, absent));
    return values;
}

void CheckReadBack(const QString& path, const QString& section, const QString& key,
                   const QString& value) {
    const QString read = profile::ReadString(path, section, key, absent);
    Check(read != absent, "a written key is found again");
    profile::ReadInt(path, section, key, 0);
    if (!Carried(value))
        return;
    if (value.size() <= 255) {
        Check(read == value, "a value reads back as written");
    } else {
        Check(read.size() >= 254 && read.size() <= 255, "a long value is cut to 255");
        Check(value.startsWith(read), "a long value keeps its start");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    const QList<QByteArray> fields = Fields(data, size);
    const QString section = Decoded(fields[0]);
    const QString key = Decoded(fields[1]);
    const QString value = Decoded(fields[2]);
    const QByteArray content = fields.size() > 3 ? fields.mid(3).join('\x1F') : QByteArray();

    QFile::remove(path);
    if (fields.size() > 3) {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly) && file.write(content) == content.size(),
              "fixture written");
    }
    const QList<Name> probes = Probes(content, section, key);
    const QList<QString> before = ReadProbes(path, probes);

    const bool written = profile::WriteString(path, section, key, value);
    Check(written == (NamesAccepted(section, key) && !HasLineBreak(value)),
          "a write fails only for names or values a line cannot hold");
    if (!written)
        Check(fields.size() > 3 ? ReadAll(path) == content : !QFile::exists(path),
              "a refused write leaves the file alone");
    else
        CheckReadBack(path, section, key, value);
    Check(ReadProbes(path, probes) == before, "other keys keep their values");
    return 0;
}
