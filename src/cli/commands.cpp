#include "cli/commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <variant>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/arguments.h"
#include "cli/cli_texts.h"
#include "cli/order_command.h"
#include "cli/serve_command.h"
#include "cli/station_command.h"
#include "cli/unit_job.h"
#include "config/config_file.h"
#include "config/config_image.h"
#include "config/form_diff.h"
#include "config/record_layout.h"
#include "link/port_info.h"
#include "link/serial_trace.h"
#include "unit/backup_store.h"
#include "unit/whole_file.h"
#include "station/order.h"
#include "station/station.h"
#include "station/order_texts.h"
#include "update/core/version_record.h"
#include "text/language.h"

namespace vek::cli {

namespace {
bool jsonOutput = false;
}  // namespace

void setJsonOutput(bool on) { jsonOutput = on; }

int usageError(const QString& message) {
    print(stderr, QStringLiteral("vektool-cli: %1\n").arg(message));
    if (jsonOutput) {
        QJsonObject o;
        o[QStringLiteral("error")] = QStringLiteral("usage");
        o[QStringLiteral("message")] = message;
        printJson(o);
    }
    return ExitUsage;
}

QString toolVersion() {
    const update::Release& r = update::toolVersion;
    return QStringLiteral("vektool-cli %1.%2.%3").arg(r.major).arg(r.minor).arg(QChar(r.revision));
}

namespace {

using namespace vek;

QString qs(const char* text) { return QString::fromUtf8(text); }
QString qs(vek::Text text) { return vek::translated(text); }
QString qs(const std::string& text) { return QString::fromStdString(text); }
// A text that counts: its %n in the language's singular or plural.
QString counted(vek::Text text, qsizetype n) {
    return QCoreApplication::translate(text.context, text.source, nullptr, static_cast<int>(n));
}


const QCommandLineOption kPort({"p", "port"}, QT_TRANSLATE_NOOP("cli", "porta serial (nome ou caminho)"), "P");
const QCommandLineOption kJson("json", QT_TRANSLATE_NOOP("cli", "saída em JSON (um objeto na saída padrão)"));
const QCommandLineOption kQuiet({"q", "quiet"}, QT_TRANSLATE_NOOP("cli", "só erros e avisos"));
const QCommandLineOption kOutput({"o", "output"}, QT_TRANSLATE_NOOP("cli", "grava em ARQ em vez da saída padrão"), QT_TRANSLATE_NOOP("cli", "ARQ"));
const QCommandLineOption kFile({"f", "file"}, QT_TRANSLATE_NOOP("cli", "arquivo de configuração (JSON)"), QT_TRANSLATE_NOOP("cli", "ARQ"));
const QCommandLineOption kPreset("preset", QT_TRANSLATE_NOOP("cli", "configuração pronta: default ou norvale"), QT_TRANSLATE_NOOP("cli", "NOME"));
const QCommandLineOption kNoVerify("no-verify", QT_TRANSLATE_NOOP("cli", "não lê de volta para conferir"));
const QCommandLineOption kDryRun("dry-run", QT_TRANSLATE_NOOP("cli", "lê o Vek e diz o que mudaria, sem gravar nada"));
const QCommandLineOption kUnit("unit", QT_TRANSLATE_NOOP("cli", "só as cópias do Vek com este Id (ou parte dele)"), "ID");
const QCommandLineOption kBackup({"b", "backup"}, QT_TRANSLATE_NOOP("cli", "a cópia a gravar de volta (um arquivo de 'backups')"), QT_TRANSLATE_NOOP("cli", "ARQ"));
const QCommandLineOption kYes({"y", "yes"}, QT_TRANSLATE_NOOP("cli", "grava sem perguntar (obrigatório quando a entrada não é um terminal)"));
const QCommandLineOption kNoBackup("no-backup", QT_TRANSLATE_NOOP("cli", "altera o Vek sem guardar antes uma cópia do que ele tem"));
const QCommandLineOption kAllowInvalid("allow-invalid", QT_TRANSLATE_NOOP("cli", "grava a cópia mesmo quando ela não é uma configuração válida"));
const QCommandLineOption kForce("force", QT_TRANSLATE_NOOP("cli", "atualiza mesmo um Vek já atualizado"));
const QCommandLineOption kPorts("ports", QT_TRANSLATE_NOOP("cli", "portas a vigiar, separadas por vírgula"), "P1,P2");
const QCommandLineOption kAll("all", QT_TRANSLATE_NOOP("cli", "vigia toda porta que aparecer (o padrão)"));
const QCommandLineOption kDb("db", QT_TRANSLATE_NOOP("cli", "banco dos registros: postgresql://usuário@máquina:porta/banco"), "URL");
const QCommandLineOption kCount("count", QT_TRANSLATE_NOOP("cli", "para depois de N unidades"), "N");
const QCommandLineOption kSince("since", QT_TRANSLATE_NOOP("cli", "registros a partir de DATA (AAAA-MM-DD)"), QT_TRANSLATE_NOOP("cli", "DATA"));
const QCommandLineOption kCsv("csv", QT_TRANSLATE_NOOP("cli", "saída em CSV (UTF-8, uma linha por execução)"));
const QCommandLineOption kVerdict("verdict", QT_TRANSLATE_NOOP("cli", "só execuções com este veredito: passed, failed, interrupted, running"),
                                  "V");
const QCommandLineOption kRunsOfUnit("unit", QT_TRANSLATE_NOOP("cli", "só o Vek com este Id (ou parte dele)"), "ID");
const QCommandLineOption kTrace("trace", QT_TRANSLATE_NOOP("cli", "registra cada quadro da porta serial em ARQ ('-': saída de erro)"),
                                QT_TRANSLATE_NOOP("cli", "ARQ"));
const QCommandLineOption kSummary("summary", QT_TRANSLATE_NOOP("cli", "unidades por último veredito e motivos de falha"));
const QCommandLineOption kListen("listen", QT_TRANSLATE_NOOP("cli", "records serve: onde escutar (padrão 127.0.0.1:8080)"),
                               QT_TRANSLATE_NOOP("cli", "ENDEREÇO:PORTA"));
const QCommandLineOption kRefresh("refresh", QT_TRANSLATE_NOOP("cli", "records serve: a cada quantos segundos ler o banco (padrão 10)"),
                                "S");
const QCommandLineOption kHost("host", QT_TRANSLATE_NOOP("cli", "records serve: outro nome pelo qual a página é pedida (repetível)"),
                             QT_TRANSLATE_NOOP("cli", "NOME"));
const QCommandLineOption kOrder("order", QT_TRANSLATE_NOOP("cli", "trabalha sob a ordem liberada em ARQ (no lugar de --preset/--file)"),
                              QT_TRANSLATE_NOOP("cli", "ARQ"));
const QCommandLineOption kOperator("operator", QT_TRANSLATE_NOOP("cli", "quem opera a estação (o crachá)"), QT_TRANSLATE_NOOP("cli", "NOME"));
const QCommandLineOption kOrderId("id", QT_TRANSLATE_NOOP("cli", "order new: o número da ordem (OP-0412)"), "ID");
const QCommandLineOption kQuantity("quantity", QT_TRANSLATE_NOOP("cli", "order new: quantas unidades a ordem pede"), "N");
const QCommandLineOption kRetestLimit("retest-limit",
                                      QT_TRANSLATE_NOOP("cli", "order new: falhas de um Vek antes de ir para reparo (padrão 3)"), "K");
const QCommandLineOption kReleasedBy("by", QT_TRANSLATE_NOOP("cli", "order new: quem libera a ordem (padrão: o usuário)"),
                                     QT_TRANSLATE_NOOP("cli", "NOME"));
// Every command's: --help is offered after the command's own, --lang is
// taken before the command is even known.
const QCommandLineOption kHelp({"h", "help"}, QT_TRANSLATE_NOOP("cli", "mostra esta ajuda"));
const QCommandLineOption kLang("lang", QT_TRANSLATE_NOOP("cli", "o idioma das mensagens, da ajuda e dos erros de uso: pt (português) ou en (inglês)"),
                               "pt|en");
const QCommandLineOption kVersion("version", QT_TRANSLATE_NOOP("cli", "mostra a versão"));


// A configuration is a few kilobytes; anything past this is no configuration
// and is refused before it is read whole (a device, a wrong file).
constexpr qint64 kMaxConfigBytes = 1024 * 1024;

// A number the write refuses comes back with the write's words and its
// range; the file's own literal is put beside them, shortened as the file's
// other messages are.
void quoteRefusedValue(config::FileError& error) {
    if (error.kind != config::FileError::Kind::Refused || error.value.empty()) return;
    constexpr std::size_t kQuotedMax = 60;
    const QString shown = error.value.size() <= kQuotedMax
                              ? QString::fromStdString(error.value)
                              : QString::fromStdString(error.value.substr(0, kQuotedMax)) +
                                    qs(texts::kShortened).arg(error.value.size());
    error.message = (qs(texts::kRefusedValue).arg(shown) + QString::fromStdString(error.message)).toStdString();
}

// Why a configuration file was not loaded.
struct LoadError {
    QString message;
    std::optional<config::FileError> error{};  // the document's fault, when it was read
};

// Loads a configuration file, all or nothing; `read` (when given) receives
// the bytes the form was made from.
std::variant<config::FormModel, LoadError> loadFile(const QString& path, QByteArray* read = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return LoadError{qs(texts::kCannotReadFile).arg(path, file.errorString())};
    // A device or a pipe has no size to ask: at most one byte past the bound
    // is read to know it is too much.
    if (!file.isSequential() && file.size() > kMaxConfigBytes) return LoadError{qs(texts::kFileTooLarge).arg(path)};
    const QByteArray text = file.read(kMaxConfigBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return LoadError{qs(texts::kCannotReadFile).arg(path, file.errorString())};
    if (text.size() > kMaxConfigBytes) return LoadError{qs(texts::kFileTooLarge).arg(path)};
    auto loaded = config::fromJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (auto* error = std::get_if<config::FileError>(&loaded)) {
        quoteRefusedValue(*error);
        return LoadError{qs(texts::kBadFile).arg(path, QString::fromStdString(config::describe(*error))), *error};
    }
    if (read) *read = text;
    return std::get<config::FormModel>(loaded);
}

int listPorts(bool json) {
    const QList<link::PortInfo> ports = link::describePorts();
    if (json) {
        QJsonArray list;
        for (const link::PortInfo& p : ports) {
            QJsonObject o;
            o[QStringLiteral("name")] = p.name;
            o[QStringLiteral("path")] = p.path;
            o[QStringLiteral("description")] = p.description;
            o[QStringLiteral("manufacturer")] = p.manufacturer;
            o[QStringLiteral("usb")] = p.usbId().isEmpty() ? QJsonValue() : QJsonValue(p.usbId());
            list.append(o);
        }
        print(stdout, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)));
        return ExitOk;
    }
    if (ports.isEmpty()) print(stderr, qs(texts::kNoPorts) + '\n');
    for (const link::PortInfo& p : ports) {
        QString line = p.name;
        if (!p.description.isEmpty()) line += QStringLiteral("  ") + p.description;
        if (!p.usbId().isEmpty()) line += QStringLiteral("  [") + p.usbId() + QLatin1Char(']');
        print(stdout, line + '\n');
    }
    return ExitOk;
}

// The remote list; `outcome`: the unit it was read from.
int printRemote(const config::FormModel& form, bool json, const unit::Outcome* outcome, const QString& port = {}) {
    config::FormModel listed = form;
    const std::vector<std::string> lines = config::remoteCommands(listed);
    if (json) {
        QJsonObject o = outcome ? outcomeJson(*outcome, port, {}) : QJsonObject();
        QJsonArray commands;
        for (const std::string& line : lines) commands.append(qs(line));
        o[QStringLiteral("commands")] = commands;
        printJson(o);
        return ExitOk;
    }
    QString out = vek::translated(config::kRemoteHeading) + '\n';
    for (const std::string& line : lines) out += qs(line) + '\n';
    print(stdout, out);
    return ExitOk;
}

QJsonObject configurationJson(const config::FormModel& form) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(config::toJson(form))).object();
}

