// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/result_import.h"

#include "report/result_export.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// Some thirty years: more CPU time than a thousand cores give in a run of the longest time limit.
constexpr double kMaxSeconds = 1e9;

// The context of this file's texts in the translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RecordReader)
};

// Why a file is refused; thrown from deep inside a record, caught once in read().
struct Refusal {
    // Already translated and naming the field; read() copies it into m_error as it stands.
    QString reason;
};

// Never returns, so a caller may use a value right after the check that calls this, as
// ReadVerification dereferences known with no else branch. The readers need no failure result of
// their own: the throw passes through them all, and what they had built so far is destroyed on the
// way.
[[noreturn]] void RefuseField(const QString& where) {
    throw Refusal{Texts::tr("結果ファイルの %1 の値が正しくありません。").arg(where)};
}

// One JSON object of the file and where it sits ("rows[2].runs[0]"), for the reason of a refusal.
class Fields {
public:
    // Both are taken by value and moved in, so a Fields holds its own object and path and does not
    // need the parent it was read from to stay alive.
    Fields(QJsonObject object, QString where)
        : m_object(std::move(object)), m_where(std::move(where)) {}

    // Only the top object has an empty path, and its keys stand alone: "rows". Deeper ones are
    // joined with a dot: "rows[2]" and "cells" give "rows[2].cells".
    QString where(const QString& key) const {
        return m_where.isEmpty() ? key : m_where + u'.' + key;
    }

    // True for a key whose value is null, too. Fields that older files lack are asked for here
    // first, since value() refuses a missing key.
    bool has(const QString& key) const { return m_object.contains(key); }
    QStringList keys() const { return m_object.keys(); }

    // The typed readers below all get their value here, so a missing key is refused in one place
    // and by its full path. Null counts as present and is passed on; whether it is allowed is for
    // the caller to decide.
    QJsonValue value(const QString& key) const {
        const auto found = m_object.constFind(key);
        if (found == m_object.constEnd())
            throw Refusal{Texts::tr("結果ファイルに %1 がありません。").arg(where(key))};
        return *found;
    }

    // The child carries its full path, so a refusal inside it still names the place from the top
    // of the file. Null is refused like any other value that is no object; where null is allowed,
    // value() has to be tested first, as ReadUnpack does.
    Fields object(const QString& key) const {
        const QJsonValue found = value(key);
        if (!found.isObject())
            RefuseField(where(key));
        return Fields(found.toObject(), where(key));
    }

    // An empty array passes. The elements are not looked at here; ObjectAt and ReadWords check
    // them one by one, so that the refusal can name the index.
    QJsonArray array(const QString& key) const {
        const QJsonValue found = value(key);
        if (!found.isArray())
            RefuseField(where(key));
        return found.toArray();
    }

    // An empty string passes but null does not; textOrEmpty() is for the fields that may be null.
    QString text(const QString& key) const {
        const QJsonValue found = value(key);
        if (!found.isString())
            RefuseField(where(key));
        return found.toString();
    }

    // A text that may be null: empty then.
    QString textOrEmpty(const QString& key) const {
        const QJsonValue found = value(key);
        if (found.isNull())
            return QString();
        if (!found.isString())
            RefuseField(where(key));
        return found.toString();
    }

    // Strict on purpose of the type: 0, "true" and null are refused, where toBool() alone would
    // turn each of them into false.
    bool boolean(const QString& key) const {
        const QJsonValue found = value(key);
        if (!found.isBool())
            RefuseField(where(key));
        return found.toBool();
    }

    qint64 integer(const QString& key) const { return Integer(value(key), where(key)); }

    // A whole number that may be null: unknown then.
    qint64 integerOr(const QString& key, qint64 unknown) const {
        // A missing key is still refused by value(); only a null in the file gives unknown. The
        // caller picks the mark, such as -1 for a size and 0 for a signal.
        const QJsonValue found = value(key);
        return found.isNull() ? unknown : Integer(found, where(key));
    }

