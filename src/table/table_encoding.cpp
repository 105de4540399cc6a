// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_encoding.h"

#include <QStringDecoder>

#include <QStringEncoder>
#include <algorithm>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

// The substitutes the decoders put where they met an error.
qsizetype Substitutes(const QString& text, QChar substitute) {
    return text.count(substitute);
}

} // namespace

bool DecodeTableBytes(const QByteArray& bytes, DecodedTable& decoded) {
    decoded.bom = bytes.startsWith(utf8Bom);
    const QByteArrayView body = QByteArrayView(bytes).sliced(decoded.bom ? utf8Bom.size() : 0);

    // Stateless: a sequence cut off at the end of the file is an error too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString utf8Text = utf8.decode(body);
    decoded.encoding = TableEncoding::Utf8;
    decoded.exact = !utf8.hasError();
    decoded.clean = decoded.exact;
    // After a byte-order mark the file says it is UTF-8.
    if (decoded.exact || decoded.bom) {
        decoded.text = std::move(utf8Text);
        return true;
    }

    QStringDecoder cp932("CP932", QStringDecoder::Flag::Stateless);
    if (!cp932.isValid())
        return false;
    QString cp932Text = cp932.decode(body);
    if (!cp932.hasError()) {
        QStringEncoder back("CP932", QStringEncoder::Flag::Stateless);
        const QByteArray again = back.encode(cp932Text);
        decoded.exact = !back.hasError() && again == body;
        decoded.clean = true;
        decoded.encoding = TableEncoding::Cp932;
        decoded.text = std::move(cp932Text);
        return true;
    }
    // Neither reading is right; show the one that had to guess less often (a UTF-8 table with one
    // Latin-1 byte reads best as UTF-8, a CP932 table with one bad byte as CP932).
    decoded.exact = false;
    if (Substitutes(utf8Text, QChar::ReplacementCharacter) < Substitutes(cp932Text, QChar(0x1A))) {
        decoded.text = std::move(utf8Text);
    } else {
        decoded.encoding = TableEncoding::Cp932;
        decoded.text = std::move(cp932Text);
    }
    return true;
}

TableEncoder::TableEncoder(TableEncoding encoding)
    : m_encoder(encoding == TableEncoding::Utf8 ? QStringEncoder(QStringEncoder::Utf8)
                                                : QStringEncoder("CP932")) {}

bool TableEncoder::isValid() const {
    return m_encoder.isValid();
}

void TableEncoder::append(QByteArray& bytes, QStringView text) {
    const qsizetype used = bytes.size();
    const qsizetype room = m_encoder.requiredSpace(text.size());
    if (bytes.capacity() < used + room)
        bytes.reserve(std::max(used + room, 2 * bytes.capacity()));
    bytes.resize(used + room);
    char* end = m_encoder.appendToBuffer(bytes.data() + used, text);
    bytes.resize(end - bytes.constData());
}

bool TableEncoder::hasError() const {
    return m_encoder.hasError();
}
