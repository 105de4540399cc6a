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

struct MenuEntry {
    QString name; // objectName: mnexe, mnace, ...
    QString caption;
    QString hint; // shown first, when not empty
    QList<LinkTarget> targets;
    QList<MenuEntry> children; // a menu that only opens further menus
};

// The menu bar, in display order.
const QList<MenuEntry>& MenuTree();
