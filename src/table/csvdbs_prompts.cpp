// SPDX-License-Identifier: GPL-3.0-or-later
// CSVDBS: the file behind the table: asking the user for it, and whether it exists.
#include "table/csvdbs.h"

#include "common/prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The context of the store's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(CSVDBS)
};
} // namespace

bool CSVDBS::AskForFile() {
    if (!m_prompts)
        return false;
    const QString path = TrimSpaces(ShowOpenDialog(Texts::tr("CSV Files|*.CSV|All Files|*.*"),
                                                   Texts::tr("Select the source file"),
                                                   QCoreApplication::applicationDirPath()));
    if (path.size() < 2)
        return false;
    m_fileName = path;

    for (;;) {
        const QString answer =
            TrimSpaces(m_prompts->InputBox(Texts::tr("What is used to seperate the values?"),
                                           Texts::tr("Field seperator"), m_seperator));
        if (!answer.isEmpty()) {
            m_seperator = answer;
            break;
        }
        const Prompts::Answer cancel = m_prompts->MessageBox(
            Texts::tr("Do you want to cancel?"), Texts::tr("No seperator value given"),
            Prompts::Buttons::YesNo, Prompts::Icon::Question);
        if (cancel == Prompts::Answer::Yes) {
            m_fileName.clear();
            return false;
        }
    }

    const Prompts::Answer header = m_prompts->MessageBox(
        Texts::tr("Does the first line of the file contain header information/field names?"),
        Texts::tr("Header line?"), Prompts::Buttons::YesNo, Prompts::Icon::Question);
    m_headerLine = header == Prompts::Answer::Yes;
    return true;
}

bool CSVDBS::FileExists(const QString& FileName) const {
    // An argument that is not blank is tested exactly as passed, spaces included.
    const QString path = TrimSpaces(FileName).isEmpty() ? m_fileName : FileName;
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

QString CSVDBS::ShowOpenDialog(const QString& filter, const QString& title,
                               const QString& initialFolder) const {
    if (!m_prompts)
        return QString();
    // "A|a|B|b" is the list of (description, pattern) pairs; as in the platform's list of
    // NUL-separated pairs, an empty description ends it.
    QString pairsText = filter;
    if (!pairsText.endsWith(QLatin1Char('|')))
        pairsText.append(QLatin1Char('|'));
    const QStringList parts = pairsText.split(QLatin1Char('|'));
    QList<QPair<QString, QString>> filters;
    for (qsizetype i = 0; i + 1 < parts.size() && !parts.at(i).isEmpty(); i += 2)
        filters.append({parts.at(i), parts.at(i + 1)});
    // The Windows dialog's limit of 254 bytes for the path is not kept: a longer path is fine.
    return TrimSpaces(m_prompts->OpenFileDialog(filters, title, initialFolder));
}
