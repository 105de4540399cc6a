// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/link_table.h"

#include <QCoreApplication>
#include <QHash>

namespace {

// Official pages only; the others stay empty until someone knows where they live now.
const QHash<QString, QString>& Links() {
    // Built on the first call and kept for the program's life. A key with an empty address is
    // still listed here, though LinkAddress answers the same for it as for an unknown key.
    static const QHash<QString, QString> links = {
        {"ace", ""},
        {"compressia", ""},
        {"compressia-compcl", ""},
        {"archiver-dll", ""},
        {"cbt", ""},
        {"eri", ""},
        {"enc", ""},
        {"gca", ""},
        {"rk", ""},
        {"rar", "https://www.rarlab.com/download.htm"},
        {"szip", ""},
        {"sbc", ""},
        {"uharc", ""},
        {"ufa", ""},
        {"yz1", ""},
        {"zzip", ""},
        {"7z", "https://www.7-zip.org/"},
        {"act", "https://compression.ca/act/"},
        {"consolor", ""},
        {"testde", ""},
        {"cct", ""},
    };
    return links;
}

// The key is not checked against the table: a misspelt one simply gives an empty address later.
LinkTarget Web(const char* key) {
    return {LinkTarget::Kind::Web, QString::fromUtf8(key)};
}

LinkTarget Document(const char* name) {
    return {LinkTarget::Kind::Document, QString::fromUtf8(name)};
}

// The context of the menus' texts in the translations; names of formats and sites have none.
constexpr const char* kContext = "LinkTable";

// The values follow the order of MenuEntry's fields, ending with no children. Caption and hint are
// stored as bare pointers, so they must be string literals or other text that outlives the tree.
MenuEntry Item(const char* name, const char* caption, const char* hint, QList<LinkTarget> targets) {
    return {QString::fromUtf8(name), caption, hint, std::move(targets), {}};
}

// The counterpart of Item: children but no hint and no targets of its own.
MenuEntry Menu(const char* name, const char* caption, QList<MenuEntry> children) {
    return {QString::fromUtf8(name), caption, "", {}, std::move(children)};
}

// QT_TRANSLATE_NOOP only marks a text for the translation tools and yields it unchanged. Its
// context must be a literal and must equal kContext, or the lookup in Caption and Hint finds
// nothing. An entry may have several targets, as mncompressia has, or none, as mnentropy, which
// has just a hint. The mnemonics in this menu are all different (a, b, m, c, t, e, n, o, g), so a
// new entry needs a letter not yet taken.
QList<MenuEntry> ArchiversAtoM() {
    return {
        Item("mnace", "&ace",
             QT_TRANSLATE_NOOP("LinkTable",
                               "ace.dllとwinace.exeの両方を同じディレクトリに入れてください。"),
             {Web("ace")}),
        Item("mnbix", "&bix", "", {Web("7z")}),
        Item("mncompressia", "co&mpressia",
             QT_TRANSLATE_NOOP("LinkTable", "旧型のCompressiaをダウンロードします。HPからリンク"
                                            "されているCompressiaはKalventoからは制御不可能です。"),
             {Web("compressia"), Web("compressia-compcl")}),
        Item("mncab", "&cab",
             QT_TRANSLATE_NOOP("LinkTable", "cab32.dllを使います。同じディレクトリに入れる必要は"
                                            "ありません。systemフォルダでもOKです。"),
             {Web("archiver-dll")}),
        Item("mncbt", "cb&t", "", {Web("cbt")}),
        Item("mneri", "&eri", "", {Web("eri")}),
        Item("mnenc", "e&nc", "", {Web("enc")}),
        Item("mnentropy", "entr&opy",
             QT_TRANSLATE_NOOP("LinkTable",
                               "現在は入手不可能です。今年の９月ごろに配布を開始するらしです。"),
             {}),
        Item("mngca", "&gca", "", {Web("gca")}),
    };
}

// Entries may share a key: mnyz1 and mnyz2 both use yz1, and mnzip uses archiver-dll as mncab does
// in the other half. Changing such an address changes it for each of them. Here too the mnemonics
// differ: k, r, S, b, u, f, 1, 2, i, z.
QList<MenuEntry> ArchiversNtoZ() {
    return {
        Item("mnrk", "r&k", "", {Web("rk")}),
        Item("mnrar", "&rar", "", {Web("rar")}),
        Item("mnszip", "&Szip",
             QT_TRANSLATE_NOOP("LinkTable",
                               "この形式には対応していません。ディレクトリ情報とファイル"
                               "情報を格納しません。Tarなどでアーカイブされたものを"
                               "圧縮する前提のもののようです。"),
             {Web("szip")}),
        Item("mnsbc", "s&bc",
             QT_TRANSLATE_NOOP("LinkTable",
                               "バージョン番号がついているので、sbc.exeにリネームしてください。"),
             {Web("sbc")}),
        Item("mnuharc", "&uharc", "", {Web("uharc")}),
        Item("mnufa", "u&fa", "", {Web("ufa")}),
        Item("mnyz1", "yz&1", "", {Web("yz1")}),
        Item("mnyz2", "yz&2", QT_TRANSLATE_NOOP("LinkTable", "対応しているのはa6です。"),
             {Web("yz1")}),
        Item("mnzzip", "zz&ip", "", {Web("zzip")}),
        Item("mnzip", "&zip",
             QT_TRANSLATE_NOOP("LinkTable", "統合アーカイバのdllを使います。同じディレクトリに"
                                            "入れる必要はありません。systemフォルダでもOKです。"),
             {Web("archiver-dll")}),
    };
}

// The order of the lists is the display order. The two archiver lists hang below mnexe beside the
// one for digits, so those items lie two menus deep, while the ranking sites and documents lie one
// deep. A target's key need not resemble the item's name: mn777 opens ufa.
QList<MenuEntry> BuildTree() {
    return {
        Menu("mnexe", QT_TRANSLATE_NOOP("LinkTable", "Exe,Dllの入手(&E)"),
             {Menu("mnAM", "&ABCDEFGHIJKLM", ArchiversAtoM()),
              Menu("mnNZ", "&NOPQRSTUVWXYZ", ArchiversNtoZ()),
              Menu("mnNum", QT_TRANSLATE_NOOP("LinkTable", "数字(&0)"),
                   {Item("mn7z", "7&z", "", {Web("7z")}),
                    Item("mn777", "&777", "", {Web("ufa")})})}),
        Menu("mnrank", QT_TRANSLATE_NOOP("LinkTable", "ランキングサイトを開く(&K)"),
             {Item("mnact", "&ACT", "", {Web("act")}),
              Item("mnConsolor", "&Consolor", "", {Web("consolor")}),
              Item("mntestde", "&Test de 8 formats de compression", "", {Web("testde")}),
              Item("mnCCT", "Com&pressors Comparison Test", "", {Web("cct")})}),
        Menu("mnDoc", QT_TRANSLATE_NOOP("LinkTable", "ドキュメントを開く(&D)"),
             {Item("mnReadme", "&readme.txt", "", {Document("readme.txt")}),
              Item("mnKVCL", "&KalventoCommandLines.csv", "",
                   {Document("KalventoCommandLines.csv")})}),
    };
}

} // namespace

// Looked up anew on each call; a caption without a translation comes back as written, which is how
// format names pass through.
QString MenuEntry::Caption() const {
    return QCoreApplication::translate(kContext, caption);
}

QString MenuEntry::Hint() const {
    return QCoreApplication::translate(kContext, hint);
}

QString LinkAddress(const QString& key) {
    // value() gives an empty string for a key that is not in the table, so callers have one case
    // to test: "rar" gives its page, "gca" and an unknown key give nothing.
    return Links().value(key);
}

const QList<MenuEntry>& MenuTree() {
    // Built once. It can outlast a change of language because it holds the source texts, not
    // translated ones. The reference stays valid until the program ends.
    static const QList<MenuEntry> tree = BuildTree();
    return tree;
}
