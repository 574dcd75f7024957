// The command line as people coming from other flashing tools use it: the
// one unit's port taken without --port, a near miss answered with the
// command it was most likely, one key style in JSON, every exit code in the
// help, and a manual page that reads cleanly once rendered.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "cli_run.h"
#include "config/config_file.h"
#include "config/config_image.h"
#include "pty_host.h"

namespace vek::testing {
namespace {

class CliHabitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        unit = std::make_unique<sim::PtyHost>();
        unit->start();
    }
    QString port() const { return QString::fromStdString(unit->devicePath()); }
    // The command line seeing `extra` as the only ports a unit may be on
    // (beside any USB serial port the machine has).
    CliRun cli(const QStringList& args, const QString& extra) const {
        QProcessEnvironment env = cliEnvironment(dir.filePath("data"));
        env.insert("VEKTOOL_EXTRA_PORTS", extra);
        env.insert("LANG", "C.UTF-8");
        env.remove("LANGUAGE");
        env.remove("LC_ALL");
        return runCli(args, env);
    }
    CliRun cli(const QStringList& args) const { return cli(args, "/dev/vek-no-such-port"); }
    std::size_t unitTransfers() { return unit->withUnit([](sim::UnitSim& u) { return u.transfers().size(); }); }
    // Whether this machine has a USB serial port of its own, which would be
    // a candidate beside the test's.
    bool machineHasUsbPort() const {
        const CliRun ports = cli({"ports", "--json"});
        for (const QJsonValue& p : QJsonDocument::fromJson(ports.out.toUtf8()).array())
            if (!p.toObject()["usb"].isNull()) return true;
        return false;
    }
    QString saveUnitForm() const {
        config::FormModel form;
        EXPECT_EQ(config::decode(sim::makeConfig(sim::ConfigState::Valid), form, false), 0);
        const QString path = dir.filePath("unit.json");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(config::toJson(form)));
        return path;
    }

    std::unique_ptr<sim::PtyHost> unit;
    QTemporaryDir dir;
};

TEST_F(CliHabitsTest, WithoutPortAReadTakesTheOneCandidateAndAChangeNeverGuesses) {
    if (machineHasUsbPort()) GTEST_SKIP() << "this machine has a USB serial port of its own";
    const QString p = port();
    const QString file = saveUnitForm();
    const QString two = p + ":/dev/null";
    struct Case {
        QStringList args;
        QString extra;   // the candidates
        int exitCode;
        QString said;    // on standard error
    };
    const std::vector<Case> cases{
        // One candidate: the reading commands take it and say which.
        {{"identify"}, p, 0, "usando " + p},
        {{"read"}, p, 0, "usando " + p},
        {{"diff", "--file", file}, p, 0, "usando " + p},
        {{"remote"}, p, 0, "usando " + p},
        // None, or more than one: they stop and say what there is.
        {{"identify"}, "", 2, "nenhuma porta USB com um Vek"},
        {{"read"}, two, 2, "/dev/null, " + p},
        // A command that changes the unit never takes a port by itself, and
        // names the one it could mean.
        {{"write", "--file", file}, p, 2, "--port " + p},
        {{"flash"}, p, 2, "--port " + p},
        {{"restore", "--backup", file, "--yes"}, two, 2, "/dev/null, " + p},
        {{"write", "--preset", "default"}, "", 2, "nenhuma porta USB com um Vek"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.args.join(' ') + " with " + c.extra).toStdString());
        const CliRun run = cli(c.args, c.extra.isEmpty() ? "/dev/vek-no-such-port" : c.extra);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(run.err.contains("--port")) << run.err.toStdString();
        }
    }
    // Nothing was written on a guess.
    EXPECT_EQ(unitTransfers(), 0u);
    // --quiet keeps the choice to itself; --json keeps standard output an
    // object.
    EXPECT_FALSE(cli({"identify", "--quiet"}, p).err.contains("usando"));
    EXPECT_TRUE(QJsonDocument::fromJson(cli({"identify", "--json"}, p).out.toUtf8()).isObject());
    // A port that is not there is named in a command line's words.
    const CliRun gone = cli({"identify", "--port", "/dev/vek-no-such-port"});
    EXPECT_EQ(gone.exitCode, 3);
    EXPECT_TRUE(gone.err.contains("'vektool-cli ports'")) << gone.err.toStdString();
    EXPECT_FALSE(gone.err.contains("na lista")) << gone.err.toStdString();
}

