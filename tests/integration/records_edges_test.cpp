// The records at the server's edges, on a real PostgreSQL server this test
// starts (once for the file): a backend held still with SIGSTOP, two senders
// racing on one run, one server reached by two spellings of its address, and
// what the command line says about all of it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "app_fixture.h"
#include "pg_test_server.h"
#include "records_link_support.h"
#include "records/record_store.h"
#include "records/records_query.h"
#include "records/run_row.h"
#include "records/schema.h"
#include "station/records_link.h"
#include "wait_for.h"

namespace vek::testing {
namespace {

using RunRow = records::Run;
using records::Verdict;

RunRow aRun(const QString& port, Verdict verdict = Verdict::Running) {
    RunRow run;
    run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.startedAt = QDateTime::currentDateTimeUtc();
    run.station = QStringLiteral("st-1");
    run.port = port;
    run.unitId = QStringLiteral("33333333 22222222 00001001");
    run.verdict = verdict;
    if (verdict != Verdict::Running) run.endedAt = run.startedAt.addSecs(30);
    return run;
}

// A process held still, as a backend or a server that hangs: its sockets
// stay open and nothing answers. Let go when the holder goes.
class Held {
public:
    explicit Held(qint64 pid) : pid_(pid) {
        if (pid_ > 0) ::kill(static_cast<pid_t>(pid_), SIGSTOP);
    }
    ~Held() { release(); }
    void release() {
        if (pid_ > 0) ::kill(static_cast<pid_t>(pid_), SIGCONT);
        pid_ = 0;
    }

private:
    qint64 pid_;
};

// The server's short bound for the whole file: what a technician's wait
// would be in seconds, here in a few.
constexpr int kBoundMs = 3000;

class RecordsEdges : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("VEKTOOL_SERVER_BOUND_MS", QByteArray::number(kBoundMs));
        test::PgSuiteServer::setUp();
    }
    static void TearDownTestSuite() {
        test::PgSuiteServer::tearDown();
        qunsetenv("VEKTOOL_SERVER_BOUND_MS");
    }
    void SetUp() override {
        if (!test::PgSuiteServer::skip().empty()) GTEST_SKIP() << test::PgSuiteServer::skip();
        std::string error;
        ASSERT_TRUE(test::PgSuiteServer::start(&error)) << error;
        server_ = &test::PgSuiteServer::server();
        database_ = QStringLiteral("edges_%1").arg(++databases_);
        {
            QSqlDatabase admin = session(QStringLiteral("postgres"));
            QSqlQuery q(admin);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE ") + database_)) << q.lastError().text().toStdString();
        }
        closeSessions();
        qputenv("PGPASSWORD", server_->password().toUtf8());
        qputenv("PGPASSFILE", dir_.filePath(QStringLiteral("none")).toLocal8Bit());
    }
    void TearDown() override {
        closeSessions();
        qunsetenv("PGPASSWORD");
        qunsetenv("PGPASSFILE");
    }

    QString url() const {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(server_->user()).arg(server_->port()).arg(database_);
    }
    // The same server, spelt another way.
    QString otherSpelling() const {
        return QStringLiteral("postgres://%1@localhost:%2/%3?sslmode=prefer")
            .arg(server_->user())
            .arg(server_->port())
            .arg(database_);
    }
    QString local(const QString& name) const { return dir_.filePath(name + QStringLiteral(".sqlite")); }