int deliverRead(const unit::Outcome& outcome, const QString& port, const QString& output, bool json, bool quiet) {
    QByteArray text = QByteArray::fromStdString(config::toJson(outcome.form));
    if (json) {
        QJsonObject o = outcomeJson(outcome, port, {});
        o[QStringLiteral("configuration")] = configurationJson(outcome.form);
        text = QJsonDocument(o).toJson(QJsonDocument::Indented);
    }
    if (output.isEmpty()) {
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        std::fflush(stdout);
        return ExitOk;
    }
    if (const QString why = unit::writeWhole(output, text); !why.isEmpty()) {
        print(stderr, qs(texts::kCannotWriteFile).arg(output, why) + '\n');
        return ExitFailed;
    }
    if (!quiet) print(stderr, qs(texts::kSaved).arg(output) + '\n');
    return ExitOk;
}

// The fields where `unit` and `wanted` differ, as lines (`pattern` takes the
// label, the key, the unit's value and the wanted one) and for a script.
struct Comparison {
    QStringList lines;
    QJsonArray json;
};
Comparison compare(const config::FormModel& unit, const config::FormModel& wanted, const char* pattern) {
    Comparison c;
    for (const config::FieldDifference& d : config::differences(unit, wanted)) {
        c.lines << qs(pattern).arg(qs(d.label), qs(d.key), qs(d.left), qs(d.right));
        QJsonObject o;
        o[QStringLiteral("key")] = qs(d.key);
        o[QStringLiteral("label")] = qs(d.label);
        o[QStringLiteral("unit")] = qs(d.left);
        o[QStringLiteral("file")] = qs(d.right);
        c.json.append(o);
    }
    return c;
}

