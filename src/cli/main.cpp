// vektool-cli: the unit controller without a window, for scripts and
// production lines. Every command opens its port, waits for the unit's
// announcement and takes its steps on the controller's signals.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <variant>

#include "cli/arguments.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "cli/reference_page.h"
#include "cli/unit_job.h"
#include "link/serial_trace.h"
#include "text/language.h"

namespace {

QString qs(vek::Text text) { return vek::translated(text); }

}  // namespace

using namespace vek;
using namespace vek::cli;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
#ifdef SIGPIPE
    // A reader that went away (| head) ends the output, not the command:
    // a unit half-way through a write or the station's records go on.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    // A file over the system's size limit is a write that fails, said as
    // such (nothing is called kept), not a program killed mid-change.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The window and the command line share one data folder (the records,
    // the backups).
    QCoreApplication::setApplicationName(QStringLiteral("VekTool"));
    QStringList arguments = QCoreApplication::arguments();
    const LanguageChoice language = chooseLanguage(arguments);
    useLanguage(language.language);
    if (language.missingValue) return usageError(qs(texts::kOptionNeedsValue).arg(QStringLiteral("--lang"), QStringLiteral("pt|en")));
    if (!language.wrongValue.isEmpty()) return usageError(qs(texts::kBadLanguage).arg(language.wrongValue));

    if (arguments.size() < 2 || arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h")) {
        print(arguments.size() < 2 ? stderr : stdout, usage());
        return arguments.size() < 2 ? ExitUsage : ExitOk;
    }
    if (arguments[1].startsWith(QLatin1String("--reference"))) return printReference(arguments);
    if (arguments[1] == QLatin1String("--version")) {
        print(stdout, toolVersion() + '\n');
        return ExitOk;
    }
    const QString name = arguments[1];
    const CommandSpec* command = commandNamed(name);
    if (!command) {
        QStringList names;
        for (const CommandSpec& c : commands()) names << QLatin1String(c.name);
        const QString meant = closest(name, names);
        if (meant.isEmpty()) {
            usageError(qs(texts::kUnknownCommand).arg(name));
            print(stderr, usage());
            return ExitUsage;
        }
        // A slip of the fingers: the command it was most likely, not the
        // whole list.
        usageError(qs(texts::kDidYouMean).arg(qs(texts::kUnknownCommand).arg(name), meant));
        print(stderr, usage(*commandNamed(meant)) + qs(texts::kSeeHelp).arg(meant));
        return ExitUsage;
    }
    QString verb, operand;
    if (auto code = takeVerb(*command, arguments, verb, operand)) return *code;

    const QList<QCommandLineOption> options = optionsOf(*command);
    // Checked in our words first, so that the parser meets nothing it would
    // refuse in its own (English) ones.
    if (const QString error = argumentError(arguments.mid(2), options); !error.isEmpty()) {
        usageError(error);
        print(stderr, usage(*command) + qs(texts::kSeeHelp).arg(name));
        return ExitUsage;
    }
    QCommandLineParser args;
    args.addOptions(options);
    if (!args.parse(arguments.mid(1))) return usageError(args.errorText());
    if (args.isSet(helpOption())) {
        print(stdout, commandHelp(name, QCoreApplication::translate("cli", command->summary), options));
        return ExitOk;
    }

    const auto offers = [command](const QCommandLineOption& option) {
        return std::any_of(command->options.begin(), command->options.end(),
                           [&option](const QCommandLineOption& o) { return o.names() == option.names(); });
    };
    setJsonOutput(offers(jsonOption()) && args.isSet(jsonOption()));
    // Opened before the job, so that its first frame is in it; it outlives
    // the event loop, so that its last is too.
    std::unique_ptr<link::SerialTrace> trace;
    if (command->talksToUnits && args.isSet(traceOption())) {
        trace = std::make_unique<link::SerialTrace>();
        // Set before it opens, so that its first write already keeps clear
        // of a bar on the same terminal, and what it meets is said.
        trace->setAroundStandardError([](const std::function<void()>& write) { Progress::outsideBar(stderr, write); });
        trace->setNotice([](const QString& text) { print(stderr, text + QLatin1Char('\n')); });
        if (const QString error = trace->open(args.value(traceOption())); !error.isEmpty())
            return usageError(qs(texts::kCannotTrace).arg(args.value(traceOption()), error));
        link::SerialTrace::setActive(trace.get());
    }
    auto made = command->make(Invocation{args, verb, operand});
    if (auto* code = std::get_if<int>(&made)) return *code;
    auto job = std::move(std::get<std::unique_ptr<UnitJob>>(made));
    QObject::connect(job.get(), &UnitJob::done, &app, [](int code) { QCoreApplication::exit(code); },
                     Qt::QueuedConnection);
    QTimer::singleShot(0, job.get(), [&job] { job->start(); });
    return app.exec();
}