    // A session of the test's own, to look behind the tool's back.
    QSqlDatabase session(const QString& database = {}) {
        const QString name = QStringLiteral("edges-%1").arg(++sessions_);
        names_ << name;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(server_->port());
        db.setUserName(server_->user());
        db.setPassword(server_->password());
        db.setDatabaseName(database.isEmpty() ? database_ : database);
        db.setConnectOptions(QStringLiteral("application_name=vek-test"));
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        return db;
    }
    void closeSessions() {
        for (const QString& name : std::as_const(names_)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        names_.clear();
    }
    QVariant scalar(const QString& sql) {
        QSqlQuery q(session());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    // The backends of this test's database other than the test's own.
    QList<qint64> backends() {
        QList<qint64> out;
        QSqlQuery q(session());
        q.prepare(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = ? AND application_name <> 'vek-test'"
                                 " AND backend_type = 'client backend'"));
        q.addBindValue(database_);
        if (q.exec())
            while (q.next()) out << q.value(0).toLongLong();
        return out;
    }
    qint64 postmaster() {
        QSqlQuery q(session());
        if (!q.exec(QStringLiteral("SHOW data_directory")) || !q.next()) return 0;
        QFile pidFile(q.value(0).toString() + QStringLiteral("/postmaster.pid"));
        return pidFile.open(QIODevice::ReadOnly) ? pidFile.readLine().trimmed().toLongLong() : 0;
    }
    // The command line with this test's data folder.
    int cli(const QStringList& args, QString* out, QString* err, int ms = 30000) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VEKTOOL_CLI), args);
        const bool ended = p.waitForStarted(5000) && p.waitForFinished(ms);
        if (!ended) p.kill(), p.waitForFinished(2000);
        if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString cliRecords() const { return dir_.filePath(QStringLiteral("data/VekTool/records.sqlite")); }

    test::PgTestServer* server_ = nullptr;
    QString database_;
    static inline int databases_ = 0;
    int sessions_ = 0;
    QStringList names_;
    QTemporaryDir dir_;
};

// --- Bounds -------------------------------------------------------------------

// The station's sender on a backend held still mid-batch: the status says so
// within the bound, the stuck send is cut, a fresh session takes the rows,
// and the status turns back to connected.
TEST_F(RecordsEdges, AStoppedBackendIsNamedInTheStatusAndTheRowsGoOnAnotherSession) {
    auto link = openLink({.url = url(), .localPath = local(QStringLiteral("station"))});
    ASSERT_TRUE(waitUntil([&] { return link->state().connected; }, 10000)) << station::describe(link->state()).toStdString();
    const QList<qint64> pids = backends();
    ASSERT_EQ(pids.size(), 1) << "the sender's session alone";
    Held held(pids.front());

    std::vector<RunRow> runs;
    for (int n = 0; n < 3; ++n) {
        runs.push_back(aRun(QStringLiteral("ttyACM%1").arg(n), Verdict::Passed));
        link->put(runs.back(), 1);
    }
    QStringList seen;
    auto watchStatus = [&] {
        const QString now = station::describe(link->state());
        if (seen.isEmpty() || seen.back() != now) seen << now;
    };
    ASSERT_TRUE(waitUntil([&] {
        watchStatus();
        return seen.back().contains(QString::fromUtf8("sem resposta do servidor há"));
    }, kBoundMs + 2000)) << seen.join(u'\n').toStdString();
    ASSERT_TRUE(waitUntil([&] {
        watchStatus();
        return link->state().connected && link->state().queued == 0;
    }, 4 * kBoundMs)) << seen.join(u'\n').toStdString();
    EXPECT_TRUE(seen.back().endsWith(QStringLiteral("— conectado"))) << seen.join(u'\n').toStdString();
    held.release();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM runs WHERE verdict = 'passed'")).toInt(), 3);
    EXPECT_TRUE(link->close());
}