int deliverDiff(const unit::Outcome& outcome, const QString& port, const QString& path,
                const config::FormModel& file, const JobOptions& options) {
    const Comparison c = compare(outcome.form, file, texts::kDiffLine);
    if (options.json) {
        QJsonObject o = outcomeJson(outcome, port, {});
        o[QStringLiteral("file")] = path;
        o[QStringLiteral("same")] = c.lines.isEmpty();
        o[QStringLiteral("differences")] = c.json;
        printJson(o);
    } else if (!options.quiet) {
        for (const QString& line : c.lines) print(stdout, line + '\n');
        const QString summary =
            c.lines.isEmpty() ? qs(texts::kSame).arg(path) : counted(texts::kDiffCount, c.lines.size()).arg(path);
        print(stderr, summary + '\n');
    }
    return c.lines.isEmpty() ? ExitOk : ExitFailed;
}

// write --dry-run: what the write would do to the unit just read.
std::optional<int> deliverDryRun(const unit::Outcome& outcome, const QString& port, const config::FormModel& form,
                                 const JobOptions& options) {
    const bool invalid = outcome.kind == unit::Kind::InvalidConfiguration;
    if (!outcome.ok() && !invalid) return std::nullopt;
    // The write itself would stop here: a unit that needs new firmware is
    // never written.
    const bool refused = unit::needsFirmware(outcome.unit);
    const Comparison c = invalid ? Comparison{} : compare(outcome.form, form, texts::kWouldChange);
    QString summary = invalid ? qs(texts::kWouldReplaceInvalid)
                      : c.lines.isEmpty() ? qs(texts::kWouldChangeNothing)
                                          : counted(texts::kWouldChangeCount, c.lines.size());
    if (options.json) {
        QJsonObject o = outcomeJson(outcome, port, {});
        if (refused) o[QStringLiteral("outcome")] = unit::kindName(unit::Kind::NeedsFirmware);
        o[QStringLiteral("dryRun")] = true;
        o[QStringLiteral("replacesInvalid")] = invalid;
        o[QStringLiteral("changes")] = c.json;
        printJson(o);
    } else if (!options.quiet) {
        for (const QString& line : c.lines) print(stdout, line + '\n');
    }
    if (refused) {
        print(stderr, qs(texts::kNeedsFirmware) + '\n');
        return ExitFailed;
    }
    if (!options.quiet) print(stderr, summary + '\n');
    return ExitOk;
}
// The configuration a write or a station is given: a preset or a file
// (whose bytes go to `read` when given).
std::variant<config::FormModel, int> chosenForm(const QCommandLineParser& args, QByteArray* read = nullptr) {
    if (args.isSet(kFile) == args.isSet(kPreset)) return usageError(qs(texts::kFileOrPreset));
    config::FormModel form;
    if (args.isSet(kPreset)) {
        const QString preset = args.value(kPreset);
        if (preset == QLatin1String("default"))
            config::applyDefaults(form);
        else if (preset == QLatin1String("norvale"))
            config::applyNorvale(form);
        else
            return usageError(qs(texts::kUnknownPreset).arg(preset));
        return form;
    }
    auto loaded = loadFile(args.value(kFile), read);
    if (auto* error = std::get_if<LoadError>(&loaded)) return usageError(error->message);
    return std::get<config::FormModel>(loaded);
}

