// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

// A small accessor of one INI file.
class ini {
public:
    QString Path() const { return m_path; }
    void setPath(const QString& vData) { m_path = vData; }

    int GetLong(const QVariant& Section, const QVariant& Key) const;
    QString GetString(const QVariant& Section, const QVariant& Key) const;
    // Non-zero for success.
    int SetValue(const QVariant& Section, const QVariant& Key, const QVariant& Value) const;

private:
    QString m_path;
};
