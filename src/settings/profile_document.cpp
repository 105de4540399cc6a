// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_document.h"

#include "common/whole_file_reader.h"
#include "common/whole_file_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

// The file's BOM is taken off once in Load; a U+FEFF that starts a name or a value is text and
// must not be eaten by the decoder (QString::fromUtf8 drops it).
QString Trimmed(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(decoder.decode(bytes)).trimmed();
}

// Matching single or double quotes at both ends of a value delimit it and are not read, as the
// platform's profile read does; a lone or unmatched quote is part of the value.
QString Unquoted(const QString& value) {
    if (value.size() < 2 || value.front() != value.back())
        return value;
    if (value.front() != QLatin1Char('"') && value.front() != QLatin1Char('\''))
        return value;
    return value.mid(1, value.size() - 2);
}

// The end of the line that starts at start: LF, CR LF or a lone CR. eolSize is 0 at the end of the
// data without a line ending.
qsizetype LineEnd(const QByteArray& data, qsizetype start, qsizetype& eolSize) {
    for (qsizetype i = start; i < data.size(); ++i) {
        if (data[i] == '\n' || data[i] == '\r') {
            eolSize = data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n' ? 2 : 1;
            return i;
        }
    }
    eolSize = 0;
    return data.size();
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[Name]" line, or nothing for any other line.
std::optional<QString> SectionName(const QByteArray& text) {
    const QByteArray line = text.trimmed();
    const qsizetype close = line.indexOf(']');
    if (!line.startsWith('[') || close < 0)
        return std::nullopt;
    return Trimmed(line.mid(1, close - 1));
}

bool IsComment(const QByteArray& text) {
    return text.trimmed().startsWith(';');
}

constexpr qint64 kMaxProfileBytes = qint64(16) << 20;

} // namespace

bool ProfileDocument::Load(const QString& fileName) {
    m_bom.clear();
    m_lines.clear();
    m_eol = "\n";
    const QFileInfo info(fileName);
    if (!info.exists())
        return !info.isSymLink(); // a dangling link is no file we may create
    // A profile is a few lines: a device, a FIFO or a file of many megabytes is none.
    WholeFileReader reader(kMaxProfileBytes);
    std::optional<QByteArray> read = reader.Read(fileName);
    if (!read)
        return false;
    QByteArray data = std::move(*read);
    if (data.startsWith(utf8Bom)) {
        m_bom = utf8Bom;
        data.remove(0, utf8Bom.size());
    }
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype eolSize = 0;
        const qsizetype end = LineEnd(data, start, eolSize);
        m_lines.append(Line{data.mid(start, end - start), data.mid(end, eolSize)});
        start = end + eolSize;
    }
    if (!m_lines.isEmpty() && !m_lines.first().eol.isEmpty())
        m_eol = m_lines.first().eol; // new lines follow the file's own line ending
    return true;
}

bool ProfileDocument::Save(const QString& fileName) const {
    QByteArray bytes = m_bom;
    for (const Line& line : m_lines)
        bytes += line.text + line.eol;
    WholeFileWriter writer;
    return writer.Write(fileName, bytes);
}

std::optional<QString> ProfileDocument::Value(const QString& section, const QString& key) const {
    const int header = FindSection(section);
    if (header < 0)
        return std::nullopt;
    const int index = FindKey(header + 1, SectionEnd(header), key);
    if (index < 0)
        return std::nullopt;
    const QByteArray& text = m_lines[index].text;
    return Unquoted(Trimmed(text.mid(text.indexOf('=') + 1)));
}

void ProfileDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    int header = FindSection(section);
    if (header < 0) {
        // A blank line keeps the new section apart from the one before it.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            InsertLine(m_lines.size(), QByteArray());
        InsertLine(m_lines.size(), ('[' + section.trimmed() + ']').toUtf8());
        header = m_lines.size() - 1;
    }
    const int end = SectionEnd(header);
    const int index = FindKey(header + 1, end, key);
    if (index >= 0) {
        // The file's own spelling of the key stays.
        QByteArray& text = m_lines[index].text;
        text = text.left(text.indexOf('=')).trimmed() + '=' + value.trimmed().toUtf8();
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay there.
    int after = end - 1;
    while (after > header && m_lines[after].text.trimmed().isEmpty())
        --after;
    InsertLine(after + 1, (key.trimmed() + '=' + value.trimmed()).toUtf8());
}

int ProfileDocument::FindSection(const QString& section) const {
    const QString wanted = section.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = SectionName(m_lines[i].text);
        if (name && SameName(*name, wanted))
            return i;
    }
    return -1;
}

int ProfileDocument::SectionEnd(int header) const {
    int i = header + 1;
    while (i < m_lines.size() && !SectionName(m_lines[i].text))
        ++i;
    return i;
}

int ProfileDocument::FindKey(int begin, int end, const QString& key) const {
    const QString wanted = key.trimmed();
    for (int i = begin; i < end; ++i) {
        const QByteArray& text = m_lines[i].text;
        const qsizetype equals = text.indexOf('=');
        if (equals >= 0 && !IsComment(text) && SameName(Trimmed(text.left(equals)), wanted))
            return i;
    }
    return -1;
}

void ProfileDocument::InsertLine(int index, const QByteArray& text) {
    // The line before gets an ending first when it was the file's unterminated last line.
    if (index > 0 && m_lines[index - 1].eol.isEmpty())
        m_lines[index - 1].eol = m_eol;
    m_lines.insert(index, Line{text, m_eol});
}
