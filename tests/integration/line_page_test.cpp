// The line's page as a manager meets it: `records serve` over a real
// PostgreSQL server filled by a real station run, read through its API and
// in a real browser (headless Chromium), and attacked with odd requests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <vector>

#include "pg_test_server.h"
#include "pty_host.h"
#include "wait_for.h"

namespace vek::testing {
namespace {

sim::Identity unitNo(int n) {
    sim::Identity id;
    id.id = {0x2000u + static_cast<std::uint32_t>(n), 0x22222222, 0x33333333};
    return id;
}

// Sends `signal` to the server and every process of it (its backends too:
// a connection already open is served by one of those).
void signalServer(qint64 pid, int signal) {
    std::vector<pid_t> tree{static_cast<pid_t>(pid)};
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid ...: the command may hold spaces.
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1].toLongLong() == pid) tree.push_back(static_cast<pid_t>(entry.toInt()));
    }
    for (pid_t p : tree) ::kill(p, signal);
}

struct Answer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// One request on a connection of its own, as written (no client library
// that would mend an odd one).
Answer raw(quint16 port, const QByteArray& request, int ms = 5000) {
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    Answer a;
    if (!s.waitForConnected(ms)) return a;
    s.write(request);
    s.waitForBytesWritten(ms);
    QByteArray all;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && s.state() == QAbstractSocket::ConnectedState) {
        if (s.waitForReadyRead(200)) all += s.readAll();
        const qsizetype end = all.indexOf("\r\n\r\n");
        if (end >= 0) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Content-Length: (\\d+)"),
                                                                 QRegularExpression::CaseInsensitiveOption)
                                                  .match(QString::fromLatin1(all.left(end)));
            if (m.hasMatch() && all.size() >= end + 4 + m.captured(1).toInt()) break;
        }
    }
    all += s.readAll();
    const qsizetype end = all.indexOf("\r\n\r\n");
    a.head = all.left(end);
    a.body = end >= 0 ? all.mid(end + 4) : QByteArray();
    a.status = all.mid(9, 3).toInt();
    return a;
}

Answer get(quint16 port, const QByteArray& path, const QByteArray& extra = {}) {
    return raw(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                         "\r\nConnection: close\r\n" + extra + "\r\n");
}

class LinePageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::PgSuiteServer::setUp(); }
    static void TearDownTestSuite() { test::PgSuiteServer::tearDown(); }

    void SetUp() override {
        if (!test::PgSuiteServer::skip().empty()) GTEST_SKIP() << test::PgSuiteServer::skip();
        std::string error;
        ASSERT_TRUE(test::PgSuiteServer::start(&error)) << error;
        server_ = &test::PgSuiteServer::server();
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("XDG_DATA_HOME", data_.filePath("data"));
        env_.insert("XDG_CONFIG_HOME", data_.filePath("config"));
        env_.insert("PGPASSWORD", server_->password());
        env_.insert("PGPASSFILE", data_.filePath("none"));
    }
    void TearDown() override {
        if (serve_.state() != QProcess::NotRunning) {
            serve_.terminate();
            serve_.waitForFinished(5000);
        }
    }
    QString url() const {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/postgres").arg(server_->user()).arg(server_->port());
    }
    QByteArray cli(const QStringList& args, int* code = nullptr) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral(VEKTOOL_CLI), args);
        EXPECT_TRUE(p.waitForFinished(60000)) << args.join(' ').toStdString();
        if (code) *code = p.exitCode();
        return p.readAllStandardOutput();
    }
    // Three units on a station, one whose read-back stops answering.
    void fillByAStation() {
        std::vector<std::unique_ptr<sim::PtyHost>> units;
        QStringList ports;
        for (int n = 1; n <= 3; ++n) {
            units.push_back(std::make_unique<sim::PtyHost>(unitNo(n)));
            if (n == 3) units.back()->withUnit([](sim::UnitSim& u) { u.faults().silentAfterReads = 1; });
            units.back()->start();
            ports << QString::fromStdString(units.back()->devicePath());
        }
        int code = -1;
        cli({"station", "--preset", "default", "--ports", ports.join(','), "--db", url(), "--count", "3", "--quiet"}, &code);
        ASSERT_EQ(code, 1) << "two passed, one failed";
    }
    // Starts `records serve` on a free port and waits for its first figures.
    void serve(const QStringList& extra = {}) {
        // A short bound on the server, so a stopped one is named in seconds.
        QProcessEnvironment env = env_;
        env.insert("VEKTOOL_SERVER_BOUND_MS", "3000");
        serve_.setProcessEnvironment(env);
        serve_.start(QStringLiteral(VEKTOOL_CLI),
                     QStringList{"records", "serve", "--listen", "127.0.0.1:0", "--db", readerUrl_.isEmpty() ? url() : readerUrl_,
                                 "--refresh", "1"} + extra);
        QString said;
        ASSERT_TRUE(waitUntil([&] {
            said += QString::fromUtf8(serve_.readAllStandardError());
            const auto m = QRegularExpression(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/")).match(said);
            if (m.hasMatch()) port_ = static_cast<quint16>(m.captured(1).toUInt());
            return port_ != 0;
        }, 10000)) << said.toStdString();
        ASSERT_TRUE(waitUntil([&] { return get(port_, "/healthz").status == 200; }, 15000));
        EXPECT_FALSE(said.contains(server_->password()) || said.contains(url()));
    }
    QJsonObject json(const QByteArray& path) { return QJsonDocument::fromJson(get(port_, path).body).object(); }

    // The page as Chromium renders it, scripts run; a picture too when asked.
    QString browse(const QString& query, const QString& picture = {}) {
        const QString browser = QStringLiteral("/usr/bin/chromium");
        if (!QFile::exists(browser)) return {};
        QStringList args{"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--window-size=1600,1000",
                         "--virtual-time-budget=5000", "--user-data-dir=" + data_.filePath("chromium")};
        args << (picture.isEmpty() ? QStringLiteral("--dump-dom") : QStringLiteral("--screenshot=") + picture);
        args << QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(query);
        QProcess p;
        p.start(browser, args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString element(const QString& dom, const QString& id) {
        const auto m = QRegularExpression(QStringLiteral("id=\"%1\"[^>]*>([^<]*)<").arg(id)).match(dom);
        return m.hasMatch() ? m.captured(1) : QString();
    }

    test::PgTestServer* server_ = nullptr;
    QTemporaryDir data_;
    QProcessEnvironment env_;
    QProcess serve_;
    quint16 port_ = 0;
    QString readerUrl_;
};

TEST_F(LinePageTest, TheApiGivesTheSummaryOfTheCommandLine) {
    fillByAStation();
    serve();
    const QJsonObject served = json("/api/summary");
    const QJsonObject summary = QJsonDocument::fromJson(cli({"records", "--summary", "--json", "--db", url(),
                                                             "--since", QDate::currentDate().toString(Qt::ISODate)}))
                                    .object();
    ASSERT_FALSE(summary.isEmpty());
    for (const char* key : {"runs", "units", "reasons"}) EXPECT_EQ(served[key], summary[key]) << key;
    EXPECT_EQ(served["units"].toObject()["passed"].toInt(), 2);
    EXPECT_EQ(served["units"].toObject()["failed"].toInt(), 1);
    EXPECT_TRUE(served["stale_since"].isNull());
    const QJsonArray stations = json("/api/stations")["stations"].toArray();
    ASSERT_EQ(stations.size(), 1);
    EXPECT_FALSE(stations[0].toObject()["silent"].toBool());
    // Nothing of the database's address in what is served.
    for (const QByteArray& path : {QByteArray("/"), QByteArray("/api/summary"), QByteArray("/api/stations"), QByteArray("/healthz")}) {
        const Answer a = get(port_, path);
        EXPECT_FALSE(a.body.contains(server_->password().toUtf8()) || a.body.contains(url().toUtf8()) ||
                     a.body.contains(QByteArray::number(server_->port())))
            << path.constData();
        EXPECT_TRUE(a.head.contains("Content-Security-Policy: default-src 'self'")) << path.constData();
        EXPECT_TRUE(a.head.contains("X-Content-Type-Options: nosniff")) << path.constData();
    }
}

TEST_F(LinePageTest, ARoleThatMayOnlyReadServesThePage) {
    fillByAStation();
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("grant"));
        admin.setHostName(QStringLiteral("127.0.0.1"));
        admin.setPort(server_->port());
        admin.setUserName(server_->user());
        admin.setPassword(server_->password());
        admin.setDatabaseName(QStringLiteral("postgres"));
        ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
        QSqlQuery q(admin);
        for (const QString& sql : {QStringLiteral("DROP ROLE IF EXISTS linha_leitura"),
                                   QStringLiteral("CREATE ROLE linha_leitura LOGIN PASSWORD '%1'").arg(server_->password()),
                                   QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO linha_leitura")})
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grant"));
    readerUrl_ = QStringLiteral("postgresql://linha_leitura@127.0.0.1:%1/postgres").arg(server_->port());
    serve();
    EXPECT_EQ(json("/api/summary")["units"].toObject()["passed"].toInt(), 2);
    EXPECT_EQ(json("/api/stations")["stations"].toArray().size(), 1);
}

TEST_F(LinePageTest, TheBrowserShowsTheFiguresInItsLanguage) {
    if (!QFile::exists(QStringLiteral("/usr/bin/chromium"))) GTEST_SKIP() << "chromium is not installed";
    fillByAStation();
    serve();
    const QString pictures = qEnvironmentVariable("VEK_SCREENSHOTS");
    struct Case {
        const char* query;
        const char* passedLabel;
        const char* reasonsLabel;
        const char* picture;
    };
    for (const Case& c : {Case{"?lang=pt", "Aprovadas", "Principais causas de falha", "line-page.png"},
                          Case{"?lang=en", "Passed", "Main failure causes", "line-page-en.png"}}) {
        const QString dom = browse(QString::fromLatin1(c.query));
        EXPECT_EQ(element(dom, "passed"), "2") << c.query;
        EXPECT_EQ(element(dom, "failed"), "1") << c.query;
        EXPECT_EQ(element(dom, "passed-label"), c.passedLabel) << c.query;
        EXPECT_EQ(element(dom, "reasons-label"), c.reasonsLabel) << c.query;
        EXPECT_TRUE(element(dom, "yield").startsWith("66")) << element(dom, "yield").toStdString();
        if (!pictures.isEmpty()) browse(QString::fromLatin1(c.query), QDir(pictures).filePath(QLatin1String(c.picture)));
    }
}

TEST_F(LinePageTest, AStoppedDatabaseLeavesTheLastFiguresMarkedAndAnsweredAtOnce) {
    fillByAStation();
    serve();
    ASSERT_GT(server_->pid(), 0);
    signalServer(server_->pid(), SIGSTOP);
    // New connections now hang; within the bound the figures say so.
    const bool marked = waitUntil([&] { return !json("/api/summary")["stale_since"].isNull(); }, 20000);
    QElapsedTimer one;
    one.start();
    const Answer answer = get(port_, "/api/summary");
    // Not a measure of speed: the database is stopped for good, and the answer
    // does not wait for it.
    EXPECT_LT(one.elapsed(), 5000) << "answered from the snapshot";
    const Answer health = get(port_, "/healthz");
    signalServer(server_->pid(), SIGCONT);
    EXPECT_EQ(health.status, 503);
    EXPECT_TRUE(marked);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(answer.body)["units"].toObject()["passed"].toInt(), 2) << "the last figures stay";
    // The database back, the figures are its own again.
    EXPECT_TRUE(waitUntil([&] { return json("/api/summary")["stale_since"].isNull(); }, 30000));
}

TEST_F(LinePageTest, HostileRequestsAreRefusedAndTheServerGoesOnAnswering) {
    serve();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port_) + "\r\n";
    struct Case {
        const char* name;
        QByteArray request;
        int status;
    };
    const Case cases[] = {
        {"POST", "POST /api/summary HTTP/1.1\r\n" + host + "Content-Length: 0\r\nConnection: close\r\n\r\n", 405},
        {"DELETE", "DELETE / HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 405},
        {"another host", "GET / HTTP/1.1\r\nHost: intranet.example:80\r\nConnection: close\r\n\r\n", 421},
        {"no host", "GET / HTTP/1.1\r\nConnection: close\r\n\r\n", 421},
        {"up and out", "GET /../../etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 404},
        {"a nul", "GET /page.js%00.html HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 404},
        {"long path", "GET /" + QByteArray(20000, 'a') + " HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 414},
        {"100 kB header", "GET / HTTP/1.1\r\n" + host + "X-Big: " + QByteArray(100000, 'b') + "\r\nConnection: close\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        const Answer a = raw(port_, c.request, 2000);
        // A request too large may also be cut off without an answer.
        if (c.status == 400 || c.status == 414)
            EXPECT_TRUE(a.status == c.status || a.status == 400 || a.status == 0) << c.name << ": " << a.status;
        else
            EXPECT_EQ(a.status, c.status) << c.name;
    }
    // Stored text is inserted as text: the page carries no inline script.
    const Answer page = get(port_, "/");
    EXPECT_EQ(page.status, 200);
    EXPECT_FALSE(QRegularExpression(QStringLiteral("<script>|<script [^>]*>[^<]")).match(QString::fromUtf8(page.body)).hasMatch() &&
                 !page.body.contains("application/json"));
    // Many idle connections, then a request: it is answered.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QStringLiteral("127.0.0.1"), port_);
    }
    for (auto& s : idle) s->waitForConnected(1000);
    EXPECT_EQ(raw(port_, "GET /healthz HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", 20000).status, 200);
}

}  // namespace
}  // namespace vek::testing