    // Seconds, or null, as a count of units of a second (nanoseconds: perSecond 1e9); -1 for null.
    // More than kMaxSeconds is no time a run took: such a figure is refused, so that no sum of
    // the figures can overflow.
    qint64 seconds(const QString& key, double perSecond) const {
        const QJsonValue found = value(key);
        if (found.isNull())
            return -1;
        // The default of -1 makes a value that is no number fail the range test as well, and
        // !(seconds >= 0) would catch a NaN, which seconds < 0 lets through. A result of -1
        // therefore always comes from a null.
        const double seconds = found.toDouble(-1);
        if (!found.isDouble() || !(seconds >= 0) || seconds > kMaxSeconds)
            RefuseField(where(key));
        // Rounded to the nearest unit, as most decimal fractions have no exact double: 0.0015 with
        // 1e6 gives 1500. At the limit of 1e9 seconds, nanoseconds come to 1e18, which fits below
        // the qint64 maximum of about 9.2e18; raising the limit tenfold would not.
        return std::llround(seconds * perSecond);
    }

    // toInteger() hands back its default for a number that is not whole or does not fit, so 2.5 is
    // refused rather than cut to 2. As the default is the smallest qint64, that one number is
    // refused too.
    static qint64 Integer(const QJsonValue& value, const QString& where) {
        constexpr qint64 kNone = std::numeric_limits<qint64>::min();
        const qint64 number = value.toInteger(kNone);
        if (!value.isDouble() || number == kNone)
            RefuseField(where);
        return number;
    }

private:
    QJsonObject m_object;
    QString m_where;
};

// Narrows the 64-bit numbers of Fields for the records' int members: 4294967297 is refused here,
// where a bare cast would make it 1.
int Int(qint64 value, const QString& where) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        RefuseField(where);
    return int(value);
}

// Counts from 0, as the file's arrays do: "rows" and 2 give "rows[2]".
QString Indexed(const QString& where, qsizetype index) {
    return QStringLiteral("%1[%2]").arg(where).arg(index);
}

// Does for an array's element what Fields::object() does for a key. The index becomes part of the
// path, so a bad figure is reported as "rows[2].runs[0].wall_s".
Fields ObjectAt(const QJsonArray& array, qsizetype index, const QString& where) {
    if (!array.at(index).isObject())
        RefuseField(Indexed(where, index));
    return Fields(array.at(index).toObject(), Indexed(where, index));
}

// Each value may be null, for a machine that could not tell it: a text is then empty and a number
// -1. Apart from the governor, the keys themselves must be there.
MachineRecord ReadMachine(const Fields& fields) {
    MachineRecord machine;
    machine.cpuModel = fields.textOrEmpty(QStringLiteral("cpu_model"));
    machine.cores = Int(fields.integerOr(QStringLiteral("cores"), -1), fields.where("cores"));
    machine.memoryBytes = fields.integerOr(QStringLiteral("memory_bytes"), -1);
    machine.kernel = fields.textOrEmpty(QStringLiteral("kernel"));
    machine.distribution = fields.textOrEmpty(QStringLiteral("distribution"));
    if (fields.has(QStringLiteral("cpu_governor"))) // files saved before it was kept lack it
        machine.cpuGovernor = fields.textOrEmpty(QStringLiteral("cpu_governor"));
    return machine;
}

// record is not among the cells; ReadRow passes the row's table_row for it. The cells' parameters
// and swept are not set here either: ReadRow fills them in from the row.
CommandRow ReadCells(const Fields& fields, int record) {
    CommandRow cells;
    cells.record = record;
    cells.select = fields.boolean(column::Select);
    cells.ext = fields.text(column::Ext);
    cells.option = fields.text(column::Option);
    cells.doc = fields.text(column::Doc);
    cells.to = fields.text(column::To);
    cells.move = fields.boolean(column::Move);
    cells.exe = fields.text(column::Exe);
    cells.from = fields.text(column::From);
    // Files saved before sweeps have no sweep cell.
    if (fields.has(column::Sweep))
        cells.sweep = fields.text(column::Sweep);
    // Nor, before it was kept, the unpack cell.
    if (fields.has(column::Unpack))
        cells.unpack = fields.text(column::Unpack);
    return cells;
}