// A station under an order takes the order's configuration, and only once
// the files at hand are shown to be the released ones: a bundle changed
// after its release never reaches a unit.
std::optional<int> underOrder(const QCommandLineParser& args, StationArgs& station) {
    if (args.isSet(kFile) || args.isSet(kPreset)) return usageError(qs(texts::kOrderNamesConfig));
    station.operatorName = args.value(kOperator).trimmed();
    if (station.operatorName.isEmpty()) return usageError(qs(texts::kNeedsOperator));
    auto loaded = station::loadOrder(args.value(kOrder));
    if (auto* error = std::get_if<config::FileError>(&loaded))
        return usageError(qs(station::texts::kOrderNotRead).arg(args.value(kOrder), qs(config::describe(*error))));
    station.order = std::get<station::Order>(loaded);
    auto bundle = station::checkBundle(*station.order);
    if (auto* fault = std::get_if<station::BundleFault>(&bundle)) {
        if (jsonOutput) {
            QJsonObject o;
            o[QStringLiteral("error")] = QStringLiteral("bundle");
            o[QStringLiteral("fault")] = QString::fromLatin1(station::faultKey(fault->kind));
            o[QStringLiteral("order")] = station.order->id;
            o[QStringLiteral("file")] = fault->file;
            o[QStringLiteral("expected")] = fault->expected;
            o[QStringLiteral("found")] = fault->found;
            printJson(o);
        }
        print(stderr, QStringLiteral("vektool-cli: %1\n%2\n").arg(station::describe(*fault), station::bundleNextStep()));
        return ExitUsage;
    }
    station::Bundle& b = std::get<station::Bundle>(bundle);
    station.form = b.form;
    if (b.path.isEmpty()) station.preset = station.order->preset;
    station.file = b.path;
    station.fileBytes = b.bytes;
    return std::nullopt;
}

int station(const QCommandLineParser& args) {
    StationArgs station;
    if (args.isSet(kOrder)) {
        if (auto code = underOrder(args, station)) return *code;
    } else {
        if (args.isSet(kOperator)) station.operatorName = args.value(kOperator).trimmed();
        auto form = chosenForm(args, &station.fileBytes);
        if (auto* code = std::get_if<int>(&form)) return *code;
        station.form = std::get<config::FormModel>(form);
        station.preset = args.value(kPreset);
        station.file = args.value(kFile);
    }
    if (args.isSet(kPorts) && args.isSet(kAll)) return usageError(qs(texts::kPortsOrAll));
    station.ports = args.value(kPorts).split(QLatin1Char(','), Qt::SkipEmptyParts);
    bool ok = true;
    station.count = args.isSet(kCount) ? args.value(kCount).toInt(&ok) : 0;
    if (!ok || station.count < 0) return usageError(qs(texts::kBadCount).arg(args.value(kCount)));
    station.db = args.value(kDb);
    station.json = args.isSet(kJson);
    station.quiet = args.isSet(kQuiet);
    return runStation(station);
}

