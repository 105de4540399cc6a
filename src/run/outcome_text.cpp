/*
 * Turns a row's outcome into display text: a size or failure word, rounded seconds, and detail
 * lines gathered one by one.
 */
#include "outcome_text.h"

QString FailureWord(RowOutcome::Status status) {
    using Status = RowOutcome::Status;
    switch (status) {
    case Status::Ok:
        return QString();
    case Status::StartFailed:
        return QStringLiteral("起動失敗");
    case Status::LibraryFailed:
        return QStringLiteral("読込失敗");
    case Status::NoArchive:
        return QStringLiteral("作成されず");
    case Status::ExitFailed:
        return QStringLiteral("エラー終了");
    case Status::Crashed:
        return QStringLiteral("異常終了");
    case Status::TimedOut:
        return QStringLiteral("時間切れ");
    case Status::Cancelled:
        return QStringLiteral("中止");
    case Status::MoveFailed:
        return QStringLiteral("移動失敗");
    }
    return QString();
}

QString TimeTextFromMs(qint64 wallMs) {
    // Adding 500 before the integer division rounds halves up: 1499 ms gives 1, 1500 gives 2.
    // Negative times count as 0.
    return QString::number((qMax<qint64>(wallMs, 0) + 500) / 1000);
}

QString SizeTextFor(const RowOutcome& outcome) {
    if (outcome.sizeBytes >= 0)
        return QString::number(outcome.sizeBytes);
    // An outcome without a size that did not fail takes the NoArchive word, since the word for Ok
    // is empty.
    return FailureWord(outcome.failed() ? outcome.status : RowOutcome::Status::NoArchive);
}

void AddDetail(RowOutcome& outcome, const QString& line) {
    if (line.isEmpty())
        return;
    if (!outcome.detail.isEmpty())
        outcome.detail += u'\n';
    outcome.detail += line;
}