// A sweep's values, name -> value; files saved before sweeps have none.
SweepValues ReadParameters(const Fields& row) {
    SweepValues values;
    if (!row.has(QStringLiteral("parameters")))
        return values;
    const Fields parameters = row.object(QStringLiteral("parameters"));
    // keys() is sorted, so the values come in the order of their names. They are kept as texts:
    // "19" passes, the number 19 is refused.
    for (const QString& name : parameters.keys())
        values.append({name, parameters.text(name)});
    return values;
}

// Wall time is kept in nanoseconds and CPU time in microseconds, hence the two factors: 0.25 s
// becomes 250000000 and 250000. A null time or size becomes -1.
RowSample ReadRun(const Fields& fields) {
    RowSample sample;
    sample.warmup = fields.boolean(QStringLiteral("warmup"));
    sample.wallNs = fields.seconds(QStringLiteral("wall_s"), 1e9);
    sample.userCpuUs = fields.seconds(QStringLiteral("user_cpu_s"), 1e6);
    sample.sysCpuUs = fields.seconds(QStringLiteral("sys_cpu_s"), 1e6);
    const qint64 peakBytes = fields.integerOr(QStringLiteral("peak_rss_bytes"), -1);
    // -1 is what integerOr() gives for a null, so only lower figures are refused.
    if (peakBytes < -1)
        RefuseField(fields.where(QStringLiteral("peak_rss_bytes")));
    // Whole KiB, rounded down: 10485760 bytes give 10240. The unknown -1 needs its own case,
    // because -1 / 1024 is 0 and would pass for a measured peak.
    sample.peakRssKb = peakBytes < 0 ? -1 : peakBytes / 1024;
    sample.sizeBytes = fields.integerOr(QStringLiteral("size_bytes"), -1);
    return sample;
}

// where is the path of the array itself, so a wrong word is reported as, say, "rows[0].argv[3]".
QStringList ReadWords(const QJsonArray& array, const QString& where) {
    QStringList words;
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (!array.at(i).isString())
            RefuseField(Indexed(where, i));
        words << array.at(i).toString();
    }
    return words;
}

// What reading the archive back found; a file saved before archives were checked has none.
Verification ReadVerification(const Fields& row) {
    // row is a row of the file or, when ReadUnpack calls, that row's unpack object; verification
    // and extract_s are looked up in whichever was given.
    Verification verification;
    if (!row.has(QStringLiteral("verification")))
        return verification;
    const Fields fields = row.object(QStringLiteral("verification"));
    const QJsonValue result = fields.value(QStringLiteral("result"));
    // A null result leaves the default one in place, but the fields after it are still required.
    if (!result.isNull()) {
        const std::optional<Verification::Result> known =
            VerificationOfName(fields.text(QStringLiteral("result")));
        // A name this code does not know refuses the file; falling back to a default would show
        // one outcome of the check as another.
        if (!known)
            RefuseField(fields.where(QStringLiteral("result")));
        verification.result = *known;
    }
    const QString where = fields.where(QStringLiteral("differences"));
    const QJsonArray differences = fields.array(QStringLiteral("differences"));
    for (qsizetype i = 0; i < differences.size(); ++i) {
        const Fields entry = ObjectAt(differences, i, where);
        Verification::Difference difference;
        difference.path = entry.text(QStringLiteral("path"));
        const std::optional<Verification::Kind> kind =
            DifferenceKindOfName(entry.text(QStringLiteral("kind")));
        if (!kind)
            RefuseField(entry.where(QStringLiteral("kind")));
        difference.kind = *kind;
        if (entry.has(QStringLiteral("archive_name")))
            difference.archiveName = entry.text(QStringLiteral("archive_name"));
        verification.differences << difference;
    }
    // Read on its own rather than taken from the list's size: the list may hold fewer differences
    // than were found, and VerificationDetailText works out from this count how many are not
    // shown.
    verification.differenceCount = Int(fields.integer(QStringLiteral("difference_count")),
                                       fields.where(QStringLiteral("difference_count")));
    verification.reason = fields.text(QStringLiteral("reason"));
    verification.extractCpuUs = fields.seconds(QStringLiteral("extract_cpu_s"), 1e6);
    verification.extractedBytes = fields.integerOr(QStringLiteral("extracted_bytes"), -1);
    // Saved before names were ever compared normalised: they were compared as they are.
    if (fields.has(QStringLiteral("names_normalised")))
        verification.namesNormalised = fields.boolean(QStringLiteral("names_normalised"));
    // extract_s lies beside verification, not inside it. Only the median of that object is read;
    // when the key is missing or null, extractNs keeps its default.
    if (row.has(QStringLiteral("extract_s"))) {
        const QJsonValue extract = row.value(QStringLiteral("extract_s"));
        if (!extract.isNull())
            verification.extractNs =
                row.object(QStringLiteral("extract_s")).seconds(QStringLiteral("median"), 1e9);
    }
    return verification;
}