int validate(const QCommandLineParser& args, bool json, bool quiet) {
    if (!args.isSet(kFile)) return usageError(qs(texts::kNeedsFile));
    const QString path = args.value(kFile);
    auto loaded = loadFile(path);
    auto* error = std::get_if<LoadError>(&loaded);
    if (json) {
        QJsonObject o;
        o[QStringLiteral("file")] = path;
        o[QStringLiteral("valid")] = !error;
        if (error) {
            o[QStringLiteral("message")] = error->message;
            if (error->error) {
                if (error->error->line > 0) o[QStringLiteral("line")] = error->error->line;
                if (!error->error->field.empty()) o[QStringLiteral("field")] = qs(error->error->field);
            }
        }
        printJson(o);
    }
    if (error) {
        print(stderr, QStringLiteral("vektool-cli: %1\n").arg(error->message));
        return ExitUsage;
    }
    if (!quiet && !json) print(stdout, qs(texts::kValid).arg(path) + '\n');
    return ExitOk;
}

// All or part of an identifier, as "0BADF00D 12345678 00C0FFEE" or its
// digits ("C0FFEE" finds that unit), as records --unit takes it.
std::optional<QString> unitDigits(QString id) {
    id.remove(QLatin1Char(' '));
    if (id.isEmpty() || id.size() > 24) return std::nullopt;
    for (const QChar c : id)
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))) return std::nullopt;
    return id.toUpper();
}

int listBackups(const QCommandLineParser& args, bool json, bool quiet) {
    QString unitId;
    if (args.isSet(kUnit)) {
        const auto digits = unitDigits(args.value(kUnit));
        if (!digits) return usageError(qs(texts::kBadUnit).arg(args.value(kUnit)));
        unitId = *digits;
    }
    const unit::BackupStore store;
    const unit::BackupListing listed = store.listing();
    QList<unit::Backup> backups = listed.backups;
    backups.removeIf([&unitId](const unit::Backup& b) { return !b.unitDigits.contains(unitId); });
    QString warnings;
    for (const QString& why : listed.notMoved) warnings += qs(texts::kBackupNotSetAside).arg(why) + '\n';
    print(stderr, warnings);
    if (json) {
        QJsonArray list;
        for (const unit::Backup& b : backups) {
            QJsonObject o;
            o[QStringLiteral("unit")] = b.unitDigits;
            o[QStringLiteral("takenAt")] = b.takenAt.toUTC().toString(Qt::ISODateWithMs);
            o[QStringLiteral("firmware")] = b.firmware;
            o[QStringLiteral("valid")] = b.form.has_value();
            o[QStringLiteral("bytes")] = QFileInfo(b.path).size();
            o[QStringLiteral("path")] = b.path;
            list.append(o);
        }
        QJsonArray aside;
        for (const unit::SetAside& a : listed.setAside) {
            QJsonObject s;
            s[QStringLiteral("unit")] = a.unitDigits;
            s[QStringLiteral("folder")] = a.folder;
            s[QStringLiteral("files")] = a.count;
            aside.append(s);
        }
        QJsonObject o;
        o[QStringLiteral("folder")] = store.folder();
        o[QStringLiteral("backups")] = list;
        o[QStringLiteral("setAside")] = aside;
        printJson(o);
        return ExitOk;
    }
    if (backups.isEmpty() && !quiet)
        print(stderr, (unitId.isEmpty() ? qs(texts::kNoBackups).arg(store.folder())
                                        : qs(texts::kNoBackupsOf).arg(unitId, store.folder())) +
                          '\n');
    QString out;
    for (const unit::Backup& b : backups)
        out += qs(texts::kBackupLine)
                   .arg(b.takenAt.toUTC().toString(Qt::ISODate), b.unitDigits, b.firmware,
                        qs(b.form ? texts::kBackupValid : texts::kBackupInvalid))
                   .arg(QFileInfo(b.path).size())
                   .arg(b.path) +
               '\n';
    print(stdout, out);
    // Beside the list, not in it: a script reading the list sees backups only.
    QString aside;
    for (const unit::SetAside& a : listed.setAside) aside += counted(texts::kBackupsSetAside, a.count).arg(a.folder) + '\n';
    if (!quiet) print(stderr, aside);
    return ExitOk;
}

bool stdinIsTerminal() {
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

// The technician's yes before a backup replaces what a unit holds.
bool confirmed(const QString& port, const unit::Backup& backup) {
    print(stderr, qs(texts::kRestoreConfirm)
                      .arg(port, backup.path, backup.unitDigits, backup.takenAt.toUTC().toString(Qt::ISODate)));
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin)) return false;
    return answer[0] == 's' || answer[0] == 'S' || answer[0] == 'y' || answer[0] == 'Y';
}

