#include "profile_document.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

QString Trimmed(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).trimmed();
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

} // namespace

bool ProfileDocument::Load(const QString& fileName) {
    m_bom.clear();
    m_lines.clear();
    m_eol = "\n";
    const QFileInfo info(fileName);
    if (!info.exists())
        return !info.isSymLink(); // a dangling link is no file we may create
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    if (data.startsWith(utf8Bom)) {
        m_bom = utf8Bom;
        data.remove(0, utf8Bom.size());
    }
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        Line line;
        if (end < 0) {
            line.text = data.mid(start);
            end = data.size();
        } else {
            const bool crlf = end > start && data[end - 1] == '\r';
            line.text = data.mid(start, end - start - (crlf ? 1 : 0));
            line.eol = crlf ? "\r\n" : "\n";
            ++end;
        }
        m_lines.append(line);
        start = end;
    }
    if (!m_lines.isEmpty() && !m_lines.first().eol.isEmpty())
        m_eol = m_lines.first().eol; // new lines follow the file's own line ending
    return true;
}

bool ProfileDocument::Save(const QString& fileName) const {
    if (QFileInfo(fileName).isDir())
        return false;
    QByteArray bytes = m_bom;
    for (const Line& line : m_lines)
        bytes += line.text + line.eol;
    // Unbuffered, and the count checked: a buffered QSaveFile can lose a failed write (a full disk)
    // and still commit, replacing the old file with a cut-off one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QString> ProfileDocument::Value(const QString& section, const QString& key) const {
    const int header = FindSection(section);
    if (header < 0)
        return std::nullopt;
    const int index = FindKey(header + 1, SectionEnd(header), key);
    if (index < 0)
        return std::nullopt;
    const QByteArray& text = m_lines[index].text;
    return Trimmed(text.mid(text.indexOf('=') + 1));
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