// The runs under fields' "runs", into a row's result or its extraction's; their own figures are
// their last run's.
template <typename Result> void ReadRuns(const Fields& fields, Result& result) {
    const QString where = fields.where(QStringLiteral("runs"));
    const QJsonArray runs = fields.array(QStringLiteral("runs"));
    for (qsizetype i = 0; i < runs.size(); ++i)
        result.samples << ReadRun(ObjectAt(runs, i, where));
    // Without runs the figures keep their defaults; last() must not be called on an empty list.
    if (result.samples.isEmpty())
        return;
    // The order of the runs in the file matters here: the last entry gives the figures, whatever
    // its warmup flag says. The size is not among them; ReadRow takes it from the row's own
    // size_bytes.
    const RowSample& last = result.samples.last();
    result.wallNs = last.wallNs;
    result.userCpuUs = last.userCpuUs;
    result.sysCpuUs = last.sysCpuUs;
    result.peakRssKb = last.peakRssKb;
}

// A row's own extraction; none for a row without one, or in a file saved before rows had one.
std::optional<UnpackResult> ReadUnpack(const Fields& row) {
    // Missing and null mean the same, and both must be sorted out before object(), which refuses
    // either.
    if (!row.has(QStringLiteral("unpack")) || row.value(QStringLiteral("unpack")).isNull())
        return std::nullopt;
    const Fields fields = row.object(QStringLiteral("unpack"));
    UnpackResult unpack;
    unpack.commandLine = fields.text(QStringLiteral("command"));
    unpack.argv =
        ReadWords(fields.array(QStringLiteral("argv")), fields.where(QStringLiteral("argv")));
    const std::optional<UnpackResult::Status> status =
        UnpackStatusOfName(fields.text(QStringLiteral("status")));
    if (!status)
        RefuseField(fields.where(QStringLiteral("status")));
    unpack.status = *status;
    unpack.detail = fields.text(QStringLiteral("detail"));
    unpack.exitCode =
        Int(fields.integerOr(QStringLiteral("exit_code"), -1), fields.where("exit_code"));
    unpack.termSignal = Int(fields.integerOr(QStringLiteral("signal"), 0), fields.where("signal"));
    // This call and the next get the unpack object, so runs, verification and extract_s are those
    // of the extraction and not those of the row around it.
    ReadRuns(fields, unpack);
    unpack.verification = ReadVerification(fields);
    return unpack;
}

// programs: the row's own program, which argv and archiver_version already hold, then the
// compressor its tar ran; files saved before it was written name no compressor.
std::optional<ProgramRecord> ReadCompressor(const Fields& fields) {
    const QString key = QStringLiteral("programs");
    if (!fields.has(key))
        return std::nullopt;
    const QJsonArray programs = fields.array(key);
    std::optional<ProgramRecord> compressor;
    for (qsizetype i = 0; i < programs.size(); ++i) {
        const Fields program = ObjectAt(programs, i, fields.where(key));
        // The archiver's entry is read in full as well, so a value of the wrong type in it refuses
        // the file, although nothing of it is kept.
        const ProgramRecord read{program.text(QStringLiteral("program")),
                                 program.textOrEmpty(QStringLiteral("path")),
                                 program.textOrEmpty(QStringLiteral("package_version"))};
        const QString role = program.text(QStringLiteral("role"));
        // Should several entries be compressors, the last one stays. A role other than these two
        // is refused.
        if (role == QLatin1String("compressor"))
            compressor = read;
        else if (role != QLatin1String("archiver"))
            RefuseField(program.where(QStringLiteral("role")));
    }
    return compressor;
}

