#include "cli/reference_page.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

#include "cli/arguments.h"
#include "cli/cli_texts.h"
#include "cli/commands.h"
#include "reference/reference.h"
#include "text/language.h"
#include "update/core/version_record.h"

namespace vek::cli {

namespace {

QString qs(vek::Text text) { return vek::translated(text); }

QString said(const char* source) { return QCoreApplication::translate("cli", source); }
QString said(const QString& source) { return said(source.toUtf8().constData()); }

QString longName(const QCommandLineOption& o) { return o.names().last(); }

QString shownOption(const QCommandLineOption& o, QChar glue = QLatin1Char(' ')) {
    QString out = QStringLiteral("--") + longName(o);
    if (!o.valueName().isEmpty()) out += glue + said(o.valueName());
    return out;
}

// A command's arguments as the usage and the synopsis show them: what it
// needs, then every other option in brackets. `error` names an option its
// needs mention that it does not take.
// `glue` joins an option to its value.
QString commandUsage(const CommandSpec& command, QString* error = nullptr, QChar glue = QLatin1Char(' ')) {
    const QList<QCommandLineOption> options = optionsOf(command);
    QStringList words, needed;
    for (const QString& word : QString::fromLatin1(command.needs).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString name = word;
        name.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        if (name == QLatin1String("|")) {
            words << word;
            continue;
        }
        const auto o = std::find_if(options.begin(), options.end(), [&](const QCommandLineOption& x) { return longName(x) == name; });
        if (o == options.end()) {
            if (error) *error = qs(texts::kRefUnknownInForm).arg(QLatin1String(command.name), name);
            continue;
        }
        needed << name;
        words << QString(word).replace(name, QStringLiteral("--") + shownOption(*o, glue).mid(2));
    }
    for (const QCommandLineOption& o : options)
        if (!needed.contains(longName(o)) && o.names() != helpOption().names())
            words << QLatin1Char('[') + shownOption(o, glue) + QLatin1Char(']');
    return words.join(QLatin1Char(' '));
}

}  // namespace

// One line a command, from the table, between the usage's head and tail.
QString usage() {
    constexpr qsizetype kBriefColumn = 41;
    QString out = qs(texts::kUsageHead);
    // An option and its value stay on one line.
    constexpr QChar kGlue(0xA0);
    for (const CommandSpec& c : commands()) {
        const QString left = QStringLiteral("  ") + QLatin1String(c.name) + QLatin1Char(' ') + commandUsage(c, nullptr, kGlue);
        if (left.size() + 1 < kBriefColumn)
            out += left.leftJustified(kBriefColumn) + said(c.brief) + QLatin1Char('\n');
        else
            out += QStringLiteral("  ") + wrapped(left, kHelpWidth, QString(4, QLatin1Char(' '))) + QLatin1Char('\n') +
                   QString(kBriefColumn, QLatin1Char(' ')) + said(c.brief) + QLatin1Char('\n');
    }
    out.replace(kGlue, QLatin1Char(' '));
    out += qs(texts::kUsageTail) + QLatin1Char('\n') + qs(texts::kExitCodesHeading) + QLatin1Char('\n');
    for (const texts::ExitCodeMeaning& e : texts::kExitCodes)
        out += QStringLiteral("  %1").arg(e.code, -5) +
               wrapped(qs(e.meaning), kHelpWidth - 7, QString(7, QLatin1Char(' '))) + QLatin1Char('\n');
    return out;
}

QString usage(const CommandSpec& command) {
    constexpr QChar kGlue(0xA0);
    QString line = qs(texts::kCommandUsage).arg(QLatin1String(command.name));
    // "[opções]" gives way to the options themselves.
    line = line.left(line.lastIndexOf(QLatin1Char(' ')) + 1) + commandUsage(command, nullptr, kGlue);
    return wrapped(line, kHelpWidth, QString(4, QLatin1Char(' '))).replace(kGlue, QLatin1Char(' ')) + QLatin1Char('\n');
}

namespace {

// The commands and options as the reference shows them, in the chosen
// language; `missing` gathers the texts that have no description or, in
// English, no translation.
reference::Program referenceProgram(QStringList& missing) {
    const bool english = currentLanguage() == Language::English;
    const auto check = [&](const QString& what, const char* source) {
        if (!source || !*source)
            missing << qs(texts::kRefNoDescription).arg(what);
        else if (english && said(source) == QString::fromUtf8(source))
            missing << qs(texts::kRefNoEnglish).arg(what, QString::fromUtf8(source));
    };
    reference::Program program;
    program.name = QStringLiteral("vektool-cli");
    const update::Release& r = update::toolVersion;
    program.version = QStringLiteral("%1.%2.%3").arg(r.major).arg(r.minor).arg(QChar(r.revision));
    program.usages << QStringLiteral("--help | --version");
    QStringList all;
    for (const CommandSpec& c : commands()) all << QLatin1String(c.name);
    const auto add = [&](const QCommandLineOption& o, const QString& command) {
        const QByteArray description = o.description().toUtf8();
        for (reference::Option& known : program.options)
            if (known.names == o.names() && known.description == said(description.constData())) {
                if (!command.isEmpty()) known.commands << command;
                return;
            }
        check(QStringLiteral("--") + longName(o), description.constData());
        program.options << reference::Option{o.names(), o.valueName().isEmpty() ? QString() : said(o.valueName()),
                                             said(description.constData()), command.isEmpty() ? QStringList() : QStringList{command}};
    };
    for (const CommandSpec& c : commands()) {
        QString error;
        program.commands << reference::Command{QLatin1String(c.name), commandUsage(c, &error), said(c.summary)};
        if (!error.isEmpty()) missing << error;
        check(QLatin1String(c.name), c.summary);
        check(QLatin1String(c.name), c.brief);
        for (const QCommandLineOption& o : optionsOf(c)) add(o, QLatin1String(c.name));
    }
    add(langOption(), {});
    program.options.last().commands = all;
    add(versionOption(), {});
    for (const texts::ExitCodeMeaning& e : texts::kExitCodes) program.exitCodes << qMakePair(e.code, qs(e.meaning));
    return program;
}

reference::Words referenceWords() {
    return {qs(texts::kRefSynopsis), qs(texts::kRefCommands), qs(texts::kRefOptions), qs(texts::kRefCommand),
            qs(texts::kRefWhatItDoes), qs(texts::kRefOption),   qs(texts::kRefTakenBy), qs(texts::kRefMeaning),
            qs(texts::kRefEveryCommand), qs(texts::kRefExitCode)};
}

}  // namespace

// vektool-cli --reference=man|markdown [PAGE]: the manual page or the
// Markdown reference, the hand-written PAGE (docs/reference/) around what the
// tables say; --reference=check only checks the tables. A text with no
// description, or in English no translation, fails both, so that the build
// that makes the manual pages stops there.
int printReference(const QStringList& arguments) {
    QString format = arguments[1].mid(QStringLiteral("--reference").size());
    qsizetype next = 2;
    if (format.startsWith(QLatin1Char('=')))
        format.remove(0, 1);
    else if (format.isEmpty() && arguments.size() > 2)
        format = arguments[next++];
    else
        return usageError(qs(texts::kRefBadFormat).arg(arguments[1]));
    if (format != QLatin1String("man") && format != QLatin1String("markdown") && format != QLatin1String("check"))
        return usageError(qs(texts::kRefBadFormat).arg(format));
    QStringList missing;
    const reference::Program program = referenceProgram(missing);
    if (!missing.isEmpty()) {
        for (const QString& m : missing) print(stderr, QStringLiteral("vektool-cli: %1\n").arg(m));
        return ExitFailed;
    }
    if (format == QLatin1String("check")) return ExitOk;
    const QString path = next < arguments.size()
                             ? arguments[next]
                             : QStringLiteral(":/reference/vektool-cli.%1.md")
                                   .arg(currentLanguage() == Language::English ? QStringLiteral("en") : QStringLiteral("pt"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return usageError(qs(texts::kCannotReadFile).arg(path, file.errorString()));
    const QString page = QString::fromUtf8(file.readAll());
    const reference::Rendered made =
        reference::render(format == QLatin1String("man") ? reference::Format::Man : reference::Format::Markdown, program,
                          referenceWords(), page);
    if (!made.error.isEmpty()) return usageError(QStringLiteral("%1: %2").arg(path, made.error));
    print(stdout, made.text);
    return ExitOk;
}

}  // namespace vek::cli
