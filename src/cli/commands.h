#pragma once
// The command line's commands: a row each, with its options, its words for
// the usage and the reference, and the maker that turns what was typed into
// the command's job, or answers at once with an exit code.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>
#include <variant>

#include "cli/unit_job.h"

namespace vek::cli {

// What was typed beside the options: the command's second word (`records
// sync`, `order new`, `order check`) and the file `order check` names.
struct Invocation {
    const QCommandLineParser& args;
    QString verb;
    QString operand;
};

using Made = std::variant<std::unique_ptr<UnitJob>, int>;

struct CommandSpec {
    const char* name;
    const char* summary;
    QList<QCommandLineOption> options;
    // The line the usage gives it.
    const char* brief;
    // The options it needs, by long name, with "(a | b)" for one of two;
    // the usage shows every other option in brackets after them.
    const char* needs;
    Made (*make)(const Invocation& invocation);
    // It opens a port, so it can leave a trace of the port's frames.
    bool talksToUnits = false;
};

std::span<const CommandSpec> commands();
const CommandSpec* commandNamed(const QString& name);

// What a command takes: its own options, --trace where it talks to units,
// and --help.
QList<QCommandLineOption> optionsOf(const CommandSpec& command);

// Takes the command's second word, and the file it names, out of
// `arguments` (the program, the command, then the rest); an exit code when
// they are wrong.
std::optional<int> takeVerb(const CommandSpec& command, QStringList& arguments, QString& verb, QString& operand);

// The options every command shares, and --trace.
const QCommandLineOption& helpOption();
const QCommandLineOption& langOption();
const QCommandLineOption& versionOption();
const QCommandLineOption& jsonOption();
const QCommandLineOption& traceOption();

// Once set, a refusal is given as a JSON object on standard output too, so a
// script asking for --json finds one even then.
void setJsonOutput(bool on);
// Says `message` and gives the usage's exit code.
int usageError(const QString& message);
QString toolVersion();

}  // namespace vek::cli