// archive_kept: false for an archive removed after its row, true for one kept, null for a row
// without one; files saved before archives could be removed lack it, and kept them all.
bool ReadArchiveRemoved(const Fields& fields) {
    const QString key = QStringLiteral("archive_kept");
    if (!fields.has(key) || fields.value(key).isNull())
        return false;
    // The file says kept, the record says removed, hence the negation: false in the file gives
    // true here.
    return !fields.boolean(key);
}

// The row's statistics, ratio and measures are not read: they are made again from its runs.
RecordRow ReadRow(const Fields& fields) {
    RecordRow row;
    // One number serves both cells.record and result.tableRow, so the two cannot differ.
    const int record = Int(fields.integer(QStringLiteral("table_row")), fields.where("table_row"));
    row.cells = ReadCells(fields.object(QStringLiteral("cells")), record);
    row.archiverVersion = fields.textOrEmpty(QStringLiteral("archiver_version"));
    row.compressor = ReadCompressor(fields);
    RowResult& result = row.result;
    result.ordinal = Int(fields.integer(QStringLiteral("ordinal")), fields.where("ordinal"));
    result.ext = fields.text(QStringLiteral("ext"));
    result.tableRow = record;
    result.parameters = ReadParameters(fields);
    // The file holds the sweep's values once, in the row, while the record has them in the result
    // and in the cells. swept follows from there being any: {"level": "19"} sets it, a missing or
    // empty object does not.
    row.cells.parameters = result.parameters;
    row.cells.swept = !result.parameters.isEmpty();
    result.library = fields.boolean(QStringLiteral("library"));
    result.commandLine = fields.text(QStringLiteral("command"));
    result.argv =
        ReadWords(fields.array(QStringLiteral("argv")), fields.where(QStringLiteral("argv")));
    const std::optional<RowResult::Status> status =
        StatusOfName(fields.text(QStringLiteral("status")));
    if (!status)
        RefuseField(fields.where(QStringLiteral("status")));
    result.status = *status;
    result.detail = fields.text(QStringLiteral("detail"));
    result.shownPath = fields.text(QStringLiteral("shown_path"));
    result.archivePath = fields.textOrEmpty(QStringLiteral("archive_path"));
    result.archiveRemoved = ReadArchiveRemoved(fields);
    result.sizeBytes = fields.integerOr(QStringLiteral("size_bytes"), -1);
    result.exitCode =
        Int(fields.integerOr(QStringLiteral("exit_code"), -1), fields.where("exit_code"));
    result.termSignal = Int(fields.integerOr(QStringLiteral("signal"), 0), fields.where("signal"));
    result.descendantsEnded =
        Int(fields.integer(QStringLiteral("descendants_ended")), fields.where("descendants_ended"));
    // These three readers get the whole row and pick out their own keys. ReadRuns sets only the
    // samples and the figures of the last run, so the size and status read above stay as they are.
    result.verification = ReadVerification(fields);
    ReadRuns(fields, result);
    result.unpack = ReadUnpack(fields);
    return row;
}

