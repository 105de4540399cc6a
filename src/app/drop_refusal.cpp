// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drop_refusal.h"

#include "platform/file_ops.h"
#include "platform/posix_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>

#include <algorithm>

namespace {

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(DropRefusal)
};

// A path whose bytes are not UTF-8 cannot pass through a QString to the archivers unchanged.
bool HasUtf8Path(const QUrl& url) {
    return platform::IsNativeUtf8(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace

bool CarriesLocalPath(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

QString DropRefusal(const QList<QUrl>& urls, QString* folderPath) {
    // Taking one of several would leave the user to guess which folder ran.
    if (urls.size() > 1)
        return Texts::tr("フォルダは1つだけドロップしてください（%1個ドロップされました）")
            .arg(urls.size());
    if (urls.isEmpty() || !urls.first().isLocalFile() || urls.first().toLocalFile().isEmpty())
        return Texts::tr("フォルダのパスがありません。単一フォルダをドラッグしてください。");
    if (!HasUtf8Path(urls.first()))
        return Texts::tr("フォルダの名前が UTF-8 "
                         "ではないため圧縮できません。名前を変えてからドラッグしてください。");
    const QString path = QDir::cleanPath(urls.first().toLocalFile());
    if (!QFileInfo(path).isDir())
        return Texts::tr("フォルダではありません。単一フォルダをドラッグしてください。");
    if (platform::IsRootFolder(path))
        return Texts::tr("ルートフォルダは圧縮できません。");
    *folderPath = path;
    return QString();
}