TEST_F(CliHabitsTest, ANearMissIsAnsweredWithWhatWasMeant) {
    struct Case {
        QStringList args;
        QString meant;  // empty: nothing close
    };
    const std::vector<Case> cases{
        {{"flsh"}, "flash"},
        {{"idnetify"}, "identify"},
        {{"Read"}, "read"},
        {{"wirte", "--port", "x"}, "write"},
        {{"write", "--prot", "x"}, "--port"},
        {{"read", "--jsn"}, "--json"},
        {{"station", "--preset", "default", "--count=1", "--oprator", "Ana"}, "--operator"},
        {{"xyzzy"}, ""},
        {{"read", "--frobnicate"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.exitCode, 2);
        if (c.meant.isEmpty()) {
            EXPECT_FALSE(run.err.contains("você quis dizer")) << run.err.toStdString();
            continue;
        }
        EXPECT_TRUE(run.err.contains(QStringLiteral("você quis dizer %1?").arg(c.meant))) << run.err.toStdString();
        // The usage of that one command, not all forty lines.
        EXPECT_LT(run.err.count('\n'), 12) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QRegularExpression("Uso: vektool-cli \\w+ "))) << run.err.toStdString();
    }
    // In English too.
    const CliRun english = cli({"--lang", "en", "flsh"});
    EXPECT_TRUE(english.err.contains("did you mean flash?")) << english.err.toStdString();
}

TEST_F(CliHabitsTest, JsonKeysAreSnakeCaseWithTheOlderKeysBeside) {
    const QString p = port();
    const QString file = saveUnitForm();
    struct Case {
        QStringList args;
        QStringList twins;  // camelCase keys that must have a snake_case twin
    };
    const std::vector<Case> cases{
        {{"identify", "--port", p}, {"needsFirmwareUpdate", "configBase"}},
        {{"write", "--port", p, "--file", file, "--dry-run"}, {"dryRun", "replacesInvalid"}},
        {{"backups"}, {"setAside"}},
    };
    const QRegularExpression camel("^[a-z]+[A-Z]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = cli(c.args + QStringList{"--json"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
        for (const QString& key : c.twins) EXPECT_TRUE(o.contains(key)) << key.toStdString();
        for (const QString& key : o.keys()) {
            if (!camel.match(key).hasMatch()) continue;
            QString snake;
            for (const QChar ch : key) snake += ch.isUpper() ? QStringLiteral("_") + ch.toLower() : QString(ch);
            ASSERT_TRUE(o.contains(snake)) << key.toStdString();
            EXPECT_EQ(o[snake], o[key]) << key.toStdString();
        }
    }
}

// Counts read as the language says them: "1 campo difere", "2 campos
// diferem", never "1 campo(s)".
TEST_F(CliHabitsTest, CountsTakeTheLanguagesSingularAndPlural) {
    config::FormModel unitForm;
    ASSERT_EQ(config::decode(sim::makeConfig(sim::ConfigState::Valid), unitForm, false), 0);
    config::FormModel one = unitForm;
    one.text[config::VMX] = "97";
    config::FormModel two = one;
    two.evAcn = !two.evAcn;
    const auto save = [this](const QString& name, const config::FormModel& form) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(config::toJson(form)));
        return path;
    };
    const QString onePath = save("one.json", one), twoPath = save("two.json", two);
    struct Case {
        QStringList args;
        QString said;
    };
    const std::vector<Case> cases{
        {{"diff", "--file", onePath}, "1 campo difere de"},
        {{"diff", "--file", twoPath}, "2 campos diferem de"},
        {{"write", "--file", onePath, "--dry-run"}, "um write gravaria 1 campo;"},
        {{"write", "--file", twoPath, "--dry-run"}, "um write gravaria 2 campos;"},
        {{"--lang", "en", "diff", "--file", onePath}, "1 field differs from"},
        {{"--lang", "en", "diff", "--file", twoPath}, "2 fields differ from"},
        {{"--lang", "en", "write", "--file", onePath, "--dry-run"}, "a write would change 1 field;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = cli(c.args + QStringList{"--port", port()});
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("(s)")) << run.err.toStdString();
    }
}

// Every exit code the program gives is in the help and in the manual page,
// from the one table.
TEST_F(CliHabitsTest, HelpAndManualListEveryExitCode) {
    const CliRun help = cli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    const CliRun man = cli({"--reference=man"});
    ASSERT_EQ(man.exitCode, 0) << man.err.toStdString();
    EXPECT_TRUE(man.out.contains(".TH VEKTOOL-CLI")) << man.out.left(300).toStdString();
    for (int code : {0, 1, 2, 3, 4, 5, 6, 130}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(help.out.contains(QRegularExpression(QStringLiteral("\\n  %1 +\\S").arg(code)))) << help.out.toStdString();
        EXPECT_TRUE(man.out.contains(QStringLiteral("T{\n%1\nT}\t").arg(code)));
    }
    EXPECT_TRUE(help.out.contains("copy-not-kept"));
    // English asks for the English page.
    const CliRun english = cli({"--lang", "en", "--reference=man"});
    EXPECT_TRUE(english.out.contains(".SH EXIT STATUS")) << english.err.toStdString();
}

