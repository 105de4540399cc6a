// SPDX-License-Identifier: GPL-3.0-or-later
#include "verify/verification.h"

// Gives each kind of difference its fixed lowercase word; the switch has no default, and a value
// outside the listed kinds ends in a null string.
QString DifferenceKindWord(Verification::Kind kind) {
    switch (kind) {
    case Verification::Kind::Missing:
        return QStringLiteral("missing");
    case Verification::Kind::Extra:
        return QStringLiteral("extra");
    case Verification::Kind::Changed:
        return QStringLiteral("changed");
    case Verification::Kind::LinkFollowed:
        return QStringLiteral("link_followed");
    case Verification::Kind::TypeChanged:
        return QStringLiteral("type_changed");
    case Verification::Kind::NameChanged:
        return QStringLiteral("name_changed");
    }
    return QString();
}
