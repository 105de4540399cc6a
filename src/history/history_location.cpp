// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_location.h"

#include "platform/program_folder.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A value as libpq's connection strings quote it.
QString Quoted(QString value) {
    // The backslashes must be doubled before the quotes are escaped. In the other order, the
    // backslash put before a quote would itself be doubled, and the quote would end the value
    // early. With this order it's becomes 'it\'s'.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

bool IsUrl(const QString& text) {
    return text.contains(QStringLiteral("://"));
}

// user:password@ before the host, an empty password too.
bool HoldsPassword(const QString& url) {
    const QString authority =
        url.section(QStringLiteral("://"), 1).section(u'/', 0, 0).section(u'?', 0, 0);
    return authority.contains(u'@') && authority.section(u'@', 0, -2).contains(u':');
}

} // namespace

HistoryLocation HistoryLocation::Default(const platform::ProgramFolder& folder) {
    HistoryLocation location;
    location.m_makesFolder = !folder.isBesideExecutable();
    const QString base = folder.isBesideExecutable() ? folder.path() : platform::UserDataFolder();
    location.m_path = QDir::cleanPath(base + u'/' + FileName());
    location.m_shown = location.m_path;
    return location;
}

HistoryLocation HistoryLocation::Chosen(const QString& database,
                                        const platform::ProgramFolder& folder) {
    // Blank text counts as no choice. Any other text may be refused by Parse, so callers check
    // isValid() before they use the result.
    if (database.trimmed().isEmpty())
        return Default(folder);
    HistoryLocation location;
    location.Parse(database.trimmed(), folder.path());
    return location;
}

bool HistoryLocation::Refuse(HistoryFailure::Kind kind, const QString& detail) {
    m_failure = {kind, m_shown, detail};
    return false;
}

bool HistoryLocation::Parse(const QString& text, const QString& baseFolder) {
    *this = HistoryLocation();
    // Set before the first check, since Refuse copies it into the failure's where.
    m_shown = text;
    if (text.isEmpty())
        return Refuse(HistoryFailure::Kind::BadAddress);
    if (IsUrl(text))
        return ParseUrl(text);
    m_kind = Kind::SQLite;
    // With the base folder /opt/k, ../a.sqlite becomes /opt/a.sqlite.
    m_path = QDir::cleanPath(text.startsWith(u'/') ? text : baseFolder + u'/' + text);
    m_shown = m_path;
    return true;
}

bool HistoryLocation::ParseUrl(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return Refuse(HistoryFailure::Kind::BadAddress, url.errorString());
    if (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))
        return Refuse(HistoryFailure::Kind::UnknownScheme, url.scheme());
    const QUrlQuery query(url);
    if (HoldsPassword(text) || query.hasQueryItem(QStringLiteral("password")))
        return Refuse(HistoryFailure::Kind::PasswordInAddress);
    m_kind = Kind::PostgreSQL;
    m_host = url.host();
    m_port = url.port(-1);
    m_user = url.userName(QUrl::FullyDecoded);
    // Drops the leading slash: /runs gives runs, and no path gives an empty name. A slash still
    // left, also one written as %2F, is refused below.
    m_database = url.path(QUrl::FullyDecoded).mid(1);
    if (m_database.contains(u'/'))
        return Refuse(HistoryFailure::Kind::BadAddress, url.path());
    QStringList options;
    // ?sslmode=require&connect_timeout=3 becomes sslmode='require';connect_timeout='3'.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        options << key + u'=' + Quoted(value);
    m_options = options.join(u';');
    return true;
}
