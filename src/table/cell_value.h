// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The value of one field of one record: empty, text, boolean or number. Everything read from a
// file is text; booleans and numbers exist only where a caller stored them through SetField.
//
// A table holds hundreds of thousands of cells, most of them a few characters long, so a short
// text lives inside the cell itself and only a longer one on the heap (in a shared QString).
class CellValue {
public:
    enum class Kind : quint8 { Empty, Text, Bool, Number };

    CellValue() noexcept;
    CellValue(const QString& text);
    CellValue(QStringView text);
    CellValue(const char* text); // without it a string literal would bind to the bool overload
    CellValue(bool value);
    CellValue(double value);
    CellValue(int value);
    CellValue(const CellValue& other);
    CellValue(CellValue&& other) noexcept;
    CellValue& operator=(const CellValue& other);
    CellValue& operator=(CellValue&& other) noexcept;
    ~CellValue();

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isNumber() const { return m_kind == Kind::Number; }

    // The text form: text unchanged, "True"/"False", a number in decimal, nothing for empty.
    QString toText() const;
    // The characters of a text cell without copying them (valid while the cell lives and is not
    // changed); an empty view for the other kinds.
    QStringView textView() const;
    // The stored boolean or number as a number (true is -1, false 0); 0 for text and empty.
    double toNumber() const;

    bool operator==(const CellValue& other) const;

private:
    static constexpr int InlineUnits = 14;
    static constexpr quint8 OnHeap = 0xFF;

    void setText(QStringView text, const QString* shared);
    void release() noexcept;
    void copyFrom(const CellValue& other);
    QString* heap() noexcept;
    const QString* heap() const noexcept;

    // Inline text (up to InlineUnits UTF-16 units), a QString, or a double, by m_kind/m_size.
    alignas(8) unsigned char m_raw[30];
    quint8 m_size = 0; // inline units, or OnHeap
    Kind m_kind = Kind::Empty;
};

// A cell moves in memory like the QString it may hold.
Q_DECLARE_TYPEINFO(CellValue, Q_RELOCATABLE_TYPE);
