// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_messages.h"

#include <QCoreApplication>

namespace {
// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CSVDBS)
};
} // namespace

namespace TableMessages {

QString NoFileName() {
    return Texts::tr("ファイル名が指定されていません。");
}

QString IsFolder() {
    return Texts::tr("ファイルではなくフォルダーです。");
}

QString CannotOpen() {
    return Texts::tr("ファイルを開けませんでした。");
}

QString CannotRead() {
    return Texts::tr("ファイルを最後まで読めませんでした。");
}

QString NotRegular() {
    return Texts::tr("通常のファイルではないため読みません（デバイス、FIFO など）。");
}

QString TooLarge(qint64 limitBytes) {
    // The shift divides by 1048576 and rounds down, so 67108864 bytes are shown as 64.
    return Texts::tr("ファイルが大きすぎます（%1 MiB まで読みます）。").arg(limitBytes >> 20);
}

QString NoCp932() {
    return Texts::tr("CP932の文字コード表が使えないため、ファイルを読めません。");
}

// The text is built from the outcome alone; only the errors tied to one line use its line number.
QString Layout(const LayoutOutcome& outcome, bool headerLine) {
    using Error = LayoutOutcome::Error;
    switch (outcome.error) {
    case Error::None:
        return QString();
    case Error::EmptyLine:
        return Texts::tr("%1行目が空行です。").arg(outcome.line);
    case Error::FewerCells:
        return (headerLine ? Texts::tr("%1行目の値が見出しより少なくなっています。")
                           : Texts::tr("%1行目の値が1行目より少なくなっています。"))
            .arg(outcome.line);
    case Error::TooManyFields:
        // The number is spelled out in the text and has to change together with MaxTableFields.
        return Texts::tr("1行目の項目が多すぎます（32767個まで）。");
    case Error::NoRecords:
        return Texts::tr("データの行がありません。");
    }
    return QString();
}

// When clean is true, CP932 decoded without an error but encodes back to other bytes; when false,
// the decoder met an error.
QString NotExactText(bool clean) {
    return clean ? Texts::tr("CP932で同じバイト列に書き戻せない文字があるため、保存しません。")
                 : Texts::tr("ファイルがUTF-8としてもCP932としても正しくないため、保存しません。");
}

QString WouldNotReadBack(const QString& reason) {
    return Texts::tr("保存すると読み込めないファイルになるため、保存しません（%1）").arg(reason);
}

QString WouldChange(int line) {
    if (line < 1)
        return Texts::tr("保存すると今の内容と違って読まれるため、保存しません。");
    return Texts::tr("保存すると%1行目が今の内容と違って読まれるため、保存しません"
                     "（値に区切り文字や改行が含まれていませんか）。")
        .arg(line);
}

QString DanglingLink() {
    return Texts::tr("リンク先のファイルがないため、保存しません。");
}

QString CannotReplace() {
    return Texts::tr(
        "一時ファイルを作ってファイルを置き換えることができないため、保存できませんでした。");
}

QString CannotWrite() {
    return Texts::tr(
        "ファイルを最後まで書き込めなかったため、保存できませんでした。元のファイルはそのまま"
        "です。");
}

} // namespace TableMessages
