#include "table_messages.h"

#include <QCoreApplication>

namespace {
QString Tr(const char* text) {
    return QCoreApplication::translate("CSVDBS", text);
}
} // namespace

namespace TableMessages {

QString NoFileName() {
    return Tr("ファイル名が指定されていません。");
}

QString IsFolder() {
    return Tr("ファイルではなくフォルダーです。");
}

QString CannotOpen() {
    return Tr("ファイルを開けませんでした。");
}

QString CannotRead() {
    return Tr("ファイルを最後まで読めませんでした。");
}

QString NoCp932() {
    return Tr("CP932の文字コード表が使えないため、ファイルを読めません。");
}

QString Layout(const LayoutOutcome& outcome, bool headerLine) {
    using Error = LayoutOutcome::Error;
    switch (outcome.error) {
    case Error::None:
        return QString();
    case Error::EmptyLine:
        return Tr("%1行目が空行です。").arg(outcome.line);
    case Error::FewerCells:
        return (headerLine ? Tr("%1行目の値が見出しより少なくなっています。")
                           : Tr("%1行目の値が1行目より少なくなっています。"))
            .arg(outcome.line);
    case Error::TooManyFields:
        return Tr("1行目の項目が多すぎます（32767個まで）。");
    case Error::NoRecords:
        return Tr("データの行がありません。");
    }
    return QString();
}

QString NotExactText(bool clean) {
    return clean ? Tr("CP932で同じバイト列に書き戻せない文字があるため、保存しません。")
                 : Tr("ファイルがUTF-8としてもCP932としても正しくないため、保存しません。");
}

QString WouldNotReadBack(const QString& reason) {
    return Tr("保存すると読み込めないファイルになるため、保存しません（%1）").arg(reason);
}

QString WouldChange(int line) {
    if (line < 1)
        return Tr("保存すると今の内容と違って読まれるため、保存しません。");
    return Tr("保存すると%1行目が今の内容と違って読まれるため、保存しません"
              "（値に区切り文字や改行が含まれていませんか）。")
        .arg(line);
}

QString DanglingLink() {
    return Tr("リンク先のファイルがないため、保存しません。");
}

QString CannotReplace() {
    return Tr("一時ファイルを作ってファイルを置き換えることができないため、保存できませんでした。");
}

QString CannotWrite() {
    return Tr("ファイルを最後まで書き込めなかったため、保存できませんでした。元のファイルはそのまま"
              "です。");
}

} // namespace TableMessages
