// The command line at the machine's edges: a disk that fills under a copy or
// a saved file, a trace that cannot be written or whose reader stalls, a
// port or a language mistyped. The real vektool-cli on a pty with the
// simulated unit; the disk fills through the program's file size limit.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "cli_run.h"
#include "file_size_limit.h"
#include "pty_host.h"
#include "transfer/firmware.h"

namespace vek::testing {
namespace {

// Smaller than any copy or configuration, larger than what a command writes
// besides them.
constexpr rlim_t kFullAt = 512;

class CliFaultsTest : public ::testing::Test {
protected:
    void startUnit(const sim::Identity& identity = {}) {
        unit = std::make_unique<sim::PtyHost>(identity);
        unit->start();
    }
    QString port() const { return QString::fromStdString(unit->devicePath()); }
    QString data() const { return dir.filePath("data"); }
    sim::ConfigMemory unitConfig() { return unit->withUnit([](sim::UnitSim& u) { return u.config(); }); }
    std::size_t unitTransfers() { return unit->withUnit([](sim::UnitSim& u) { return u.transfers().size(); }); }
    // Every file under the data folder's backups, set-aside ones included.
    QStringList backupFiles() const {
        QStringList out;
        for (QDirIterator it(data() + "/VekTool/backups", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            out << it.next();
        return out;
    }

    std::unique_ptr<sim::PtyHost> unit;
    QTemporaryDir dir;
};

TEST_F(CliFaultsTest, AFileThatDoesNotFitIsNeverCalledKeptAndTheChangeDoesNotStart) {
    struct Case {
        const char* what;
        QStringList args;  // the port is added
        bool full;         // under the size limit
        int exitCode;
        QString absent;  // a file that must not be there afterwards
    };
    const QString output = dir.filePath("read.json");
    const Case cases[] = {
        {"the copy before a write", {"write", "--preset", "norvale", "--json"}, true, 6, {}},
        {"the copy before a flash", {"flash", "--force", "--json"}, true, 6, {}},
        {"a configuration read into a file", {"read", "--output", output}, true, 1, output},
        {"a configuration read onto a full device", {"read", "--output", "/dev/full"}, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startUnit();
        const sim::ConfigMemory before = unitConfig();
        const std::function<void()> limit = [] { FileSizeLimit::inChild(kFullAt); };
        const CliRun run =
            runCli(c.args + QStringList{"--port", port()}, cliEnvironment(data()), 60000, c.full ? limit : nullptr);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("disco cheio")) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains("salva em")) << run.err.toStdString();
        if (c.full) {
            EXPECT_FALSE(run.err.contains(QString::fromUtf8("cópia do que o Vek guardava:"))) << run.err.toStdString();
        }
        if (c.exitCode == 6) {
            EXPECT_EQ(QJsonDocument::fromJson(run.out.toUtf8()).object()["outcome"].toString(), "copy-not-kept");
            EXPECT_EQ(unitConfig(), before);
            EXPECT_EQ(unitTransfers(), 0u);
        }
        // No half file anywhere: neither a copy, nor its temporary, nor the
        // file asked for.
        if (c.full) {
            EXPECT_TRUE(backupFiles().isEmpty()) << backupFiles().join('\n').toStdString();
        }
        if (!c.absent.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.absent));
        }
    }
}

TEST_F(CliFaultsTest, TraceAndPortMistakesGetTheirOwnWords) {
    const QString fifo = dir.filePath("nobody-reads");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Longer than the serial layer can lock: it said "in use" for it.
    const QString longPort = "/dev/" + QString(300, 'x');
    struct Case {
        const char* what;
        QStringList args;
        int exitCode;
        QString said;
        QString notSaid;
    };
    const QString portMark = "PORT";
    const Case cases[] = {
        // The unit goes on without its trace.
        {"a trace onto a full device", {"identify", "--port", portMark, "--trace", "/dev/full"}, 0,
         "O registro das portas /dev/full parou: disco cheio", {}},
        {"the station's trace onto a full device",
         {"station", "--preset", "default", "--ports", portMark, "--count", "1", "--trace", "/dev/full"}, 0,
         "O registro das portas /dev/full parou: disco cheio", {}},
        // Refused at once, before any port opens, rather than waiting.
        {"a trace into a FIFO nobody reads", {"identify", "--port", portMark, "--trace", fifo}, 2,
         QString::fromUtf8("é um FIFO que ninguém lê ainda"), {}},
        {"a missing port with a long name", {"identify", "--port", longPort}, 3, QString::fromUtf8("ela não existe"),
         QString::fromUtf8("em uso")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startUnit();
        QStringList args = c.args;
        args.replaceInStrings(QRegularExpression("^PORT$"), port());
        const CliRun run = runCli(args, cliEnvironment(data()), 30000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
        if (!c.notSaid.isEmpty()) {
            EXPECT_FALSE(run.err.contains(c.notSaid)) << run.err.toStdString();
        }
        if (c.exitCode == 0) {
            EXPECT_EQ(run.err.count("O registro das portas"), 1) << "said once";
        }
        if (c.exitCode == 2) {
            EXPECT_EQ(unit->connections(), 0);
        }
    }
}

// A reader that opens the trace and stops reading costs the flash nothing:
// lines are dropped and counted instead, the first drop is said at once, and
// once the reader reads again the trace ends by saying how many were lost.
TEST_F(CliFaultsTest, AStalledTraceReaderNeverHoldsTheUnit) {
    sim::Identity id;
    id.version = {4, 0, 2, 46};
    startUnit(id);
    const QString fifo = dir.filePath("trace");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QProcess p;
    p.setProcessEnvironment(cliEnvironment(data()));
    p.start(QStringLiteral(VEKTOOL_CLI), {"flash", "--port", port(), "--trace", fifo});
    ASSERT_TRUE(p.waitForStarted(5000));
    // The flash goes on while nobody reads; a unit held by its trace would
    // stop. Once the first drop is said the reader reads again, and from
    // then on nothing more is lost.
    QByteArray err, trace;
    bool reading = false;
    const auto take = [&] {
        char buf[65536];
        for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) trace.append(buf, n);
    };
    for (QDeadlineTimer deadline(60000); !p.waitForFinished(10) && !deadline.hasExpired();) {
        err += p.readAllStandardError();
        reading = reading || err.contains("o leitor não acompanha;");
        if (reading) take();
    }
    err += p.readAllStandardError();
    take();
    ::close(reader);
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
    const QString said = QString::fromUtf8(err);
    // The first drop is said as it happens; the end counts them.
    const qsizetype first = said.indexOf(QString::fromUtf8("o leitor não acompanha; linhas são descartadas"));
    ASSERT_GE(first, 0) << said.toStdString();
    const QRegularExpression lost(QString::fromUtf8("([\\d.]+) linhas perdidas: o leitor não acompanhou"));
    const auto end = lost.match(said);
    ASSERT_TRUE(end.hasMatch()) << said.toStdString();
    EXPECT_LT(first, end.capturedStart());
    EXPECT_GT(QString(end.captured(1)).remove('.').toInt(), 0);
    // The trace itself ends with the same count, for whoever reads it later.
    const QList<QByteArray> lines = trace.trimmed().split('\n');
    EXPECT_EQ(QString::fromUtf8(lines.back()),
              QString::fromUtf8("# %1 linhas perdidas: o leitor não acompanhou").arg(end.captured(1)));
    unit->withUnit([](sim::UnitSim& u) {
        const auto fw = transfer::firmwareImage();
        EXPECT_EQ(u.firmware(), sim::Bytes(fw.begin(), fw.end()));
    });
    // What reached the reader is whole lines from the start.
    EXPECT_TRUE(trace.startsWith("# ")) << trace.left(200).toStdString();
}

}  // namespace
}  // namespace vek::testing
