// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One INI profile file held as its lines, so that a write changes only the line of its key and
// keeps every other byte (comments, blank lines, other sections, line endings) as it was.
class ProfileDocument {
public:
    // An absent file loads as an empty document; false when the path exists but cannot be read.
    bool Load(const QString& fileName);
    // Through the common writer: a temporary file replaces the old one only once it is complete,
    // so a write cut short (a full disk, a file-size limit) fails and leaves the old file.
    bool Save(const QString& fileName) const;

    // The key's value with its surrounding blanks removed, then matching quotes at both ends;
    // nothing when the section or key is absent.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Replaces the key's line in place, or appends it to its section, or appends the section.
    void SetValue(const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QByteArray text;
        QByteArray eol; // "\n", "\r\n", a lone "\r", or empty for a last line without one
    };

    int FindSection(const QString& section) const;
    int SectionEnd(int header) const;
    int FindKey(int begin, int end, const QString& key) const;
    void InsertLine(int index, const QByteArray& text);

    QByteArray m_bom;
    QList<Line> m_lines;
    QByteArray m_eol = "\n";
};
