// CSVDBS: the file behind the table: asking the user for it, and whether it exists.
#include "csvdbs.h"

#include "prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

bool CSVDBS::AskForFile() {
    if (!m_prompts)
        return false;
    const QString path = TrimSpaces(ShowOpenDialog(QStringLiteral("CSV Files|*.CSV|All Files|*.*"),
                                                   QStringLiteral("Select the source file"),
                                                   QCoreApplication::applicationDirPath()));
    if (path.size() < 2)
        return false;
    m_fileName = path;

    for (;;) {
        const QString answer = TrimSpaces(m_prompts->InputBox(
            QStringLiteral("What is used ") + QStringLiteral("to seperate the values?"),
            QStringLiteral("Field seperator"), m_seperator));
        if (!answer.isEmpty()) {
            m_seperator = answer;
            break;
        }
        const Prompts::Answer cancel = m_prompts->MessageBox(
            QStringLiteral("Do you want to cancel?"), QStringLiteral("No seperator value given"),
            Prompts::Buttons::YesNo, Prompts::Icon::Question);
        if (cancel == Prompts::Answer::Yes) {
            m_fileName.clear();
            return false;
        }
    }

    const Prompts::Answer header = m_prompts->MessageBox(
        QStringLiteral("Does the first line of the ") +
            QStringLiteral("file contain header information/") + QStringLiteral("field names?"),
        QStringLiteral("Header line?"), Prompts::Buttons::YesNo, Prompts::Icon::Question);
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