// Every reader of the records, its backend or the whole server held still:
// each ends within its bound with the cause and what to do.
TEST_F(RecordsEdges, EveryReaderEndsWithinItsBoundWithTheCause) {
    {
        records::RecordStore writer({.url = url(), .localPath = local(QStringLiteral("w"))});
        ASSERT_TRUE(writer.open()) << writer.errorString().toStdString();
        ASSERT_TRUE(writer.put(aRun(QStringLiteral("ttyACM0"), Verdict::Passed)));
    }
    ASSERT_TRUE(waitUntil([&] { return backends().isEmpty(); }, 5000)) << "the writer's session ended";
    {
        SCOPED_TRACE("the viewer's and the summary's query");
        records::RecordsQuery query({url(), local(QStringLiteral("r"))});
        ASSERT_TRUE(query.open()) << query.errorString().toStdString();
        ASSERT_TRUE(query.countRuns({}));
        const QList<qint64> pids = backends();
        ASSERT_EQ(pids.size(), 1);
        Held held(pids.front());
        EXPECT_FALSE(query.units({}));
        EXPECT_TRUE(query.errorString().contains(QStringLiteral("não respondeu em 3 s"))) << query.errorString().toStdString();
        EXPECT_TRUE(query.errorString().contains(QStringLiteral("tente de novo"))) << query.errorString().toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return backends().isEmpty(); }, 10000));
    {
        SCOPED_TRACE("the listing's store");
        records::RecordStore reader({.url = url(), .localPath = local(QStringLiteral("r")), .access = records::Access::Reader});
        ASSERT_TRUE(reader.open()) << reader.errorString().toStdString();
        const QList<qint64> pids = backends();
        ASSERT_EQ(pids.size(), 1);
        Held held(pids.front());
        EXPECT_FALSE(reader.list({}));
        EXPECT_TRUE(reader.errorString().contains(QStringLiteral("o servidor não respondeu em 3 s"))) << reader.errorString().toStdString();
    }
    ASSERT_TRUE(waitUntil([&] { return backends().isEmpty(); }, 10000));
    {
        SCOPED_TRACE("the command line, the whole server held");
        Held held(postmaster());
        for (const QStringList& args : {QStringList{"records", "--db", url()}, QStringList{"records", "--summary", "--db", url()}}) {
            QString out, err;
            EXPECT_EQ(cli(args, &out, &err, 6 * kBoundMs), 1) << args.join(u' ').toStdString() << "\n" << err.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral("127.0.0.1"))) << err.toStdString();
        }
    }
}

// --- One sender's copy against another's ---------------------------------------

// The server's rule, asked directly: which copy of a run it takes over which.
TEST_F(RecordsEdges, TheServerTakesACopyOnlyForward) {
    {
        records::RecordStore make({.url = url(), .localPath = local(QStringLiteral("m"))});
        ASSERT_TRUE(make.open()) << make.errorString().toStdString();
    }
    struct Case {
        Verdict has;
        QVariant hasSeq;  // null: written by a version without sequences
        Verdict comes;
        qint64 comesSeq;
        bool taken;
    };
    const QVariant none{QMetaType::fromType<qint64>()};
    const Case cases[] = {
        {Verdict::Running, 5, Verdict::Passed, 3, true},         // final over running, whatever the sequence
        {Verdict::Running, 5, Verdict::Interrupted, 1, true},    // a takeover's interrupted too
        {Verdict::Passed, 3, Verdict::Running, 9, false},        // never running over final
        {Verdict::Interrupted, 3, Verdict::Running, 9, false},
        {Verdict::Running, 3, Verdict::Running, 4, true},        // same kind: the higher sequence
        {Verdict::Running, 4, Verdict::Running, 3, false},
        {Verdict::Running, 4, Verdict::Running, 4, false},       // the same copy again changes nothing
        {Verdict::Passed, 3, Verdict::Failed, 4, true},          // a label scanned after the end
        {Verdict::Failed, 4, Verdict::Passed, 3, false},
        {Verdict::Passed, none, Verdict::Passed, 1, true},       // a row of an older version
        {Verdict::Passed, none, Verdict::Running, 1, false},
    };
    QSqlDatabase db = session();
    for (const Case& c : cases) {
        RunRow has = aRun(QStringLiteral("ttyACM0"), c.has);
        QVariantList row = records::runValues(has);
        row << c.hasSeq;
        QSqlQuery put(db);
        ASSERT_TRUE(put.prepare(records::serverUpsertSql()));
        for (int i = 0; i < row.size(); ++i) put.bindValue(i, row[i]);
        ASSERT_TRUE(put.exec()) << put.lastError().text().toStdString();

        RunRow comes = has;
        comes.verdict = c.comes;
        comes.endedAt = c.comes == Verdict::Running ? QDateTime() : has.startedAt.addSecs(60);
        comes.port = QStringLiteral("came");
        row = records::runValues(comes);
        row << c.comesSeq;
        QSqlQuery send(db);
        ASSERT_TRUE(send.prepare(records::serverUpsertSql()));
        for (int i = 0; i < row.size(); ++i) send.bindValue(i, row[i]);
        ASSERT_TRUE(send.exec()) << send.lastError().text().toStdString();
        SCOPED_TRACE(QStringLiteral("%1 (%2) then %3 (%4)")
                         .arg(records::verdictText(c.has), c.hasSeq.toString(), records::verdictText(c.comes))
                         .arg(c.comesSeq)
                         .toStdString());
        EXPECT_EQ(send.numRowsAffected(), c.taken ? 1 : 0);
        QSqlQuery now(db);
        ASSERT_TRUE(now.exec(QStringLiteral("SELECT port FROM runs WHERE id = '%1'").arg(has.id)) && now.next());
        EXPECT_EQ(now.value(0).toString(), c.taken ? QStringLiteral("came") : QStringLiteral("ttyACM0"));
    }
}

