#pragma once

#include <QString>

// The value of one field of one record: empty, text, boolean or number. Everything read from a
// file is text; booleans and numbers exist only where a caller stored them through SetField.
class CellValue {
public:
    enum class Kind { Empty, Text, Bool, Number };

    CellValue() = default;
    CellValue(const QString& text);
    CellValue(const char* text); // without it a string literal would bind to the bool overload
    CellValue(bool value);
    CellValue(double value);
    CellValue(int value);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isText() const { return m_kind == Kind::Text; }
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isNumber() const { return m_kind == Kind::Number; }

    // The text form: text unchanged, "True"/"False", a number in decimal, nothing for empty.
    QString toText() const;
    // The stored boolean or number as a number (true is -1, false 0); 0 for text and empty.
    double toNumber() const;

    bool operator==(const CellValue& other) const;

private:
    Kind m_kind = Kind::Empty;
    QString m_text;
    double m_number = 0.0;
};