// The manual pages as a reader sees them: rendered by man, no sentence said
// twice in a row of text, no punctuation mark stranded after a space, no
// word broken across lines.
TEST_F(CliHabitsTest, ManualPagesReadCleanlyOnceRendered) {
    const QString man = QStandardPaths::findExecutable("man");
    if (man.isEmpty()) GTEST_SKIP() << "no man to render the pages";
    for (const char* language : {"pt", "en"}) {
        SCOPED_TRACE(language);
        const CliRun page = cli({"--lang", language, "--reference=man"});
        ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
        const QString path = dir.filePath(QStringLiteral("vektool-cli.%1.1").arg(language));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(page.out.toUtf8());
        f.close();
        QProcess render;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MANWIDTH", "80");
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("MAN_KEEP_FORMATTING", "");
        render.setProcessEnvironment(env);
        render.start(man, {"-l", path});
        ASSERT_TRUE(render.waitForFinished(30000));
        const QString text = QString::fromUtf8(render.readAllStandardOutput());
        ASSERT_GT(text.size(), 1000);

        QStringList faults;
        const QStringList lines = text.split('\n');
        bool synopsis = false;
        for (const QString& line : lines) {
            // "records.queued ." — a mark that lost its word.
            if (line.contains(QRegularExpression("\\S [.,;:](\\s|$)")) || line.trimmed().contains(QRegularExpression("^[.,;:]$")))
                faults << "stray: " + line;
            // man's own hyphenation break in a name a reader types
            // ("--no-ver‐" / "ify"), or anywhere in the synopsis.
            if (!line.isEmpty() && !line.front().isSpace()) synopsis = line.startsWith("SINOPSE") || line.startsWith("SYNOPSIS");
            const QString last = line.split(' ', Qt::SkipEmptyParts).value(line.split(' ', Qt::SkipEmptyParts).size() - 1);
            if (line.endsWith(QChar(0x2010)) && (synopsis || last.startsWith('-') || last.startsWith("[-")))
                faults << "broken: " + line;
        }
        // Sentences, paragraph by paragraph: two in the same entry that share
        // most of their words say one thing twice.
        QStringList paragraphs;
        QString current;
        for (const QString& line : lines) {
            const bool heading = !line.isEmpty() && !line.front().isSpace();
            if (line.trimmed().isEmpty() || heading) {
                paragraphs << current;
                current.clear();
            }
            current += QLatin1Char(' ') + line.trimmed();
        }
        paragraphs << current;
        const auto words = [](const QString& sentence) {
            return sentence.toLower().split(QRegularExpression("[^\\w-]+"), Qt::SkipEmptyParts);
        };
        // A sentence said again starts the same way and shares at least half
        // of its words: "Lists the backups of what each Vek held …, newest
        // first." and "Lists the backups of what each Vek held …: the time …".
        // A command's summary and the page's own words on it are two
        // paragraphs in a row: each paragraph is held to itself and the next.
        const auto sentencesOf = [](const QString& paragraph) {
            return paragraph.split(QRegularExpression("(?<=[.;])\\s+"), Qt::SkipEmptyParts);
        };
        const auto restated = [&](const QString& x, const QString& y) {
            const QStringList a = words(x), b = words(y);
            if (a.size() < 4 || b.size() < 4) return false;
            // The term of a definition may stand on the summary's line
            // ("backups  Lists the backups …").
            if (a.mid(0, 2) != b.mid(0, 2) && a.mid(1, 2) != b.mid(0, 2) && a.mid(0, 2) != b.mid(1, 2)) return false;
            QSet<QString> longA, longB;
            for (const QString& w : a)
                if (w.size() > 3) longA.insert(w);
            for (const QString& w : b)
                if (w.size() > 3) longB.insert(w);
            const qsizetype shared = QSet<QString>(longA).intersect(longB).size();
            return shared * 2 >= std::min(longA.size(), longB.size()) && shared >= 2;
        };
        for (qsizetype p = 0; p < paragraphs.size(); ++p) {
            QStringList sentences = sentencesOf(paragraphs[p]);
            if (p + 1 < paragraphs.size()) sentences += sentencesOf(paragraphs[p + 1]);
            for (qsizetype i = 0; i < sentences.size(); ++i)
                for (qsizetype j = i + 1; j < sentences.size(); ++j)
                    if (restated(sentences[i], sentences[j])) faults << "twice: " + sentences[i] + " / " + sentences[j];
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace vek::testing
