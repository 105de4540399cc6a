// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/compressor_program.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <utility>

namespace {

using Pair = std::pair<const char*, const char*>;

// The options that choose a compressor by name alone. Debian's tar is built to run xz for --lzma
// and the lzma suffixes (as strace shows it doing).
constexpr std::array<Pair, 12> kLongCompressors{{
    {"gzip", "gzip"},
    {"gunzip", "gzip"},
    {"ungzip", "gzip"},
    {"bzip2", "bzip2"},
    {"xz", "xz"},
    {"lzma", "xz"},
    {"lzip", "lzip"},
    {"lzop", "lzop"},
    {"zstd", "zstd"},
    {"compress", "compress"},
    {"uncompress", "compress"},
    {"use-compress-program", nullptr}, // names its program
}};
constexpr std::array<std::pair<char, const char*>, 4> kShortCompressors{{
    {'z', "gzip"},
    {'j', "bzip2"},
    {'J', "xz"},
    {'Z', "compress"},
}};

// tar's archive suffixes under --auto-compress; "tar" names no compressor.
constexpr std::array<Pair, 18> kSuffixes{{
    {"tar", nullptr},
    {"gz", "gzip"},
    {"tgz", "gzip"},
    {"taz", "gzip"},
    {"Z", "compress"},
    {"taZ", "compress"},
    {"bz2", "bzip2"},
    {"tbz", "bzip2"},
    {"tbz2", "bzip2"},
    {"tz2", "bzip2"},
    {"lz", "lzip"},
    {"lzma", "xz"},
    {"tlz", "xz"},
    {"lzo", "lzop"},
    {"xz", "xz"},
    {"txz", "xz"},
    {"zst", "zstd"},
    {"tzst", "zstd"},
}};

// The short options that take a value: it is the rest of their cluster, or the next word.
bool ShortTakesValue(QChar letter) {
    return QStringLiteral("bCfFgHIKLNTVX").contains(letter);
}

// The long options that take a value, which is the next word unless given after "=".
bool LongTakesValue(const QString& name) {
    static const QStringList names{
        QStringLiteral("file"),
        QStringLiteral("use-compress-program"),
        QStringLiteral("directory"),
        QStringLiteral("exclude"),
        QStringLiteral("exclude-from"),
        QStringLiteral("exclude-tag"),
        QStringLiteral("exclude-tag-under"),
        QStringLiteral("exclude-tag-all"),
        QStringLiteral("exclude-ignore"),
        QStringLiteral("exclude-ignore-recursive"),
        QStringLiteral("files-from"),
        QStringLiteral("add-file"),
        QStringLiteral("format"),
        QStringLiteral("transform"),
        QStringLiteral("xform"),
        QStringLiteral("owner"),
        QStringLiteral("group"),
        QStringLiteral("owner-map"),
        QStringLiteral("group-map"),
        QStringLiteral("mode"),
        QStringLiteral("mtime"),
        QStringLiteral("newer"),
        QStringLiteral("newer-mtime"),
        QStringLiteral("after-date"),
        QStringLiteral("label"),
        QStringLiteral("blocking-factor"),
        QStringLiteral("record-size"),
        QStringLiteral("tape-length"),
        QStringLiteral("starting-file"),
        QStringLiteral("info-script"),
        QStringLiteral("new-volume-script"),
        QStringLiteral("listed-incremental"),
        QStringLiteral("level"),
        QStringLiteral("rsh-command"),
        QStringLiteral("rmt-command"),
        QStringLiteral("volno-file"),
        QStringLiteral("index-file"),
        QStringLiteral("pax-option"),
        QStringLiteral("sort"),
        QStringLiteral("suffix"),
        QStringLiteral("strip-components"),
        QStringLiteral("to-command"),
        QStringLiteral("checkpoint-action"),
        QStringLiteral("hole-detection"),
        QStringLiteral("sparse-version"),
        QStringLiteral("quoting-style"),
        QStringLiteral("quote-chars"),
        QStringLiteral("no-quote-chars"),
        QStringLiteral("warning"),
    };
    return names.contains(name);
}

// The words of a command as a shell splits them: blanks apart, '…' and "…" quoted, \ escaping.
QStringList ShellWords(const QString& command) {
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (qsizetype at = 0; at < command.size(); ++at) {
        const QChar c = command[at];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else if (quote == u'"' && c == u'\\' && at + 1 < command.size())
                word += command[++at];
            else
                word += c;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'\\' && at + 1 < command.size()) {
            word += command[++at];
        } else {
            word += c;
        }
        inWord = true;
    }
    if (inWord)
        words << word;
    return words;
}

