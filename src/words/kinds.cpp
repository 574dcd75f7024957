// Every kind a failure can have, the session's, the station's and the
// records', in one table: its key, its title, its cause, its next step for a
// person and for the command line, whether a cut operation decides that next
// step, whether the window's Log says it in red, the command line's exit
// code and the values it keeps. A kind added to the session without a row
// here has no words: WordsTest finds it.

#include "config/record_layout.h"
#include "protocol/identification.h"
#include "text/language.h"
#include "words/failure.h"
#include "words/words.h"
#include "words/words_texts.h"

namespace vek::words {

namespace {

using session::Kind;
using session::Operation;
using session::Outcome;

QString tr(Text text) { return vek::translated(text); }

QString string(const Failure& f, const char* name) { return f.values.value(QLatin1String(name)).toString(); }

QString number(const Failure& f, const char* name) {
    const QJsonValue v = f.values.value(QLatin1String(name));
    return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
}

QString hex(const Failure& f, const char* name) {
    return QStringLiteral("%1").arg(f.values.value(QLatin1String(name)).toInteger(), 2, 16, QLatin1Char('0')).toUpper();
}

bool has(const Failure& f, const char* name) { return f.values.contains(QLatin1String(name)); }

// Each operation: the key it goes by, how it reads after "durante", and
// what a cut leaves the unit with, so what to do: the one advice every view
// gives (the status line, the command line, the leave question, the
// station's row).
struct OperationRow {
    Operation operation;
    const char* key;
    Text during;
    Text cut;
};
constexpr OperationRow kOperations[] = {
    {Operation::Firmware, "firmware", texts::kDuringFirmware, texts::kNextFirmwareCut},
    {Operation::Write, "write", texts::kDuringWrite, texts::kNextWriteCut},
    {Operation::Read, "read", texts::kDuringRead, texts::kNextReadCut},
    {Operation::Verify, "verify", texts::kDuringVerify, texts::kNextVerifyCut},
};

const OperationRow* rowOf(Operation operation) {
    for (const OperationRow& row : kOperations)
        if (row.operation == operation) return &row;
    return nullptr;
}

Operation operationOf(const Failure& f) {
    const QString op = string(f, key::kOperation);
    for (const OperationRow& row : kOperations)
        if (op == QLatin1String(row.key)) return row.operation;
    return Operation::None;
}

// A field's name as the write's refusal names it, from its file key.
QString fieldName(const QString& field) {
    for (const config::layout::FieldRule& r : config::layout::kRules)
        if (field == QLatin1String(r.key)) return tr(r.writeName);
    return field;
}

// A cut operation, then the link's counters when they were seen (the
// station may only have seen the port go).
QString counted(Text withCounters, Text without, const Failure& f) {
    const QString cut = during(operationOf(f));
    if (!has(f, key::kNacks)) return tr(without).arg(cut);
    return tr(withCounters)
        .arg(cut, number(f, key::kNacks), number(f, key::kCode10), number(f, key::kCode15), number(f, key::kCode20));
}

QString version(const protocol::Version& v) {
    return QStringLiteral("%1.%2.%3.%4").arg(v.a).arg(v.b).arg(v.c).arg(v.d);
}

QString id(const protocol::UnitId& unit) { return QString::fromStdString(protocol::idListLine(unit)); }

bool unitKnown(const Outcome& o) { return o.unit.id != protocol::UnitId{} || o.unit.version.a != 0; }

// The command line's exit codes, as its manual lists them.
constexpr int kExitFailed = 1;
constexpr int kExitNoUnit = 4;
constexpr int kExitNoCopy = 6;
constexpr int kExitInterrupted = 130;

struct Row {
    const char* key;           // the station's or the records' own kinds
    std::optional<Kind> kind;  // the session's, named as session::kindName names it
    Text title;
    QString (*cause)(const Failure&);
    // A person's next step, and the command line's where it differs; `nextValue`
    // fills its %1.
    Text next{};
    Text nextCli{};
    const char* nextValue = nullptr;
    // A cut operation decides the next step (what the cut leaves); `next`
    // is for none.
    bool cut = false;
    // The window's Log says it in red; the others have lines, a box or a
    // question of their own.
    bool logged = false;
    int exitCode = kExitFailed;
    // The values the kind keeps, beside the port.
    void (*values)(const Outcome&, QJsonObject&) = nullptr;
};

void cutValues(const Outcome& o, QJsonObject& v) {
    if (o.operation == Operation::None) return;
    v[key::kOperation] = operationKey(o.operation);
    v[key::kNacks] = static_cast<qint64>(o.counters.Nacks);
    v[key::kCode10] = static_cast<qint64>(o.counters.Code10);
    v[key::kCode15] = static_cast<qint64>(o.counters.Code15);
    v[key::kCode20] = static_cast<qint64>(o.counters.Code20);
}

void typeValue(const Outcome& o, QJsonObject& v) { v[key::kType] = o.unit.version.a; }

QString textOrKind(const Failure& f) {
    // A sentence kept from before kinds, or a kind of a newer station.
    const QString text = string(f, key::kText);
    return text.isEmpty() ? f.kind : text;
}

const Row kRows[] = {
    {nullptr, Kind::Ok, {}, [](const Failure&) { return QString(); }, {}, {}, nullptr, false, false, 0},
    {nullptr, Kind::NoUnit, texts::kTitleNoUnit, [](const Failure&) { return tr(texts::kNoUnit); },
     texts::kNextCheckCable, {}, nullptr, false, false, kExitNoUnit},
    {nullptr, Kind::PortLost, texts::kTitlePortLost,
     [](const Failure& f) {
         if (operationOf(f) == Operation::None) return tr(texts::kPortLost);
         return counted(texts::kPortLostDuring, texts::kPortLostDuringUncounted, f);
     },
     texts::kNextReconnect, {}, nullptr, true, true, kExitFailed, cutValues},
    {nullptr, Kind::OperationMode, texts::kTitleOperationMode,
     [](const Failure&) { return tr(texts::kOperationMode); }, texts::kNextOperationMode},
    {nullptr, Kind::TypeLeftAlone, texts::kTitleTypeLeftAlone,
     [](const Failure& f) { return tr(texts::kTypeLeftAlone).arg(number(f, key::kType)); }, {}, {}, nullptr, false,
     true, kExitFailed, typeValue},
    {nullptr, Kind::Discontinued, texts::kTitleDiscontinued,
     [](const Failure& f) { return tr(texts::kDiscontinued).arg(number(f, key::kType)); }, texts::kNextDiscontinued, {},
     nullptr, false, true, kExitFailed, typeValue},
    {nullptr, Kind::NeedsFirmware, texts::kTitleNeedsFirmware,
     [](const Failure&) { return tr(texts::kNeedsFirmware); }, texts::kNextNeedsFirmware, texts::kNextNeedsFirmwareCli,
     nullptr, false, true},
    {nullptr, Kind::FirmwareNotTaken, texts::kTitleFirmwareNotTaken,
     [](const Failure& f) { return tr(texts::kFirmwareNotTaken).arg(string(f, key::kVersion)); },
     texts::kNextFirmwareAgain, {}, nullptr, false, true, kExitFailed,
     [](const Outcome& o, QJsonObject& v) { v[key::kVersion] = version(o.versionAfter.value_or(o.unit.version)); }},
    {nullptr, Kind::DidNotReturn, texts::kTitleDidNotReturn,
     [](const Failure&) { return tr(texts::kDidNotReturn); }, texts::kNextDidNotReturn, {}, nullptr, false, true},
    {nullptr, Kind::OtherUnitReturned, texts::kTitleOtherUnitReturned,
     [](const Failure& f) { return tr(texts::kOtherUnitReturned).arg(string(f, key::kReturned), string(f, key::kUnit)); },
     texts::kNextOtherUnitReturned, {}, key::kUnit, false, true, kExitFailed,
     [](const Outcome& o, QJsonObject& v) {
         if (o.returned) v[key::kReturned] = id(*o.returned);
         if (unitKnown(o)) v[key::kUnit] = id(o.unit.id);
     }},
    {nullptr, Kind::InvalidConfiguration, texts::kTitleInvalidConfiguration,
     [](const Failure&) { return tr(texts::kInvalidConfiguration); }, texts::kNextInvalidConfiguration,
     texts::kNextInvalidConfigurationCli},
    {nullptr, Kind::Refused, texts::kTitleRefused,
     [](const Failure& f) {
         const QString field = fieldName(string(f, key::kField));
         if (!has(f, key::kValue)) return tr(texts::kRefusedField).arg(field);
         if (!has(f, key::kMin)) {
             const QString value = string(f, key::kValue);
             return value.isEmpty() ? tr(texts::kRefusedChoice).arg(field) : tr(texts::kRefused).arg(field, value);
         }
         return tr(texts::kRefusedAllowed)
             .arg(field, string(f, key::kValue), number(f, key::kMin), number(f, key::kMax),
                  string(f, key::kUnitOfMeasure));
     },
     texts::kNextRefused, {}, nullptr, false, false, kExitFailed,
     [](const Outcome& o, QJsonObject& v) {
         if (!o.fault) return;
         if (o.fault->field < config::FieldCount) {
             const config::layout::FieldRule& r = config::layout::kRules[o.fault->field];
             v[key::kField] = QString::fromUtf8(r.key);
             v[key::kValue] = QString::fromStdString(o.fault->value);
             v[key::kMin] = static_cast<qint64>(r.min);
             v[key::kMax] = static_cast<qint64>(r.max);
             v[key::kUnitOfMeasure] = QString::fromUtf8(r.unit);
         } else {
             // One of the lists: nothing chosen.
             v[key::kField] = QString::fromStdString(o.fault->name);
             v[key::kValue] = QString();
         }
     }},
    {nullptr, Kind::Timeout, texts::kTitleTimeout,
     [](const Failure& f) { return counted(texts::kTimeoutDuring, texts::kTimeoutDuringUncounted, f); },
     texts::kNextReconnect, {}, nullptr, true, true, kExitFailed, cutValues},
    {nullptr, Kind::ReadBackDiffers, texts::kTitleReadBackDiffers,
     [](const Failure& f) {
         return tr(texts::kReadBackDiffers).arg(number(f, key::kOffset), hex(f, key::kWrote), hex(f, key::kRead));
     },
     texts::kNextWriteAgain, {}, nullptr, false, true, kExitFailed,
     [](const Outcome& o, QJsonObject& v) {
         v[key::kOffset] = static_cast<qint64>(o.mismatchAt);
         v[key::kWrote] = o.wroteByte;
         v[key::kRead] = o.readByte;
     }},
    {nullptr, Kind::Interrupted, texts::kTitleInterrupted,
     [](const Failure& f) {
         const Operation operation = operationOf(f);
         const QString by = string(f, key::kBy);
         if (by == QLatin1String(kByStationGone)) return tr(texts::kStationGone);
         if (by == QLatin1String(kByOperator))
             return operation == Operation::None ? tr(texts::kStoppedByOperator)
                                                 : tr(texts::kStoppedByOperatorDuring).arg(during(operation));
         return operation == Operation::None ? tr(texts::kInterrupted)
                                             : tr(texts::kInterruptedDuring).arg(during(operation));
     },
     {}, {}, nullptr, true, true, kExitInterrupted,
     [](const Outcome& o, QJsonObject& v) {
         if (o.operation != Operation::None) v[key::kOperation] = operationKey(o.operation);
     }},
    {nullptr, Kind::Busy, texts::kTitleBusy, [](const Failure&) { return tr(texts::kBusy); }, texts::kNextBusy},
    {nullptr, Kind::OtherUnit, texts::kTitleOtherUnit, [](const Failure&) { return tr(texts::kOtherUnit); },
     texts::kNextOtherUnit},
    {nullptr, Kind::NotIdentified, texts::kTitleNotIdentified,
     [](const Failure&) { return tr(texts::kNotIdentified); }, texts::kNextNotIdentified},
    {nullptr, Kind::CopyNotKept, texts::kTitleCopyNotKept,
     [](const Failure& f) { return tr(texts::kCopyNotKept).arg(string(f, key::kWhere), string(f, key::kWhy)); },
     texts::kNextCopyNotKept, texts::kNextCopyNotKeptCli, nullptr, false, false, kExitNoCopy,
     [](const Outcome& o, QJsonObject& v) {
         if (!o.copy) return;
         v[key::kWhere] = QString::fromStdString(o.copy->where);
         v[key::kWhy] = QString::fromStdString(o.copy->why);
     }},
    {nullptr, Kind::InvalidCopy, texts::kTitleInvalidCopy, [](const Failure&) { return tr(texts::kInvalidCopy); },
     texts::kNextInvalidCopy, texts::kNextInvalidCopyCli, nullptr, false, true},
    // The station's own.
    {kDuplicateId, std::nullopt, texts::kTitleDuplicateId,
     [](const Failure& f) { return tr(texts::kDuplicateId).arg(string(f, key::kOtherPort)); }, texts::kNextDuplicateId},
    {kNotRecorded, std::nullopt, texts::kTitleNotRecorded,
     [](const Failure& f) { return tr(texts::kNotRecorded).arg(string(f, key::kWhy)); }, texts::kNextNotRecorded},
    // The records': a reason kept only as a sentence.
    {kOther, std::nullopt, texts::kTitleNoReason, textOrKind},
};

// A session kind's key is its own name (session::kindName).
QString keyOf(const Row& row) { return row.kind ? kindKey(*row.kind) : QLatin1String(row.key); }

const Row* rowOf(const QString& key) {
    for (const Row& row : kRows)
        if (key == keyOf(row)) return &row;
    return nullptr;
}

const Row* rowOf(Kind kind) {
    for (const Row& row : kRows)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace

QString operationKey(Operation operation) {
    const OperationRow* row = rowOf(operation);
    return row ? QLatin1String(row->key) : QString();
}

QString during(Operation operation) {
    const OperationRow* row = rowOf(operation);
    return row ? tr(row->during) : QString();
}

QString kindKey(Kind kind) {
    const std::string_view name = session::kindName(kind);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<Kind> kindNamed(const QString& name) {
    const Row* row = rowOf(name);
    return row ? row->kind : std::nullopt;
}

int exitCode(Kind kind) {
    const Row* row = rowOf(kind);
    return row ? row->exitCode : kExitFailed;
}

bool saidInTheLog(Kind kind) {
    const Row* row = rowOf(kind);
    return row && row->logged;
}

QString afterCut(Operation operation) {
    const OperationRow* row = rowOf(operation);
    return row ? tr(row->cut) : QString();
}

Failure failureOf(const Outcome& o, const QString& port) {
    if (o.ok()) return {};
    Failure f;
    f.kind = kindKey(o.kind);
    if (!port.isEmpty()) f.values[key::kPort] = port;
    if (const Row* row = rowOf(o.kind); row && row->values) row->values(o, f.values);
    return f;
}

QString title(const QString& kind, const QString& reason) {
    const Row* row = rowOf(kind);
    if (!row) return !reason.isEmpty() ? reason : kind.isEmpty() ? tr(texts::kTitleNoReason) : kind;
    if (!row->kind && !reason.isEmpty() && kind == QLatin1String(kOther)) return reason;
    return row->title.source ? tr(row->title) : kind;
}

QString cause(const Failure& f) {
    const Row* row = rowOf(f.kind);
    return row ? row->cause(f) : textOrKind(f);
}

QString nextStep(const Failure& f, Reader reader) {
    const Row* row = rowOf(f.kind);
    if (!row) return {};
    if (row->cut) {
        if (const Operation operation = operationOf(f); operation != Operation::None) return afterCut(operation);
    }
    const Text next = reader == Reader::CommandLine && row->nextCli.source ? row->nextCli : row->next;
    if (!next.source) return {};
    return row->nextValue ? tr(next).arg(string(f, row->nextValue)) : tr(next);
}

}  // namespace vek::words
