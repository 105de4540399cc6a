// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/cell_value.h"

#include <cstring>
#include <new>
#include <utility>

// Stores one table cell as a tagged 32-byte value whose raw bytes hold inline UTF-16 text, a
// QString or a double. The constructors set the kind and fill the bytes, and the readers check
// kind and size before they interpret them. Only text marked OnHeap owns a resource, so copying,
// moving and releasing treat that case apart. Bytes may be overwritten only once such a string has
// been released or handed on.
static_assert(sizeof(CellValue) == 32, "a cell is kept small: tables hold many of them");
static_assert(sizeof(QString) <= 30 && alignof(QString) <= 8);

CellValue::CellValue() noexcept {}

CellValue::CellValue(const QString& text) : m_kind(Kind::Text) {
    setText(text, &text);
}

CellValue::CellValue(QStringView text) : m_kind(Kind::Text) {
    setText(text, nullptr);
}

CellValue::CellValue(const char* text) : m_kind(Kind::Text) {
    // A null pointer gives a text cell of length 0, not an empty-kind cell.
    const QString converted = text ? QString::fromUtf8(text) : QString();
    setText(converted, &converted);
}

// A boolean is kept as the number it counts as (true -1, false 0), as the sort compares it so.
CellValue::CellValue(bool value) : m_kind(Kind::Bool) {
    const double number = value ? -1.0 : 0.0;
    std::memcpy(m_raw, &number, sizeof number);
}

CellValue::CellValue(double value) : m_kind(Kind::Number) {
    std::memcpy(m_raw, &value, sizeof value);
}

CellValue::CellValue(int value) : CellValue(static_cast<double>(value)) {}

CellValue::CellValue(const CellValue& other) {
    copyFrom(other);
}

CellValue::CellValue(CellValue&& other) noexcept {
    // The raw bytes move as they are: a QString is relocatable.
    std::memcpy(m_raw, other.m_raw, sizeof m_raw);
    m_size = other.m_size;
    m_kind = other.m_kind;
    // The source must stop being text here, or its destructor would destroy the QString that this
    // cell now owns.
    other.m_kind = Kind::Empty;
    other.m_size = 0;
}

CellValue& CellValue::operator=(const CellValue& other) {
    if (this != &other) {
        CellValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CellValue& CellValue::operator=(CellValue&& other) noexcept {
    if (this != &other) {
        // Must come before the bytes are overwritten, or a heap QString held here would never be
        // destroyed.
        release();
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        m_size = other.m_size;
        m_kind = other.m_kind;
        other.m_kind = Kind::Empty;
        other.m_size = 0;
    }
    return *this;
}

CellValue::~CellValue() {
    release();
}

// Releases nothing, so the cell must not already own a QString. A caller that has a QString passes
// it as shared, and long text then shares its data instead of being copied.
void CellValue::setText(QStringView text, const QString* shared) {
    // 14 units take 28 of the 30 bytes and stay inline; 15 units go to a QString.
    if (text.size() <= InlineUnits) {
        m_size = static_cast<quint8>(text.size());
        if (!text.isEmpty())
            std::memcpy(m_raw, text.utf16(), size_t(text.size()) * sizeof(char16_t));
        return;
    }
    m_size = OnHeap;
    new (m_raw) QString(shared ? *shared : text.toString());
}

void CellValue::release() noexcept {
    if (m_kind == Kind::Text && m_size == OnHeap)
        heap()->~QString();
    m_kind = Kind::Empty;
    m_size = 0;
}

void CellValue::copyFrom(const CellValue& other) {
    m_kind = other.m_kind;
    m_size = other.m_size;
    // The QString copy constructor counts the new reference; copying its bytes would leave two
    // owners of one reference.
    if (m_kind == Kind::Text && m_size == OnHeap)
        new (m_raw) QString(*other.heap());
    else
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
}

QString* CellValue::heap() noexcept {
    return std::launder(reinterpret_cast<QString*>(m_raw));
}

const QString* CellValue::heap() const noexcept {
    return std::launder(reinterpret_cast<const QString*>(m_raw));
}

QStringView CellValue::textView() const {
    if (m_kind != Kind::Text)
        return {};
    if (m_size == OnHeap)
        return QStringView(*heap());
    return QStringView(reinterpret_cast<const char16_t*>(m_raw), m_size);
}

QString CellValue::toText() const {
    switch (m_kind) {
    case Kind::Empty:
        return QString();
    case Kind::Text:
        return m_size == OnHeap ? *heap() : textView().toString();
    case Kind::Bool:
        return toNumber() != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Number: {
        // Up to 15 significant digits and no trailing zeros, as the system's own text form of a
        // number; a negative zero reads as 0.
        const double number = toNumber();
        const double value = number == 0.0 ? 0.0 : number;
        // 0.1 + 0.2 reads as 0.3, and 1e15 as 1E+15.
        return QString::number(value, 'g', 15).replace(QLatin1Char('e'), QLatin1Char('E'));
    }
    }
    return QString();
}

double CellValue::toNumber() const {
    if (m_kind != Kind::Bool && m_kind != Kind::Number)
        return 0.0;
    double number;
    std::memcpy(&number, m_raw, sizeof number);
    return number;
}

bool CellValue::operator==(const CellValue& other) const {
    // Kinds are never converted: true differs from the number -1, and an empty cell from a text of
    // length 0.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::Empty:
        return true;
    case Kind::Text:
        return textView() == other.textView();
    case Kind::Bool:
    case Kind::Number:
        return toNumber() == other.toNumber();
    }
    return false;
}