// The port a command is given. Without --port, one that only reads takes
// the one port a unit may be on (the ports the station would watch) and says
// which; one that changes a unit is never pointed at a port by a guess.
std::variant<QString, int> portOf(const QCommandLineParser& args, const char* command, bool mayChoose) {
    if (!args.value(kPort).isEmpty()) return args.value(kPort);
    const QStringList candidates = station::candidatePorts();
    const QString listed = candidates.join(QStringLiteral(", "));
    if (!mayChoose) {
        if (candidates.isEmpty()) return usageError(qs(texts::kChangesNeedPortNone).arg(qs(command)));
        return usageError(qs(candidates.size() == 1 ? texts::kChangesNeedPort : texts::kChangesNeedPortOfSeveral)
                              .arg(qs(command), listed));
    }
    if (candidates.isEmpty()) return usageError(qs(texts::kNoCandidatePort));
    if (candidates.size() > 1) return usageError(qs(texts::kSeveralCandidatePorts).arg(listed));
    if (!args.isSet(kQuiet)) print(stderr, qs(texts::kUsingPort).arg(candidates.first()) + '\n');
    return candidates.first();
}

JobOptions jobOptions(const QCommandLineParser& args) {
    return JobOptions{.json = args.isSet(kJson), .quiet = args.isSet(kQuiet)};
}

Made makePorts(const Invocation& in) { return listPorts(in.args.isSet(kJson)); }

Made makeValidate(const Invocation& in) { return validate(in.args, in.args.isSet(kJson), in.args.isSet(kQuiet)); }

Made makeBackups(const Invocation& in) { return listBackups(in.args, in.args.isSet(kJson), in.args.isSet(kQuiet)); }

Made makeStation(const Invocation& in) { return station(in.args); }

Made makeOrder(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    if (in.verb == QLatin1String("check"))
        return checkOrder({in.operand, args.value(kFile), args.isSet(kJson), args.isSet(kQuiet)});
    return newOrder({args.value(kOrderId), args.value(kQuantity), args.value(kFile), args.value(kPreset),
                     args.value(kRetestLimit), args.value(kReleasedBy), args.value(kOutput), args.isSet(kJson),
                     args.isSet(kQuiet)});
}

Made makeRecords(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    const RecordsArgs records{args.value(kDb), args.value(kSince), args.value(kVerdict), args.value(kRunsOfUnit),
                              args.isSet(kCsv), args.isSet(kJson), args.isSet(kSummary), args.isSet(kQuiet)};
    if (in.verb == QLatin1String("serve"))
        return serveRecords({args.value(kListen), args.value(kDb), args.value(kRefresh), args.values(kHost)});
    return in.verb == QLatin1String("sync") ? syncRecords(records) : listRecords(records);
}

Made makeRemote(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    const bool json = args.isSet(kJson);
    if (args.isSet(kPort) && args.isSet(kFile)) return usageError(qs(texts::kPortOrFile));
    if (args.isSet(kFile)) {
        auto loaded = loadFile(args.value(kFile));
        if (auto* error = std::get_if<LoadError>(&loaded)) return usageError(error->message);
        return printRemote(std::get<config::FormModel>(loaded), json, nullptr);
    }
    const auto chosen = portOf(args, "remote", true);
    if (auto* code = std::get_if<int>(&chosen)) return *code;
    const QString port = std::get<QString>(chosen);
    return std::make_unique<UnitJob>(port, Command::Read, unit::Plan::readOnly(), jobOptions(args),
                                     [json, port](const unit::Outcome& outcome) -> std::optional<int> {
                                         if (!outcome.ok()) return std::nullopt;
                                         return printRemote(outcome.form, json, &outcome, port);
                                     });
}

Made makeIdentify(const Invocation& in) {
    const auto chosen = portOf(in.args, "identify", true);
    if (auto* code = std::get_if<int>(&chosen)) return *code;
    return std::make_unique<UnitJob>(std::get<QString>(chosen), Command::Identify, unit::Plan::identify(), jobOptions(in.args));
}

Made makeFlash(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    const auto chosen = portOf(args, "flash", false);
    if (auto* code = std::get_if<int>(&chosen)) return *code;
    const QString port = std::get<QString>(chosen);
    // New firmware may not keep the configuration: what the unit holds
    // is kept first (only when firmware is about to go in).
    unit::Plan plan = unit::Plan::flash(args.isSet(kForce));
    plan.withoutCopy = args.isSet(kNoBackup);
    JobOptions options = jobOptions(args);
    options.twoStepInterrupt = true;
    return std::make_unique<UnitJob>(port, Command::Flash, plan, options);
}

Made makeRead(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    const auto chosen = portOf(args, "read", true);
    if (auto* code = std::get_if<int>(&chosen)) return *code;
    const QString port = std::get<QString>(chosen);
    const QString output = args.value(kOutput);
    const bool json = args.isSet(kJson);
    const bool quiet = args.isSet(kQuiet);
    return std::make_unique<UnitJob>(port, Command::Read, unit::Plan::readOnly(), jobOptions(args),
                                     [=](const unit::Outcome& outcome) -> std::optional<int> {
                                         if (!outcome.ok()) return std::nullopt;
                                         return deliverRead(outcome, port, output, json, quiet);
                                     });
}

