// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

namespace platform {

// A name as the file system holds it, as text that loses nothing: UTF-8 as it reads, every byte
// that is not part of valid UTF-8 and every control character as \xNN (lower-case hex), and the
// backslash itself as \\, so that two names are shown alike only when their bytes are alike
// ("caf\xe8.txt", "back\\slash.txt"). Every text that shows an entry's name makes it here.
QString ShownName(QByteArrayView name);

// The length of the valid UTF-8 sequence that starts rest (no overlong form, no surrogate,
// nothing past U+10FFFF) and, through point, its code point; 0 when rest starts with none.
int Utf8Sequence(QByteArrayView rest, char32_t* point);

} // namespace platform