// Two senders of one data folder race on one run on purpose: the first
// claims the run's `running` copy and sends it into a backend held still; the
// station writes `passed`, and the second sender delivers it; then the held
// backend goes on with the older copy. The server keeps `passed`, and the
// first sender counts its copy as superseded, not as sent.
TEST_F(RecordsEdges, TwoSendersRacingLeaveTheServerWithTheLatestState) {
    const QString outbox = local(QStringLiteral("folder"));
    records::RecordStore writer({.url = url(), .localPath = outbox, .station = QStringLiteral("st-1"),
                                 .access = records::Access::Writer});
    ASSERT_TRUE(writer.open()) << writer.errorString().toStdString();

    // The first sender, a `records sync` of its own, on a thread of its own:
    // opened while the outbox is empty, it sends once told to.
    std::atomic<int> stage{0};
    records::SendCounts firstCounts;
    std::unique_ptr<QThread> first(QThread::create([&] {
        records::RecordStore sync({.url = url(), .localPath = outbox, .access = records::Access::Sender,
                                   .ownLock = true, .boundMs = 60000});
        if (!sync.open() || !sync.sharedConnected()) return;
        stage = 1;
        while (stage == 1) QThread::msleep(5);
        sync.send();
        firstCounts = sync.sendCounts();
        stage = 3;
    }));
    first->start();
    ASSERT_TRUE(waitUntil([&] { return stage == 1 || first->isFinished(); }, 20000));
    ASSERT_EQ(stage, 1) << "the first sender opened";
    const QList<qint64> pids = backends();
    ASSERT_EQ(pids.size(), 1);
    auto held = std::make_unique<Held>(pids.front());

    RunRow run = aRun(QStringLiteral("ttyACM0"));
    run.instance = writer.instance();
    ASSERT_TRUE(writer.put(run));
    stage = 2;
    // The first sender has claimed the `running` copy and waits on its backend.
    auto claimedBy = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("claims"));
        db.setDatabaseName(outbox);
        QString who;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT claimed_by FROM outbox")) && q.next()) who = q.value(0).toString();
            db.close();
        }
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("claims"));
        return who;
    };
    ASSERT_TRUE(waitUntil([&] { return !claimedBy().isEmpty(); }, 5000));
    QThread::msleep(200);

    // The station ends the run; a second sender delivers the newer copy.
    run.verdict = Verdict::Passed;
    run.endedAt = run.startedAt.addSecs(90);
    ASSERT_TRUE(writer.put(run));
    {
        records::RecordStore second({.url = url(), .localPath = outbox, .access = records::Access::Sender, .ownLock = true});
        ASSERT_TRUE(second.open()) << second.errorString().toStdString();
        EXPECT_TRUE(second.send()) << second.errorString().toStdString();
        EXPECT_EQ(second.sendCounts().sent, 1);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT verdict FROM runs WHERE id = '%1'").arg(run.id)).toString(), QStringLiteral("passed"));

    // The held backend goes on with the older copy.
    held.reset();
    ASSERT_TRUE(waitUntil([&] { return stage == 3; }, 20000));
    first->wait();
    EXPECT_EQ(firstCounts.sent, 0);
    EXPECT_EQ(firstCounts.superseded, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT verdict FROM runs WHERE id = '%1'").arg(run.id)).toString(),
              QStringLiteral("passed"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT ended_at FROM runs WHERE id = '%1'").arg(run.id)).isNull());
    EXPECT_EQ(records::RecordStore::queuedIn(outbox, url()), 0);
}

// A queue longer than one batch (500 rows) arrives whole, each row once, and leaves the
// outbox.
TEST_F(RecordsEdges, ALongQueueArrivesWholeBatchByBatch) {
    const QString outbox = local(QStringLiteral("long"));
    {
        records::RecordStore writer({.url = url(), .localPath = outbox, .access = records::Access::Writer});
        ASSERT_TRUE(writer.open()) << writer.errorString().toStdString();
        for (int n = 0; n < 620; ++n) ASSERT_TRUE(writer.put(aRun(QStringLiteral("ttyACM%1").arg(n % 8), Verdict::Passed)));
    }
    records::RecordStore sync({.url = url(), .localPath = outbox, .access = records::Access::Sender, .ownLock = true});
    ASSERT_TRUE(sync.open()) << sync.errorString().toStdString();
    EXPECT_TRUE(sync.send()) << sync.errorString().toStdString();
    EXPECT_EQ(sync.sendCounts().sent, 620);
    EXPECT_EQ(sync.pendingUploads(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT id) FROM runs")).toInt(), 620);
}

// --- Rows belong to a database ----------------------------------------------------

TEST_F(RecordsEdges, EachSpellingOfOneServerSendsTheSameQueue) {
    const QString outbox = local(QStringLiteral("folder"));
    // Queued by a station that knew the database: marked with its identity.
    QString identity;
    RunRow known = aRun(QStringLiteral("ttyACM0"), Verdict::Passed);
    {
        records::RecordStore station({.url = url(), .localPath = outbox, .retryGapMs = 0});
        ASSERT_TRUE(station.open()) << station.errorString().toStdString();
        ASSERT_FALSE(station.identity().isEmpty());
        identity = station.identity();
        closeSessions();
        ASSERT_TRUE(server_->stop());
        ASSERT_TRUE(station.put(known));
        EXPECT_EQ(station.pendingUploads(), 1);
    }
    std::string error;
    ASSERT_TRUE(test::PgSuiteServer::start(&error)) << error;
    records::RecordStore other({.url = otherSpelling(), .localPath = outbox, .retryGapMs = 0});
    ASSERT_TRUE(other.open()) << other.errorString().toStdString();
    EXPECT_TRUE(other.send()) << other.errorString().toStdString();
    EXPECT_EQ(other.pendingUploads(), 0);
    EXPECT_EQ(other.identity(), identity);
    EXPECT_TRUE(records::RecordStore::queuedElsewhere(outbox, otherSpelling()).empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM runs WHERE id = '%1'").arg(known.id)).toInt(), 1);
}

// A row queued for a spelling whose database this folder never reached goes
// only to that spelling; a station on another database names it.
TEST_F(RecordsEdges, RowsQueuedBeforeTheirDatabaseWasKnownGoOnlyToTheirSpelling) {
    const QString outbox = local(QStringLiteral("folder"));
    RunRow early = aRun(QStringLiteral("ttyACM1"), Verdict::Passed);
    {
        records::RecordStore writer({.url = url(), .localPath = outbox, .access = records::Access::Writer});
        ASSERT_TRUE(writer.open()) << writer.errorString().toStdString();
        ASSERT_TRUE(writer.put(early));
    }
    const auto elsewhere = records::RecordStore::queuedElsewhere(outbox, otherSpelling());
    ASSERT_EQ(elsewhere.size(), 1u);
    EXPECT_EQ(elsewhere.front().count, 1);
    EXPECT_EQ(elsewhere.front().name, database_);
    EXPECT_EQ(elsewhere.front().address, url());

    {
        records::RecordStore other({.url = otherSpelling(), .localPath = outbox, .retryGapMs = 0});
        ASSERT_TRUE(other.open()) << other.errorString().toStdString();
        EXPECT_TRUE(other.send());
        EXPECT_EQ(other.sendCounts().sent, 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM runs WHERE id = '%1'").arg(early.id)).toInt(), 0);
    records::RecordStore exact({.url = url(), .localPath = outbox, .retryGapMs = 0});
    ASSERT_TRUE(exact.open()) << exact.errorString().toStdString();
    EXPECT_TRUE(exact.send());
    EXPECT_EQ(exact.pendingUploads(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM runs WHERE id = '%1'").arg(early.id)).toInt(), 1);
}

// --- The command line's words ---------------------------------------------------

TEST_F(RecordsEdges, SyncSaysWhenAStationOfItsFolderRunsAndNamesWhatItSent) {
    QDir().mkpath(QFileInfo(cliRecords()).absolutePath());
    records::RecordStore station({.url = url(), .localPath = cliRecords(), .station = QStringLiteral("st-1"),
                                  .access = records::Access::Writer});
    ASSERT_TRUE(station.open()) << station.errorString().toStdString();
    ASSERT_TRUE(station.put(aRun(QStringLiteral("ttyACM0"), Verdict::Passed)));
    QString out, err;
    EXPECT_EQ(cli({"records", "sync", "--json"}, &out, &err), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Uma estação desta pasta está rodando (%1)").arg(station.instance())))
        << err.toStdString();
    const QJsonArray report = QJsonDocument::fromJson(out.toUtf8()).array();
    ASSERT_EQ(report.size(), 1) << out.toStdString();
    EXPECT_EQ(report[0].toObject()["sent"].toInt(), 1);
    EXPECT_EQ(report[0].toObject()["superseded"].toInt(-1), 0);
}

// What `records` and its summary answer for a folder with no records yet, a
// file they cannot read, a file of an older schema and a usage slip: each
// its own exit code and words.
TEST_F(RecordsEdges, TheListingAndTheSummarySayWhyAndExitByWhatHappened) {
    struct Case {
        const char* what;
        std::function<void()> make;
        QStringList args;
        int code;
        const char* says;  // in the error output
    };
    const QString file = cliRecords();
    auto remove = [&] { QFile::remove(file); };
    auto garbage = [&] {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    };
    auto olderSchema = [&] {
        remove();
        {
            records::RecordStore store({.localPath = file});
            ASSERT_TRUE(store.open()) << store.errorString().toStdString();
            ASSERT_TRUE(store.put(aRun(QStringLiteral("ttyACM0"), Verdict::Passed)));
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* sql : {"ALTER TABLE runs DROP COLUMN failure_kind", "ALTER TABLE runs DROP COLUMN failure_values",
                                "UPDATE schema_version SET version = 3"})
            EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
        db.close();
        db = {};
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
    };
    // A session of the test's holding the runs table, as a migration or an
    // administrator's lock would.
    QSqlDatabase locker;
    auto lockTable = [&] {
        {
            records::RecordStore make({.url = url(), .localPath = local(QStringLiteral("m"))});
            ASSERT_TRUE(make.open()) << make.errorString().toStdString();
        }
        locker = session();
        ASSERT_TRUE(locker.transaction());
        QSqlQuery q(locker);
        ASSERT_TRUE(q.exec(QStringLiteral("LOCK TABLE runs IN ACCESS EXCLUSIVE MODE")));
    };
    const Case cases[] = {
        {"no records yet", remove, {"records", "--summary", "--json"}, 0, "Ainda não há registros"},
        {"no records yet, listed", remove, {"records"}, 0, ""},
        {"a server no station wrote to", [] {}, {"records", "--summary", "--db", url()}, 0, "ainda não tem registros"},
        {"not a records file", garbage, {"records", "--summary"}, 1, "Não foi possível abrir"},
        {"not a records file, listed", garbage, {"records"}, 1, "Não foi possível abrir"},
        {"an older schema, listed", olderSchema, {"records"}, 1, "versão 3 do esquema, mais antiga"},
        {"a server that is not there", [] {}, {"records", "--summary", "--db", QStringLiteral("postgresql://vek@127.0.0.1:1/x")}, 1, "127.0.0.1:1"},
        {"a usage slip", remove, {"records", "--summary", "--csv"}, 2, ""},
        {"a table locked elsewhere, listed", lockTable, {"records", "--db", url()}, 1, "travada por outra sessão"},
        {"a table locked elsewhere", [] {}, {"records", "--summary", "--db", url()}, 1, "travada por outra sessão"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        QString out, err;
        EXPECT_EQ(cli(c.args, &out, &err), c.code) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << err.toStdString();
        if (c.code == 0 && c.args.contains(QStringLiteral("--json"))) {
            const QJsonObject summary = QJsonDocument::fromJson(out.toUtf8()).object();
            EXPECT_EQ(summary["runs"].toInt(-1), 0) << out.toStdString();
            EXPECT_EQ(summary["units"].toObject()["passed"].toInt(-1), 0) << out.toStdString();
        }
    }
}

// A run's stored texts with terminal sequences in them: a title change, a
// cleared screen, a line forged with a carriage return. The listing and the
// summary show each control character as its code.
TEST_F(RecordsEdges, ControlCharactersInStoredTextAreShownAsTheirCodes) {
    QFile::remove(cliRecords());
    QDir().mkpath(QFileInfo(cliRecords()).absolutePath());
    {
        records::RecordStore store({.localPath = cliRecords()});
        ASSERT_TRUE(store.open()) << store.errorString().toStdString();
        RunRow run = aRun(QStringLiteral("tty\x1b[2J"), Verdict::Failed);
        run.station = QStringLiteral("st\x1b]0;pwned\x07");
        run.failureReason = QStringLiteral("curto\r2026-01-01 st-1 ttyACM0 aprovado\u009b31m");
        ASSERT_TRUE(store.put(run));
    }
    for (const QStringList& args : {QStringList{"records"}, QStringList{"records", "--summary"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QString out, err;
        ASSERT_EQ(cli(args, &out, &err), 0) << err.toStdString();
        for (const QChar c : std::as_const(out))
            EXPECT_FALSE((c.unicode() < 0x20 && c != u'\n') || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
                << "a raw control character " << int(c.unicode()) << " in:\n" << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("\\x0d2026-01-01"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("\\x9b31m"))) << out.toStdString();
        if (args.size() == 1) {
            EXPECT_TRUE(out.contains(QStringLiteral("st\\x1b]0;pwned\\x07"))) << out.toStdString();
        }
    }
}

// A station ends naming the rows this machine holds for another database,
// with the command that sends them, and does not call everything delivered.
TEST_F(RecordsEdges, AStationNamesRowsQueuedForAnotherDatabase) {
    QDir().mkpath(QFileInfo(cliRecords()).absolutePath());
    const QString elsewhere = QStringLiteral("postgresql://vek@127.0.0.1:1/outro");
    {
        records::RecordStore writer({.url = elsewhere, .localPath = cliRecords(), .access = records::Access::Writer});
        ASSERT_TRUE(writer.open()) << writer.errorString().toStdString();
        ASSERT_TRUE(writer.put(aRun(QStringLiteral("ttyACM0"), Verdict::Passed)));
    }
    QProcess station;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    station.setProcessEnvironment(env);
    station.start(QStringLiteral(VEKTOOL_CLI),
                  {"station", "--preset", "default", "--ports", "/dev/vek-no-such-port", "--db", url()});
    QString err;
    ASSERT_TRUE(waitUntil([&] {
        err += QString::fromUtf8(station.readAllStandardError());
        return err.contains(QString::fromUtf8("— conectado"));
    }, 20000)) << err.toStdString();
    ::kill(static_cast<pid_t>(station.processId()), SIGINT);
    ASSERT_TRUE(station.waitForFinished(20000));
    err += QString::fromUtf8(station.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("1 registros esperam o banco outro: `vektool-cli records sync --db %1`").arg(elsewhere)))
        << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Todos os registros chegaram"))) << err.toStdString();
}

}  // namespace
}  // namespace vek::testing