Made makeDiff(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    if (!args.isSet(kFile)) return usageError(qs(texts::kNeedsFile));
    const auto chosen = portOf(args, "diff", true);
    if (auto* code = std::get_if<int>(&chosen)) return *code;
    const QString port = std::get<QString>(chosen);
    const QString path = args.value(kFile);
    auto loaded = loadFile(path);
    if (auto* error = std::get_if<LoadError>(&loaded)) return usageError(error->message);
    const config::FormModel file = std::get<config::FormModel>(loaded);
    const JobOptions options = jobOptions(args);
    return std::make_unique<UnitJob>(port, Command::Diff, unit::Plan::readOnly(), options,
                                     [=](const unit::Outcome& outcome) -> std::optional<int> {
                                         if (!outcome.ok()) return std::nullopt;
                                         return deliverDiff(outcome, port, path, file, options);
                                     });
}

Made makeRestore(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    const auto chosen = portOf(args, "restore", false);
    if (auto* code = std::get_if<int>(&chosen)) return *code;
    const QString port = std::get<QString>(chosen);
    if (!args.isSet(kBackup)) return usageError(qs(texts::kNeedsBackup));
    auto loaded = unit::BackupStore::load(args.value(kBackup));
    if (auto* error = std::get_if<QString>(&loaded)) return usageError(*error);
    const unit::Backup backup = std::get<unit::Backup>(loaded);
    if (!args.isSet(kYes)) {
        if (!stdinIsTerminal()) return usageError(qs(texts::kRestoreNeedsYes));
        if (!confirmed(port, backup)) {
            print(stderr, qs(texts::kRestoreDeclined) + '\n');
            return ExitFailed;
        }
    }
    unit::Plan plan = unit::Plan::writeImageOnly(backup.image, true);
    plan.withoutCopy = args.isSet(kNoBackup);
    plan.allowInvalid = args.isSet(kAllowInvalid);
    JobOptions options = jobOptions(args);
    options.twoStepInterrupt = true;
    options.restoring = backup.path;
    options.restoringUnit = backup.unitDigits;
    return std::make_unique<UnitJob>(port, Command::Restore, plan, options);
}

Made makeWrite(const Invocation& in) {
    const QCommandLineParser& args = in.args;
    auto chosen = chosenForm(args);
    if (auto* code = std::get_if<int>(&chosen)) return *code;
    const config::FormModel form = std::get<config::FormModel>(chosen);
    const auto where = portOf(args, "write", false);
    if (auto* code = std::get_if<int>(&where)) return *code;
    const QString port = std::get<QString>(where);
    JobOptions options = jobOptions(args);
    if (args.isSet(kDryRun)) {
        if (args.isSet(kNoVerify)) return usageError(qs(texts::kDryRunOnlyWrites));
        return std::make_unique<UnitJob>(port, Command::Read, unit::Plan::readOnly(), options,
                                         [=](const unit::Outcome& outcome) {
                                             return deliverDryRun(outcome, port, form, options);
                                         });
    }
    unit::Plan plan = unit::Plan::writeOnly(form, !args.isSet(kNoVerify));
    plan.withoutCopy = args.isSet(kNoBackup);
    options.twoStepInterrupt = true;
    return std::make_unique<UnitJob>(port, Command::Write, plan, options);
}