// The program a shell runs for the command: its first word after any NAME=value settings.
QString ProgramOfCommand(const QString& command) {
    static const QRegularExpression setting(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*="));
    for (const QString& word : ShellWords(command))
        if (!setting.match(word).hasMatch())
            return word;
    return QString();
}

bool IsGnuTar(const QString& program) {
    const QString name = QFileInfo(program).fileName();
    return name == QLatin1String("tar") || name == QLatin1String("gtar");
}

// What tar's options chose, in the order it reads them.
class TarOptions {
public:
    void Long(const QString& name, const QString& value) {
        if (name == QLatin1String("file")) {
            File(value);
        } else if (name == QLatin1String("auto-compress")) {
            m_auto = true;
        } else if (name == QLatin1String("no-auto-compress")) {
            m_auto = false;
        } else {
            for (const auto& [option, program] : kLongCompressors)
                if (name == QLatin1String(option))
                    Choose(program ? QString::fromLatin1(program) : value);
        }
    }

    void Short(QChar letter, const QString& value) {
        if (letter == u'f')
            File(value);
        else if (letter == u'a')
            m_auto = true;
        else if (letter == u'I')
            Choose(value);
        for (const auto& [option, program] : kShortCompressors)
            if (letter == QLatin1Char(option))
                Choose(QString::fromLatin1(program));
    }

    // --auto-compress takes the archive's suffix over the options, where it names a compressor.
    QString Program() const {
        if (m_conflict)
            return QString();
        if (m_auto)
            for (const auto& [suffix, program] : kSuffixes)
                if (m_archive.endsWith(u'.' + QLatin1String(suffix)) && program)
                    return QString::fromLatin1(program);
        return ProgramOfCommand(m_program);
    }

private:
    // tar runs the command through a shell; two different ones make it refuse to run at all.
    void Choose(const QString& command) {
        if (!m_program.isEmpty() && command != m_program)
            m_conflict = true;
        m_program = command;
    }
    void File(const QString& value) {
        if (m_archive.isEmpty())
            m_archive = value;
    }
    QString m_program; // the command as given: "xz -9 -T0"
    QString m_archive; // the first one named
    bool m_auto = false;
    bool m_conflict = false;
};

} // namespace

QString CompressorProgram(const QStringList& argv) {
    if (argv.isEmpty() || !IsGnuTar(argv.first()))
        return QString();
    TarOptions options;
    qsizetype next = 1;
    const auto takeWord = [&] { return next < argv.size() ? argv[next++] : QString(); };
    // Old-style: a first word without a dash is letters, whose values follow it in order.
    if (argv.size() > 1 && !argv[1].startsWith(u'-')) {
        const QString letters = takeWord();
        for (const QChar letter : letters)
            options.Short(letter, ShortTakesValue(letter) ? takeWord() : QString());
    }
    while (next < argv.size()) {
        const QString word = takeWord();
        if (word == QLatin1String("--"))
            break;
        if (word.startsWith(QLatin1String("--"))) {
            const qsizetype equals = word.indexOf(u'=');
            const QString name = word.mid(2, equals < 0 ? -1 : equals - 2);
            const QString value = equals >= 0            ? word.mid(equals + 1)
                                  : LongTakesValue(name) ? takeWord()
                                                         : QString();
            options.Long(name, value);
        } else if (word.startsWith(u'-') && word.size() > 1) {
            for (qsizetype at = 1; at < word.size(); ++at) {
                const QChar letter = word[at];
                if (!ShortTakesValue(letter)) {
                    options.Short(letter, QString());
                    continue;
                }
                options.Short(letter, at + 1 < word.size() ? word.mid(at + 1) : takeWord());
                break;
            }
        }
    }
    return options.Program();
}
