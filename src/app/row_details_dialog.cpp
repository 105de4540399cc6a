// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/row_details_dialog.h"

#include "report/result_texts.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// "label: value" on one line, or the label alone over a value of several lines.
void AddField(QStringList& lines, const QString& label, const QString& value) {
    // An empty value drops the label too, so callers can pass each field without testing it first.
    if (value.isEmpty())
        return;
    if (value.contains(u'\n'))
        lines << label + u':' << value;
    else
        lines << label + QStringLiteral(": ") + value;
}

// How a program ended: its exit code, or the signal that ended it; nothing when it never ran.
QString EndText(bool library, qint64 wallNs, int exitCode, int termSignal) {
    // The time is tested first: when it is negative, the exit code and the signal are not looked
    // at.
    if (wallNs < 0)
        return QString();
    // The signal goes before the exit code, so termSignal 9 with exitCode -1 reads as ended by
    // signal 9 instead of giving no text.
    if (termSignal != 0)
        return RowDetailsDialog::tr("シグナル %1 で終了").arg(termSignal);
    // With no signal and a negative code there is nothing to tell; AddField then leaves the line
    // out.
    if (exitCode < 0)
        return QString();
    return library ? RowDetailsDialog::tr("戻り値 %1").arg(exitCode)
                   : RowDetailsDialog::tr("終了コード %1").arg(exitCode);
}

// What a check found: its word, how many differences, then each of them (or why it could not
// check) on a line of its own, indented under it.
void AddVerification(QStringList& lines, const QString& label, const Verification& verification) {
    // A check that was not made gets no line at all, not a word saying so.
    if (verification.result == Verification::Result::NotChecked)
        return;
    QString word = VerificationWord(verification.result);
    if (verification.result == Verification::Result::Differs)
        word +=
            RowDetailsDialog::tr("（違い %1 件）").arg(GroupedText(verification.differenceCount));
    AddField(lines, label, word);
    const QString detail = VerificationDetailText(verification);
    // Splitting gives each line its own indent. The test for empty text is needed because
    // splitting an empty string yields one empty piece, which would add a line of two spaces.
    if (!detail.isEmpty())
        for (const QString& line : detail.split(u'\n'))
            lines << QStringLiteral("  ") + line;
}

} // namespace

// Goes from the packing and its check to the unpacking and its check. Fields without a value fall
// out in AddField, so the set of lines differs from row to row.
QString RowDetailsDialog::DetailsText(const RowResult& result) {
    QStringList lines;
    AddField(lines, tr("形式"), result.ext);
    AddField(lines, tr("設定"), ParametersText(result.parameters));
    AddField(lines, tr("コマンド"), result.commandLine);
    AddField(lines, tr("書庫"),
             result.archivePath.isEmpty() ? result.shownPath : result.archivePath);
    AddField(lines, tr("状態"), StatusText(result.status));
    AddField(lines, tr("終わり方"),
             EndText(result.library, result.wallNs, result.exitCode, result.termSignal));
    AddField(lines, tr("理由と出力の最後"), result.detail);
    AddVerification(lines, tr("検証"), result.verification);
    // Without an unpacking result the five entries below are left out together.
    if (const std::optional<UnpackResult>& unpack = result.unpack) {
        AddField(lines, tr("解凍コマンド"), unpack->commandLine);
        AddField(lines, tr("解凍"),
                 unpack->failed() ? UnpackStatusText(unpack->status) : QStringLiteral("OK"));
        // Unpacking passes false for library, so its code is always worded as an exit code.
        AddField(lines, tr("解凍の終わり方"),
                 EndText(false, unpack->wallNs, unpack->exitCode, unpack->termSignal));
        AddField(lines, tr("解凍の理由と出力の最後"), unpack->detail);
        AddVerification(lines, tr("解凍検証"), unpack->verification);
    }
    return lines.join(u'\n');
}

// The text is built once, here, and the row is not kept: a later change to it does not reach an
// open dialog.
RowDetailsDialog::RowDetailsDialog(const RowResult& result, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RowDetails"));
    setWindowTitle(tr("結果の詳細: %1").arg(result.ext));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("RowDetailsText"));
    m_text->setAccessibleName(tr("結果の詳細"));
    m_text->setReadOnly(true);
    // Set after setReadOnly, which replaces the interaction flags and would take selection by
    // keyboard away again.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without wrapping, a line break on the screen is a break in the text, and a long command
    // stays on one line.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(DetailsText(result));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    resize(720, 420);
    m_text->setFocus();
}

QString RowDetailsDialog::Text() const {
    return m_text->toPlainText();
}
