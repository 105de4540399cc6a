// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/history_words.h"

#include "cli/cli_texts.h"

// Puts a history failure into one message by its kind. The kind decides which of the failure's
// texts appear: where names the history, detail carries the particular, such as the scheme, the
// driver or the run number.
QString HistoryFailureWords(const HistoryFailure& failure) {
    using Kind = HistoryFailure::Kind;
    const QString& where = failure.where;
    switch (failure.kind) {
    case Kind::None:
        break;
    // Both texts go into a single arg call, which fills them in one pass. With two calls in a row,
    // a "%2" inside the address would be taken for a placeholder and replaced by the detail.
    case Kind::BadAddress:
        return CliTexts::tr("Cannot read the history's address %1: %2").arg(where, failure.detail);
    case Kind::UnknownScheme:
        return CliTexts::tr("%1:// is no history: give a file's path or a postgresql:// URL.")
            .arg(failure.detail);
    // The address is left out of this message, since repeating it would print the password on the
    // terminal.
    case Kind::PasswordInAddress:
        return CliTexts::tr("The history's URL holds a password: leave it out, and put it in "
                            "PGPASSWORD or ~/.pgpass.");
    case Kind::NoDriver:
        return CliTexts::tr("Qt's database driver %1 is not installed.").arg(failure.detail);
    case Kind::NoFolder:
        return CliTexts::tr("The folder of the history %1 does not exist.").arg(where);
    case Kind::ReadOnly:
        return CliTexts::tr("The history %1 is read-only.").arg(where);
    case Kind::NotADatabase:
        return CliTexts::tr("%1 is not an SQLite database, or it is damaged; it was left as it "
                            "is.")
            .arg(where);
    case Kind::Foreign:
        return CliTexts::tr("%1 is another program's database, not Kalvento's history; it was "
                            "left as it is.")
            .arg(where);
    case Kind::Newer:
        return CliTexts::tr("The history %1 was made by a newer Kalvento (layout %2); this one "
                            "cannot use it.")
            .arg(where, failure.detail);
    case Kind::Busy:
        return CliTexts::tr("The history %1 is in use by another program.").arg(where);
    case Kind::NotConnected:
        return CliTexts::tr("Cannot connect to the history %1: %2").arg(where, failure.detail);
    case Kind::UnknownRun:
        return CliTexts::tr("No run %1 in the history.").arg(failure.detail);
    case Kind::Failed:
        return CliTexts::tr("The history %1 failed: %2").arg(where, failure.detail);
    }
    // Reached for None, which has nothing to report. The switch has no default, so a compiler can
    // warn when a new kind is left without words.
    return QString();
}