const CommandSpec kCommands[] = {
    {"ports", QT_TRANSLATE_NOOP("cli", "Lista as portas seriais: nome, descrição e id USB."), {kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "lista as portas seriais"), "", makePorts},
    {"identify", QT_TRANSLATE_NOOP("cli", "Identifica o Vek: versão, id, tipo e se precisa de novo firmware."), {kPort, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "identifica o Vek na porta P"), "", makeIdentify, true},
    {"read", QT_TRANSLATE_NOOP("cli", "Lê a configuração do Vek e a escreve em JSON. Um Vek com configuração inválida não é alterado."),
     {kPort, kOutput, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "lê a configuração do Vek (JSON)"), "", makeRead, true},
    {"diff",
     QT_TRANSLATE_NOOP("cli", "Lê a configuração do Vek e a compara, campo a campo, com um arquivo. Sai com 0 quando são iguais, 1 quando "
     "diferem e 5 quando a configuração do Vek não pôde ser lida."),
     {kPort, kFile, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "compara, campo a campo, o Vek com um arquivo"), "file", makeDiff, true},
    {"validate", QT_TRANSLATE_NOOP("cli", "Confere um arquivo de configuração inteiro, como a gravação o conferiria, sem abrir porta alguma."),
     {kFile, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "confere um arquivo de configuração"), "file", makeValidate},
    {"write",
     QT_TRANSLATE_NOOP("cli", "Valida uma configuração, guarda uma cópia do que o Vek tem, grava, lê de volta e compara byte a byte. "
     "Com --dry-run só diz o que mudaria."),
     {kPort, kFile, kPreset, kDryRun, kNoVerify, kNoBackup, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "guarda uma cópia, grava uma configuração e a confere"), "port (file | preset)", makeWrite, true},
    {"flash", QT_TRANSLATE_NOOP("cli", "Atualiza o firmware quando o Vek precisa (com --force, sempre) e espera ele voltar."),
     {kPort, kForce, kNoBackup, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "atualiza o firmware quando preciso"), "port", makeFlash, true},
    {"backups", QT_TRANSLATE_NOOP("cli", "Lista as cópias do que cada Vek guardava antes de a ferramenta alterá-lo, a mais nova primeiro."),
     {kUnit, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "lista as cópias do que cada Vek guardava"), "", makeBackups},
    {"restore",
     QT_TRANSLATE_NOOP("cli", "Grava de volta no Vek os 2.032 bytes de uma cópia, depois de guardar o que ele tem agora, e confere. "
     "Pede confirmação (--yes num script)."),
     {kPort, kBackup, kYes, kAllowInvalid, kNoBackup, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "grava de volta uma cópia e a confere"), "port backup", makeRestore, true},
    {"remote", QT_TRANSLATE_NOOP("cli", "Lista os comandos de configuração remota com seus códigos de conferência."),
     {kPort, kFile, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "lista os comandos de configuração remota"), "", makeRemote, true},
    {"station",
     QT_TRANSLATE_NOOP("cli", "Estação de produção: identifica, atualiza o firmware quando preciso, grava e confere a configuração de "
     "cada Vek conectado, vários ao mesmo tempo, e registra cada um. Ctrl+C encerra."),
     {kOrder, kOperator, kPreset, kFile, kPorts, kAll, kDb, kCount, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "estação de produção: vários Vek ao mesmo tempo"), "(order | preset | file)", makeStation, true},
    {"records", QT_TRANSLATE_NOOP("cli", "Lista os registros da estação de produção; só lê, nada envia nem altera. "
     "`records sync` envia ao servidor o que espera na fila local desta máquina. `records serve` serve a página da linha "
     "(só leitura) e sua API em HTTP, de uma cópia dos números lida a cada --refresh segundos; Ctrl+C encerra."),
     {kDb, kSince, kCsv, kJson, kVerdict, kRunsOfUnit, kSummary, kListen, kRefresh, kHost, kQuiet},
     QT_TRANSLATE_NOOP("cli", "lista os registros da produção"), "", makeRecords},
    {"order",
     QT_TRANSLATE_NOOP("cli", "Ordens de produção. `order new` libera uma ordem: grava ARQ com o número, a quantidade, o SHA-256 da "
     "configuração (um arquivo na mesma pasta, ou uma configuração pronta) e o do firmware deste programa; nunca reescreve uma ordem. "
     "`order check ORDEM` diz se os arquivos à mão são os liberados (0 sim, 1 não)."),
     {kOrderId, kQuantity, kFile, kPreset, kRetestLimit, kReleasedBy, kOutput, kJson, kQuiet},
     QT_TRANSLATE_NOOP("cli", "libera uma ordem de produção ou confere seus arquivos"), "", makeOrder},
};

}  // namespace

std::span<const CommandSpec> commands() { return kCommands; }

const CommandSpec* commandNamed(const QString& name) {
    for (const CommandSpec& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

QList<QCommandLineOption> optionsOf(const CommandSpec& command) {
    QList<QCommandLineOption> options = command.options;
    if (command.talksToUnits) options << kTrace;
    return options << kHelp;
}

std::optional<int> takeVerb(const CommandSpec& command, QStringList& arguments, QString& verb, QString& operand) {
    const QString name = QLatin1String(command.name);
    const QString second = arguments.value(2);
    // `records sync` and `records serve`: a second word it may have.
    if (name == QLatin1String("records") && (second == QLatin1String("sync") || second == QLatin1String("serve")))
        verb = arguments.takeAt(2);
    if (name != QLatin1String("order")) return std::nullopt;
    // `order new|check`: one it must have; check's order file comes next.
    if (second == QLatin1String("--help") || second == QLatin1String("-h")) return std::nullopt;
    if (second != QLatin1String("new") && second != QLatin1String("check")) return usageError(qs(texts::kOrderVerb));
    verb = arguments.takeAt(2);
    if (verb == QLatin1String("check")) {
        if (arguments.size() < 3 || arguments[2].startsWith(QLatin1Char('-'))) return usageError(qs(texts::kOrderNeedsFile));
        operand = arguments.takeAt(2);
    }
    return std::nullopt;
}

const QCommandLineOption& helpOption() { return kHelp; }
const QCommandLineOption& langOption() { return kLang; }
const QCommandLineOption& versionOption() { return kVersion; }
const QCommandLineOption& jsonOption() { return kJson; }
const QCommandLineOption& traceOption() { return kTrace; }

}  // namespace vek::cli
