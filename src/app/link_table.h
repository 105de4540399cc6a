// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The menus' entries and the web addresses they open. Addresses are kept in one table, by key, so
// that a page that moves is mended in one line.

// The address of a key of the link table; empty where no address is known.
QString LinkAddress(const QString& key);

// What a menu item opens: a key of the link table, or a document of the program folder.
struct LinkTarget {
    enum class Kind { Web, Document } kind;
    QString name; // link key or document file name
};

// The caption and the hint are kept as written and translated when they are shown, so the menus
// follow the translation installed at that time.
struct MenuEntry {
    QString name;        // objectName: mnexe, mnace, ...
    const char* caption; // UTF-8, with its mnemonic: "&ace", "数字(&0)"
    const char* hint;    // UTF-8; shown first, when not empty
    QList<LinkTarget> targets;
    QList<MenuEntry> children; // a menu that only opens further menus

    QString Caption() const;
    QString Hint() const;
};

// The menu bar, in display order.
const QList<MenuEntry>& MenuTree();
