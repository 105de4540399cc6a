#include "link_table.h"

#include <QHash>

namespace {

// Official pages only; the others stay empty until someone knows where they live now.
const QHash<QString, QString>& Links() {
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

LinkTarget Web(const char* key) {
    return {LinkTarget::Kind::Web, QString::fromUtf8(key)};
}

LinkTarget Document(const char* name) {
    return {LinkTarget::Kind::Document, QString::fromUtf8(name)};
}

MenuEntry Item(const char* name, const char* caption, const char* hint, QList<LinkTarget> targets) {
    return {QString::fromUtf8(name),
            QString::fromUtf8(caption),
            QString::fromUtf8(hint),
            std::move(targets),
            {}};
}

MenuEntry Menu(const char* name, const char* caption, QList<MenuEntry> children) {
    return {
        QString::fromUtf8(name), QString::fromUtf8(caption), QString(), {}, std::move(children)};
}

QList<MenuEntry> ArchiversAtoM() {
    return {
        Item("mnace", "ace", "ace.dllとwinace.exeの両方を同じディレクトリに入れてください。",
             {Web("ace")}),
        Item("mnbix", "bix", "", {Web("7z")}),
        Item("mncompressia", "compressia",
             "旧型のCompressiaをダウンロードします。HPからリンクされているCompressiaはKalvento"
             "からは制御不可能です。",
             {Web("compressia"), Web("compressia-compcl")}),
        Item("mncab", "cab",
             "cab32.dllを使います。同じディレクトリに入れる必要はありません。systemフォルダでもOK"
             "です。",
             {Web("archiver-dll")}),
        Item("mncbt", "cbt", "", {Web("cbt")}),
        Item("mneri", "eri", "", {Web("eri")}),
        Item("mnenc", "enc", "", {Web("enc")}),
        Item("mnentropy", "entropy",
             "現在は入手不可能です。今年の９月ごろに配布を開始するらしです。", {}),
        Item("mngca", "gca", "", {Web("gca")}),
    };
}

QList<MenuEntry> ArchiversNtoZ() {
    return {
        Item("mnrk", "rk", "", {Web("rk")}),
        Item("mnrar", "rar", "", {Web("rar")}),
        Item("mnszip", "Szip",
             "この形式には対応していません。ディレクトリ情報とファイル情報を格納しません。Tarなど"
             "でアーカイブされたものを圧縮する前提のもののようです。",
             {Web("szip")}),
        Item("mnsbc", "sbc", "バージョン番号がついているので、sbc.exeにリネームしてください。",
             {Web("sbc")}),
        Item("mnuharc", "uharc", "", {Web("uharc")}),
        Item("mnufa", "ufa", "", {Web("ufa")}),
        Item("mnyz1", "yz1", "", {Web("yz1")}),
        Item("mnyz2", "yz2", "対応しているのはa6です。", {Web("yz1")}),
        Item("mnzzip", "zzip", "", {Web("zzip")}),
        Item("mnzip", "zip",
             "統合アーカイバのdllを使います。同じディレクトリに入れる必要はありません。systemフォ"
             "ルダでもOKです。",
             {Web("archiver-dll")}),
    };
}

QList<MenuEntry> BuildTree() {
    return {
        Menu("mnexe", "Exe,Dllの入手",
             {Menu("mnAM", "ABCDEFGHIJKLM", ArchiversAtoM()),
              Menu("mnNZ", "NOPQRSTUVWXYZ", ArchiversNtoZ()),
              Menu("mnNum", "数字",
                   {Item("mn7z", "7z", "", {Web("7z")}), Item("mn777", "777", "", {Web("ufa")})})}),
        Menu("mnrank", "ランキングサイトを開く",
             {Item("mnact", "ACT", "", {Web("act")}),
              Item("mnConsolor", "Consolor", "", {Web("consolor")}),
              Item("mntestde", "Test de 8 formats de compression", "", {Web("testde")}),
              Item("mnCCT", "Compressors Comparison Test", "", {Web("cct")})}),
        Menu("mnDoc", "ドキュメントを開く",
             {Item("mnReadme", "readme.txt", "", {Document("readme.txt")}),
              Item("mnKVCL", "KalventoCommandLines.csv", "",
                   {Document("KalventoCommandLines.csv")})}),
    };
}

} // namespace

QString LinkAddress(const QString& key) {
    return Links().value(key);
}

const QList<MenuEntry>& MenuTree() {
    static const QList<MenuEntry> tree = BuildTree();
    return tree;
}
