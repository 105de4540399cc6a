// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_failure.h"

#include <QCoreApplication>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    // Gives Texts a static tr() that looks its strings up under the context History. The
    // translations are filed under that name, so another name here would leave them unfound.
    Q_DECLARE_TR_FUNCTIONS(History)
};

} // namespace

QString HistoryFailureText(const HistoryFailure& failure) {
    using Kind = HistoryFailure::Kind;
    // There is no default label, so a compiler that warns about switches can point out a new kind
    // that has no text yet.
    switch (failure.kind) {
    case Kind::None:
        break;
    case Kind::BadAddress:
        // Both values go into one arg() call, which fills them in a single pass. With two chained
        // calls, a path such as /tmp/%1.db would have its own %1 replaced by the detail.
        return Texts::tr("履歴の保存先 %1 は読めません: %2").arg(failure.where, failure.detail);
    case Kind::UnknownScheme:
        return Texts::tr("履歴の保存先には %1:// は使えません。ファイルのパスか postgresql:// の "
                         "URL を指定してください。")
            .arg(failure.detail);
    case Kind::PasswordInAddress:
        // The text leaves out failure.where on purpose: it is the URL as given, password included.
        return Texts::tr("履歴の保存先の URL にパスワードが含まれています。パスワードは URL "
                         "に書かず、環境変数 PGPASSWORD か ~/.pgpass に置いてください。");
    case Kind::NoDriver:
        return Texts::tr("データベースのドライバ %1 が入っていません。").arg(failure.detail);
    case Kind::NoFolder:
        return Texts::tr("履歴ファイル %1 のフォルダがありません。").arg(failure.where);
    case Kind::ReadOnly:
        return Texts::tr("履歴ファイル %1 は書き込めません（読み取り専用）。").arg(failure.where);
    case Kind::NotADatabase:
        return Texts::tr("%1 は SQLite のデータベースではないか、壊れています。ファイルは"
                         "そのままにしました。")
            .arg(failure.where);
    case Kind::Foreign:
        return Texts::tr("%1 は別のプログラムのデータベースです（Kalvento の履歴ではありません）。"
                         "そのままにしました。")
            .arg(failure.where);
    case Kind::Newer:
        return Texts::tr("履歴 %1 は新しい版の Kalvento で作られています（形式 %2）。この版では"
                         "使えません。")
            .arg(failure.where, failure.detail);
    case Kind::Busy:
        return Texts::tr("履歴 %1 は別のプログラムが使用中です。").arg(failure.where);
    case Kind::NotConnected:
        return Texts::tr("履歴のデータベース %1 に接続できません: %2")
            .arg(failure.where, failure.detail);
    case Kind::UnknownRun:
        return Texts::tr("履歴に %1 番の実行はありません。").arg(failure.detail);
    case Kind::Failed:
        return Texts::tr("履歴 %1 の操作に失敗しました: %2").arg(failure.where, failure.detail);
    }
    // None ends here: no failure gives an empty text.
    return QString();
}