// The first wrong field ends the reading with a Refusal, so a record is returned complete or not
// at all.
RunRecord ReadRecord(const Fields& top) {
    RunRecord record;
    record.kalventoVersion = top.text(QStringLiteral("kalvento_version"));
    const QJsonValue date = top.value(QStringLiteral("date"));
    if (!date.isNull()) {
        // toString() gives an empty text for a value that is no string, and that parses to an
        // invalid date, so the check after it covers both a wrong type and a malformed date. Only
        // null leaves the date unset.
        record.date = QDateTime::fromString(date.toString(), Qt::ISODate);
        if (!date.isString() || !record.date.isValid())
            RefuseField(top.where(QStringLiteral("date")));
    }
    record.machine = ReadMachine(top.object(QStringLiteral("machine")));
    const Fields input = top.object(QStringLiteral("input"));
    record.folderName = input.text(QStringLiteral("folder"));
    // Files saved before the folder's path and the stop were kept lack them.
    if (input.has(QStringLiteral("path")))
        record.folderPath = input.textOrEmpty(QStringLiteral("path"));
    if (top.has(QStringLiteral("cancelled")))
        record.cancelled = top.boolean(QStringLiteral("cancelled"));
    record.input.files = input.integer(QStringLiteral("files"));
    record.input.bytes = input.integer(QStringLiteral("bytes"));
    // Files saved before the census counted sparse files have neither count: unknown.
    for (const auto& [key, into] :
         {std::pair{QStringLiteral("sparse_files"), &record.input.sparseFiles},
          std::pair{QStringLiteral("allocated_bytes"), &record.input.allocatedBytes}}) {
        *into = input.has(key) ? input.integerOr(key, -1) : -1;
        // -1 stands for unknown, from a missing key and a null alike, so only lower figures are
        // refused.
        if (*into < -1)
            RefuseField(input.where(key));
    }
    const Fields options = top.object(QStringLiteral("options"));
    record.plan.repeats = Int(options.integer(QStringLiteral("repeats")), options.where("repeats"));
    record.plan.warmup = Int(options.integer(QStringLiteral("warmup")), options.where("warmup"));
    record.plan.interleave = options.boolean(QStringLiteral("interleave"));
    const std::optional<CacheState> cache = CacheOfName(options.text(QStringLiteral("cache")));
    if (!cache)
        RefuseField(options.where(QStringLiteral("cache")));
    record.plan.cache = *cache;
    const QJsonArray rows = top.array(QStringLiteral("rows"));
    // The rows keep the file's order, and one refused row refuses the whole file.
    for (qsizetype i = 0; i < rows.size(); ++i)
        record.rows << ReadRow(ObjectAt(rows, i, QStringLiteral("rows")));
    return record;
}

} // namespace

// The tests go from coarse to fine: blank input, JSON syntax, the schema, then the fields. The
// schema must be judged before any field, so that a newer layout gets its own message and not a
// complaint about some field that changed.
bool RecordReader::read(const QByteArray& json) {
    // Cleared first, so that a refusal does not leave the record of an earlier call behind.
    // m_record is assigned again only after ReadRecord has returned without throwing.
    m_record = RunRecord();
    m_error.clear();
    const QString notOurs = Texts::tr("Kalvento の結果ファイルではありません。");
    // Blank input would otherwise be reported as a JSON syntax error at some byte.
    if (json.trimmed().isEmpty()) {
        m_error = notOurs;
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // The message counts bytes from 1, so an offset of 0 is shown as 1.
        m_error =
            Texts::tr("JSON として読めません（%1 バイト目）。").arg(std::max(1, parseError.offset));
        return false;
    }
    // For a document that is an array this gives an empty object; schema is then undefined, and
    // the isObject() test below can safely come after the lookups.
    const QJsonObject top = document.object();
    const QJsonValue schemaValue = top.value(QStringLiteral("schema"));
    // 0 marks a schema that is no whole number: "2", 1.5 and a missing key all end up below 1 and
    // are refused as not being a results file.
    const qint64 schema = schemaValue.toInteger(0);
    if (!document.isObject() || !schemaValue.isDouble() || schema < 1) {
        m_error = notOurs;
        return false;
    }
    // Schemas from 1 up to kRecordSchema are all read by the same code; fields that came later are
    // recognised by has(), not by this number.
    if (schema > kRecordSchema) {
        m_error =
            Texts::tr("新しい版の Kalvento で保存された結果です（形式 %1）。この版では開けません。")
                .arg(schema);
        return false;
    }
    try {
        m_record = ReadRecord(Fields(top, QString()));
    } catch (const Refusal& refusal) {
        m_error = refusal.reason;
        return false;
    }
    return true;
}
