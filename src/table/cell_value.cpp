#include "cell_value.h"

CellValue::CellValue(const QString& text) : m_kind(Kind::Text), m_text(text) {}

CellValue::CellValue(const char* text)
    : m_kind(Kind::Text), m_text(text ? QString::fromUtf8(text) : QString()) {}

// A boolean is kept as the number it counts as (true -1, false 0), as the sort compares it so.
CellValue::CellValue(bool value) : m_kind(Kind::Bool), m_number(value ? -1.0 : 0.0) {}

CellValue::CellValue(double value) : m_kind(Kind::Number), m_number(value) {}

CellValue::CellValue(int value) : m_kind(Kind::Number), m_number(value) {}

QString CellValue::toText() const {
    switch (m_kind) {
    case Kind::Empty:
        return QString();
    case Kind::Text:
        return m_text;
    case Kind::Bool:
        return m_number != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Number: {
        // Up to 15 significant digits and no trailing zeros, as the system's own text form of a
        // number; a negative zero reads as 0.
        const double value = m_number == 0.0 ? 0.0 : m_number;
        return QString::number(value, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
    }
    }
    return QString();
}

double CellValue::toNumber() const {
    return (m_kind == Kind::Bool || m_kind == Kind::Number) ? m_number : 0.0;
}

bool CellValue::operator==(const CellValue& other) const {
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Empty:
        return true;
    case Kind::Text:
        return m_text == other.m_text;
    case Kind::Bool:
    case Kind::Number:
        return m_number == other.m_number;
    }
    return false;
}
