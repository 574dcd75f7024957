// The record store on a real SQLite file in a temporary folder and on a real
// PostgreSQL server that this test starts on loopback (once for the suite):
// runs written as they go, runs left running by a crash, the schema's
// migration and refusal, the CSV export, the address rules, and the server
// going away in the middle of runs and coming back.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/records_viewer.h"
#include "records/record_store.h"
#include "records/records_query.h"
#include "records/records_texts.h"
#include "support/pg_test_server.h"
#include "wait_for.h"
#include "words/failure.h"

// Messages and failed comparisons show texts as text.
std::ostream& operator<<(std::ostream& os, const QString& text) { return os << '"' << text.toStdString() << '"'; }

namespace vek::records {
namespace {

using protocol::UnitId;
using protocol::Version;

// Wire order; shown word 3 first.
const UnitId kUnit{0x00C0FFEE, 0x12345678, 0x0BADF00D};
const QString kUnitText = QStringLiteral("0BADF00D 12345678 00C0FFEE");
const Version kOld{4, 0, 2, 46};
const Version kNew{4, 0, 2, 47};
const QString kConfig = QStringLiteral(R"({"ED_VMX_IN": "80", "CB_PING": true, "nome": "linha 3, \"norte\""})");
const ImageCheck kCheck{0xD7, 7981213};

QDateTime utc(int day, int h, int m, int s, int ms = 0) {
    return QDateTime(QDate(2024, 5, day), QTime(h, m, s, ms), Qt::UTC);
}

// A database connection of the test's own, to look behind the store's back.
class Db {
public:
    static Db sqlite(const QString& path) {
        Db db(QStringLiteral("QSQLITE"));
        db.handle().setDatabaseName(path);
        db.open();
        return db;
    }
    static Db postgres(const test::PgTestServer& server, const QString& database) {
        Db db(QStringLiteral("QPSQL"));
        QSqlDatabase h = db.handle();
        h.setHostName(QStringLiteral("127.0.0.1"));
        h.setPort(server.port());
        h.setUserName(server.user());
        h.setPassword(server.password());
        h.setDatabaseName(database);
        db.open();
        return db;
    }
    Db(Db&& other) noexcept : name_(std::exchange(other.name_, QString())) {}
    ~Db() {
        if (name_.isEmpty()) return;
        handle().close();
        QSqlDatabase::removeDatabase(name_);
    }

    bool exec(const QString& sql) {
        QSqlQuery q(handle());
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok;
    }
    QVariant scalar(const QString& sql) {
        QSqlQuery q(handle());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }
    int count(const QString& where = QStringLiteral("1 = 1")) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM runs WHERE ") + where).toInt();
    }
    QSqlDatabase handle() const { return QSqlDatabase::database(name_, false); }

private:
    explicit Db(const QString& driver) : name_(QStringLiteral("records-test-%1").arg(++made)) {
        QSqlDatabase::addDatabase(driver, name_);
    }
    void open() {
        QSqlDatabase h = handle();
        EXPECT_TRUE(h.open()) << h.lastError().text().toStdString();
    }
    static inline int made = 0;
    QString name_;
};

QString quoted(const QString& id) { return u'\'' + id + u'\''; }

// The schema as the first release of the store made it, with three runs of
// that time: one matched, one mismatched, one never verified.
void makeVersion1(Db& db) {
    for (const char* sql : {
             "CREATE TABLE schema_version (version INTEGER NOT NULL)",
             "INSERT INTO schema_version (version) VALUES (1)",
             "CREATE TABLE runs (id TEXT PRIMARY KEY, started_at TEXT NOT NULL, ended_at TEXT,"
             " station TEXT NOT NULL, port TEXT NOT NULL, unit_id TEXT, unit_type INTEGER, firmware_before TEXT,"
             " firmware_after TEXT, config_json TEXT, image_xor INTEGER, image_sum BIGINT, verify TEXT NOT NULL,"
             " verdict TEXT NOT NULL, failure_reason TEXT)",
             "INSERT INTO runs VALUES ('00000000-0000-4000-8000-000000000001', '2024-03-01T08:00:00.000Z',"
             " '2024-03-01T08:01:00.000Z', 'st-1', 'ttyACM0', '0BADF00D 12345678 00C0FFEE', 4, '4.0.2.46',"
             " '4.0.2.47', '{}', 215, 7981213, 'match', 'passed', NULL)",
             "INSERT INTO runs VALUES ('00000000-0000-4000-8000-000000000002', '2024-03-01T08:02:00.000Z',"
             " '2024-03-01T08:03:00.000Z', 'st-1', 'ttyACM1', '00000003 00000002 00000001', 41, '41.1.2.47',"
             " '41.1.2.47', '{}', 1, 2, 'mismatch at offset 1234', 'failed', 'leitura difere')",
             "INSERT INTO runs VALUES ('00000000-0000-4000-8000-000000000003', '2024-03-01T08:04:00.000Z',"
             " NULL, 'st-1', 'ttyACM0', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'not done', 'interrupted', NULL)",
         })
        db.exec(QString::fromLatin1(sql));
}

void expectMigrated(RecordStore& store, Db& db) {
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt(), 4);
    const auto runs = store.list({});
    ASSERT_TRUE(runs) << store.errorString();
    ASSERT_EQ(runs->size(), 3u);
    EXPECT_EQ((*runs)[0].verify, (Verify{Verify::Result::Match, 0}));
    EXPECT_EQ((*runs)[1].verify, (Verify{Verify::Result::Mismatch, 1234}));
    EXPECT_EQ((*runs)[2].verify, (Verify{Verify::Result::NotDone, 0}));
    EXPECT_EQ((*runs)[0].imageCheck, (ImageCheck{215, 7981213}));
    EXPECT_EQ((*runs)[1].failureReason, QStringLiteral("leitura difere"));
    // A sentence of no known kind keeps its words as the cause.
    EXPECT_EQ((*runs)[1].failureKind, QStringLiteral("other"));
    EXPECT_EQ((*runs)[1].failureValues.value(QStringLiteral("text")).toString(), QStringLiteral("leitura difere"));
    EXPECT_EQ((*runs)[2].verdict, Verdict::Interrupted);
    EXPECT_EQ((*runs)[2].failureKind, QStringLiteral("interrupted"));
    EXPECT_TRUE((*runs)[0].failureKind.isEmpty());
    EXPECT_FALSE((*runs)[0].qr);

    // The columns the new version added take writes.
    const auto id = store.beginRun({.port = QStringLiteral("ttyACM2")});
    ASSERT_TRUE(id) << store.errorString();
    ASSERT_TRUE(store.updateRun(*id, {.qr = QrScan{QStringLiteral("0BADF00D1234567800C0FFEE"), true}}));
    ASSERT_TRUE(store.updateRun(*id, {.verify = Verify{Verify::Result::Mismatch, 77}}));
    const auto after = store.list({}, {.unitId = {}, .verdict = Verdict::Running});
    ASSERT_TRUE(after && after->size() == 1u) << store.errorString();
    EXPECT_EQ(after->front().qr, (QrScan{QStringLiteral("0BADF00D1234567800C0FFEE"), true}));
    EXPECT_EQ(after->front().verify, (Verify{Verify::Result::Mismatch, 77}));
}

// One unit's road as the station records it: identified on older firmware,
// updated, identified again, configured, read back, label scanned, ended.
void recordRoad(RecordStore& store, const QString& id, Verdict verdict = Verdict::Passed) {
    ASSERT_TRUE(store.updateRun(id, {.unitId = kUnit, .firmwareBefore = kOld})) << store.errorString();
    ASSERT_TRUE(store.updateRun(id, {.firmwareAfter = kNew})) << store.errorString();
    ASSERT_TRUE(store.updateRun(id, {.configJson = kConfig, .imageCheck = kCheck})) << store.errorString();
    ASSERT_TRUE(store.updateRun(id, {.verify = Verify{Verify::Result::Match, 0}})) << store.errorString();
    ASSERT_TRUE(store.updateRun(id, {.qr = QrScan{QStringLiteral("0BADF00D1234567800C0FFEE"), true}}))
        << store.errorString();
    const QString reason = verdict == Verdict::Failed ? QStringLiteral("etiqueta trocada") : QString();
    ASSERT_TRUE(store.endRun(id, {.verdict = verdict, .failureReason = reason})) << store.errorString();
}

void expectRoad(const Run& run, Verdict verdict = Verdict::Passed) {
    EXPECT_EQ(run.unitId, kUnitText);
    EXPECT_EQ(run.unitType, 4);
    EXPECT_EQ(run.firmwareBefore, QStringLiteral("4.0.2.46"));
    EXPECT_EQ(run.firmwareAfter, QStringLiteral("4.0.2.47"));
    EXPECT_EQ(run.configJson, kConfig);
    EXPECT_EQ(run.imageCheck, kCheck);
    EXPECT_EQ(run.verify.result, Verify::Result::Match);
    EXPECT_EQ(run.qr, (QrScan{QStringLiteral("0BADF00D1234567800C0FFEE"), true}));
    EXPECT_EQ(run.verdict, verdict);
    EXPECT_TRUE(run.endedAt.isValid());
    EXPECT_GE(run.endedAt, run.startedAt);
}

std::optional<Run> findRun(const std::vector<Run>& runs, const QString& id) {
    for (const Run& run : runs)
        if (run.id == id) return run;
    return std::nullopt;
}

// --- The local file ---------------------------------------------------------

class LocalRecords : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("records")) const {
        return dir_.filePath(QStringLiteral("station/") + name + QStringLiteral(".sqlite"));
    }
    RecordStore::Options options(const QString& station = QStringLiteral("st-1")) const {
        return {.url = {}, .localPath = path(), .station = station};
    }
    QTemporaryDir dir_;
};

TEST_F(LocalRecords, RunIsWrittenAsItGoesAndReadBackWhole) {
    RecordStore store(options());
    ASSERT_TRUE(store.open()) << store.errorString();
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(store.description(), path());

    const auto id = store.beginRun({.port = QStringLiteral("ttyACM0"), .id = {}, .startedAt = utc(6, 7, 8, 9, 123)});
    ASSERT_TRUE(id) << store.errorString();
    EXPECT_FALSE(QUuid::fromString(*id).isNull());

    // Written before the run goes on, and read by anyone else opening the file.
    {
        Db db = Db::sqlite(path());
        EXPECT_EQ(db.count(QStringLiteral("verdict = 'running' AND id = ") + quoted(*id)), 1);
    }
    ASSERT_TRUE(store.updateRun(*id, {.unitId = kUnit, .firmwareBefore = kOld}));
    {
        const auto runs = store.list({});
        ASSERT_TRUE(runs && runs->size() == 1u) << store.errorString();
        EXPECT_EQ(runs->front().unitId, kUnitText);
        EXPECT_EQ(runs->front().unitType, 4);
        EXPECT_EQ(runs->front().firmwareBefore, QStringLiteral("4.0.2.46"));
        EXPECT_TRUE(runs->front().firmwareAfter.isEmpty());
        EXPECT_EQ(runs->front().verdict, Verdict::Running);
    }
    ASSERT_TRUE(store.updateRun(*id, {.firmwareAfter = kNew, .configJson = kConfig, .imageCheck = kCheck}));
    ASSERT_TRUE(store.updateRun(*id, {.verify = Verify{Verify::Result::Mismatch, 1234}}));
    ASSERT_TRUE(store.updateRun(*id, {.qr = QrScan{QStringLiteral("0BADF00D1234567800C0FFEF"), false}}));
    ASSERT_TRUE(store.endRun(*id, {.verdict = Verdict::Failed,
                                   .failureReason = QStringLiteral("Configuração lida difere na posição 1234"),
                                   .endedAt = utc(6, 7, 9, 0, 5)}));

    // A caller's id, in any spelling QUuid reads, is kept in one spelling.
    const auto own = store.beginRun(
        {.port = QStringLiteral("ttyACM1"), .id = QStringLiteral("{A0EEBC99-9C0B-4EF8-BB6D-6BB9BD380A11}")});
    ASSERT_TRUE(own) << store.errorString();
    EXPECT_EQ(*own, QStringLiteral("a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11"));

    RecordStore reopened(options());
    ASSERT_TRUE(reopened.open()) << reopened.errorString();
    const auto runs = reopened.list({}, {.station = QStringLiteral("st-1"), .unitId = kUnitText, .verdict = {}});
    ASSERT_TRUE(runs && runs->size() == 1u) << reopened.errorString();
    const records::Run expected{.id = *id,
                       .startedAt = utc(6, 7, 8, 9, 123),
                       .endedAt = utc(6, 7, 9, 0, 5),
                       .station = QStringLiteral("st-1"),
                       .port = QStringLiteral("ttyACM0"),
                       .unitId = kUnitText,
                       .unitType = 4,
                       .firmwareBefore = QStringLiteral("4.0.2.46"),
                       .firmwareAfter = QStringLiteral("4.0.2.47"),
                       .configJson = kConfig,
                       .imageCheck = kCheck,
                       .verify = {Verify::Result::Mismatch, 1234},
                       .qr = QrScan{QStringLiteral("0BADF00D1234567800C0FFEF"), false},
                       .verdict = Verdict::Failed,
                       .failureReason = QStringLiteral("Configuração lida difere na posição 1234"),
                       .instance = store.instance()};
    EXPECT_EQ(runs->front(), expected);
    EXPECT_EQ(reopened.list(utc(6, 7, 8, 9, 124))->size(), 1u) << "only the later run";
}

TEST_F(LocalRecords, BadInputIsRefusedClearlyAndChangesNothing) {
    RecordStore store(options());
    ASSERT_TRUE(store.open()) << store.errorString();
    const auto id = store.beginRun({.port = QStringLiteral("ttyACM0")});
    ASSERT_TRUE(id);
    ASSERT_TRUE(store.updateRun(*id, {.unitId = kUnit, .configJson = kConfig}));
    const auto before = store.list({});

    EXPECT_FALSE(store.beginRun({.port = QStringLiteral("ttyACM0"), .id = QStringLiteral("run-7")}));
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("run-7"))) << store.errorString();
    EXPECT_FALSE(store.beginRun({.port = QStringLiteral("ttyACM0"), .id = *id}));
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("já existe"))) << store.errorString();

    // Nothing of a refused update is applied, not even its valid fields.
    EXPECT_FALSE(store.updateRun(*id, {.firmwareBefore = kOld, .configJson = QStringLiteral("{\"ED_VMX_IN\": ")}));
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("JSON"))) << store.errorString();
    EXPECT_FALSE(store.updateRun(QStringLiteral("00000000-0000-4000-8000-00000000abcd"), {.firmwareBefore = kOld}));
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("desconhecida"))) << store.errorString();
    EXPECT_FALSE(store.endRun(*id, {.verdict = Verdict::Running}));
    EXPECT_EQ(store.list({}), before);

    ASSERT_TRUE(store.endRun(*id, {.verdict = Verdict::Passed}));
    EXPECT_TRUE(store.beginRun({})) << "a run without a port is still recorded: " << store.errorString();
    const auto ended = store.list({});
    EXPECT_FALSE(store.updateRun(*id, {.firmwareAfter = kNew}));
    EXPECT_FALSE(store.endRun(*id, {.verdict = Verdict::Failed}));
    EXPECT_EQ(store.list({}), ended);
}

TEST_F(LocalRecords, OnlyRunsOfADeadStationAreInterruptedAndAListingMarksNothing) {
    std::optional<QString> cut, done, elsewhere;
    // Another station on the same file, alive throughout.
    RecordStore other(options(QStringLiteral("st-2")));
    ASSERT_TRUE(other.open()) << other.errorString();
    elsewhere = other.beginRun({.port = QStringLiteral("ttyACM9")});
    {
        RecordStore store(options());
        ASSERT_TRUE(store.open()) << store.errorString();
        cut = store.beginRun({.port = QStringLiteral("ttyACM0")});
        ASSERT_TRUE(cut && store.updateRun(*cut, {.unitId = kUnit, .firmwareBefore = kOld}));
        done = store.beginRun({.port = QStringLiteral("ttyACM1")});
        ASSERT_TRUE(done && store.endRun(*done, {.verdict = Verdict::Passed}));
        // The store goes without ending its runs, as a crash would leave them.
    }
    {
        RecordStore reader({.localPath = path(), .station = QStringLiteral("st-1"), .access = Access::Reader});
        ASSERT_TRUE(reader.open()) << reader.errorString();
        EXPECT_TRUE(reader.interruptedRuns().isEmpty());
        const auto listed = reader.list({}, {.verdict = Verdict::Running});
        ASSERT_TRUE(listed) << reader.errorString();
        EXPECT_EQ(listed->size(), 2u) << "a listing marks nothing";
    }
    RecordStore store(options());
    ASSERT_TRUE(store.open()) << store.errorString();
    EXPECT_EQ(store.interruptedRuns(), QStringList{*cut});

    const auto runs = store.list({});
    ASSERT_TRUE(runs && runs->size() == 3u) << store.errorString();
    const records::Run interrupted = *findRun(*runs, *cut);
    EXPECT_EQ(interrupted.verdict, Verdict::Interrupted);
    EXPECT_EQ(interrupted.failureReason, QString::fromUtf8(texts::kInterrupted.source));
    EXPECT_EQ(interrupted.unitId, kUnitText) << "what was learned stays";
    EXPECT_FALSE(interrupted.endedAt.isValid()) << "the end was not seen";
    EXPECT_EQ(findRun(*runs, *done)->verdict, Verdict::Passed);
    EXPECT_EQ(findRun(*runs, *elsewhere)->verdict, Verdict::Running) << "a live station's run is its own";
}

TEST_F(LocalRecords, MigratesAVersion1File) {
    QDir().mkpath(dir_.filePath(QStringLiteral("station")));
    {
        Db db = Db::sqlite(path());
        makeVersion1(db);
    }
    RecordStore store(options());
    ASSERT_TRUE(store.open()) << store.errorString();
    Db db = Db::sqlite(path());
    expectMigrated(store, db);
}

// A version-3 file written by stations in both languages, its reasons with
// their specifics built in: after the step to version 4 each cause counts
// once, whatever the language and the values, and nothing else of a row moved.
TEST_F(LocalRecords, SentencesInBothLanguagesRankByKindAfterTheStepToVersion4) {
    struct Row {
        const char* reason;
        const char* kind;
        const char* values;
    };
    const Row rows[] = {
        {"o Vek está em modo de operação", "operation-mode", "{}"},
        {"o Vek está em modo de operação", "operation-mode", "{}"},
        {"the Vek is in operation mode", "operation-mode", "{}"},
        {"a configuração lida de volta difere da gravada a partir do byte 12 (gravado 0xA5, lido 0x0F)",
         "read-back-differs", R"({"offset":12,"read":15,"wrote":165})"},
        {"the configuration read back differs from the one written from byte 700 on (written 0xFF, read 0x00)",
         "read-back-differs", R"({"offset":700,"read":0,"wrote":255})"},
        {"o Vek foi desconectado durante: gravando configuração", "port-lost", R"({"operation":"write"})"},
        {"the Vek was disconnected during: updating firmware", "port-lost", R"({"operation":"firmware"})"},
        {"identificador repetido: o mesmo Id está na porta ttyACM4", "duplicate-id", R"({"otherPort":"ttyACM4"})"},
        {"um motivo de outra versão", "other", R"({"text":"um motivo de outra versão"})"},
    };
    QDir().mkpath(dir_.filePath(QStringLiteral("station")));
    {
        Db db = Db::sqlite(path());
        makeVersion1(db);
        db.exec(QStringLiteral("DELETE FROM runs"));
        // Up to version 3 as that release left it: the steps the tool takes.
        QSqlDatabase h = db.handle();
        for (const char* sql : {"ALTER TABLE runs ADD COLUMN verify_offset BIGINT", "ALTER TABLE runs ADD COLUMN qr_label TEXT",
                                "ALTER TABLE runs ADD COLUMN qr_match INTEGER", "ALTER TABLE runs ADD COLUMN instance TEXT",
                                "ALTER TABLE runs ADD COLUMN config_source TEXT", "ALTER TABLE runs ADD COLUMN config_sha256 TEXT",
                                "ALTER TABLE runs ADD COLUMN firmware_target TEXT", "ALTER TABLE runs ADD COLUMN before_image TEXT",
                                "UPDATE schema_version SET version = 3"})
            db.exec(QString::fromLatin1(sql));
        int n = 0;
        for (const Row& r : rows) {
            QSqlQuery q(h);
            q.prepare(QStringLiteral("INSERT INTO runs (id, started_at, ended_at, station, port, unit_id, verify, verdict,"
                                     " failure_reason, instance) VALUES (?, ?, ?, ?, 'ttyACM0', ?, 'not done', 'failed', ?, 'gone')"));
            q.addBindValue(QStringLiteral("00000000-0000-4000-8000-%1").arg(++n, 12, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("2024-03-01T08:%1:00.000Z").arg(n, 2, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("2024-03-01T08:%1:30.000Z").arg(n, 2, 10, QLatin1Char('0')));
            q.addBindValue(n % 2 ? QStringLiteral("linha-pt") : QStringLiteral("line-en"));
            q.addBindValue(QStringLiteral("0BADF00D 12345678 %1").arg(n, 8, 16, QLatin1Char('0')).toUpper());
            q.addBindValue(QString::fromUtf8(r.reason));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    const auto everyColumnButTheKind = [this] {
        Db db = Db::sqlite(path());
        QSqlQuery q(db.handle());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT id, started_at, ended_at, station, port, unit_id, verify, verdict,"
                                          " failure_reason, instance FROM runs ORDER BY id")));
        QStringList out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 10; ++i) row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList before = everyColumnButTheKind();

    RecordStore store(options());
    ASSERT_TRUE(store.open()) << store.errorString();
    EXPECT_EQ(everyColumnButTheKind(), before) << "the step writes the kind and nothing else";
    const auto runs = store.list({});
    ASSERT_TRUE(runs && runs->size() == std::size(rows)) << store.errorString();
    for (const records::Run& run : *runs) {
        const auto it = std::find_if(std::begin(rows), std::end(rows),
                                     [&](const Row& r) { return run.failureReason == QString::fromUtf8(r.reason); });
        ASSERT_NE(it, std::end(rows));
        EXPECT_EQ(run.failureKind, QLatin1String(it->kind)) << it->reason;
        EXPECT_EQ(vek::words::valuesJson(run.failureValues), QString::fromUtf8(it->values)) << it->reason;
    }

    RecordsQuery query({.localPath = path()});
    ASSERT_TRUE(query.open()) << query.errorString().toStdString();
    const auto ranked = query.failureReasons({}, 10);
    ASSERT_TRUE(ranked) << query.errorString().toStdString();
    std::vector<std::pair<QString, int>> got;
    for (const auto& r : *ranked) got.emplace_back(r.kind, r.units);
    const std::vector<std::pair<QString, int>> want{{"operation-mode", 3}, {"port-lost", 2}, {"read-back-differs", 2},
                                                    {"duplicate-id", 1}, {"other", 1}};
    EXPECT_EQ(got, want);
}

TEST_F(LocalRecords, RefusesANewerOrForeignSchemaWithoutWriting) {
    struct Case {
        const char* name;
        std::vector<const char*> sql;
        const char* says;
    };
    const Case cases[] = {
        {"newer",
         {"CREATE TABLE schema_version (version INTEGER NOT NULL)", "INSERT INTO schema_version VALUES (5)",
          "CREATE TABLE runs (id TEXT PRIMARY KEY, started_at TEXT NOT NULL, verdict TEXT NOT NULL,"
          " operator TEXT)",
          "INSERT INTO runs VALUES ('x', '2024-05-06T07:00:00.000Z', 'running', 'ana')"},
         "versão 5 do esquema"},
        {"foreign", {"CREATE TABLE runs (id INTEGER PRIMARY KEY, lap_time REAL)"}, "não é um banco de registros"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        QDir().mkpath(QFileInfo(file).absolutePath());
        {
            Db db = Db::sqlite(file);
            for (const char* sql : c.sql) db.exec(QString::fromLatin1(sql));
        }
        QFile before(file);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();

        RecordStore store({.url = {}, .localPath = file, .station = QStringLiteral("st-1")});
        EXPECT_FALSE(store.open());
        EXPECT_TRUE(store.errorString().contains(QString::fromUtf8(c.says))) << store.errorString();
        EXPECT_TRUE(store.errorString().contains(file)) << store.errorString();
        EXPECT_FALSE(store.beginRun({.port = QStringLiteral("ttyACM0")}));

        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes) << "the file is untouched";
    }
}

TEST_F(LocalRecords, DefaultFileIsInTheApplicationsDataFolder) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
    {
        RecordStore store;
        EXPECT_TRUE(store.open()) << store.errorString();
        EXPECT_EQ(store.localPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                         QStringLiteral("/records.sqlite"));
        EXPECT_TRUE(store.localPath().startsWith(dir_.filePath(QStringLiteral("data/")))) << store.localPath();
        EXPECT_TRUE(QFile::exists(store.localPath()));
    }
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

TEST(RecordsCsv, OneLinePerRunForASpreadsheetWithNoFormulas) {
    const records::Run ended{.id = QStringLiteral("a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11"),
                    .startedAt = utc(6, 7, 8, 9, 123),
                    .endedAt = utc(6, 7, 9, 10, 456),
                    .station = QStringLiteral("st-1"),
                    .port = QStringLiteral("ttyACM0"),
                    .unitId = kUnitText,
                    .unitType = 4,
                    .firmwareBefore = QStringLiteral("4.0.2.46"),
                    .firmwareAfter = QStringLiteral("4.0.2.47"),
                    .configJson = QStringLiteral(R"({"ED_VMX_IN":"80","nome":"a, b"})"),
                    .imageCheck = kCheck,
                    .verify = {Verify::Result::Mismatch, 1234},
                    .qr = QrScan{QStringLiteral("0BADF00D1234567800C0FFEE"), true},
                    .verdict = Verdict::Failed,
                    .failureReason = QStringLiteral("Linha 1\nlinha 2")};
    const records::Run running{.id = QStringLiteral("b0eebc99-9c0b-4ef8-bb6d-6bb9bd380a12"),
                      .startedAt = utc(6, 7, 10, 0),
                      .station = QStringLiteral("=HYPERLINK(\"x\")"),
                      .port = QStringLiteral("-ttyACM1"),
                      .failureReason = QStringLiteral("@SUM(A1); +1")};
    records::Run fromFile = ended;
    fromFile.configJson = QStringLiteral("{\n    \"nome\": \"a, b\",\n    \"ED_VMX_IN\": \"80\"\n}\n");
    fromFile.configSource = QStringLiteral("linha3.json");
    fromFile.configSha256 = QStringLiteral("ab12");
    fromFile.firmwareTarget = QStringLiteral("2.47");
    fromFile.beforeImage = QByteArray("\x01\xFE", 2);
    const QString expected = QChar(0xFEFF) + QStringLiteral(
        "id,started_at,ended_at,station,port,unit_id,unit_type,firmware_before,firmware_after,config_json,"
        "image_xor,image_sum,verify,verify_offset,qr_label,qr_match,verdict,failure_reason,instance,config_source,"
        "config_sha256,firmware_target,before_image,failure_kind,failure_values\r\n"
        "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11,2024-05-06T07:08:09.123Z,2024-05-06T07:09:10.456Z,st-1,ttyACM0,"
        "0BADF00D 12345678 00C0FFEE,4,4.0.2.46,4.0.2.47,\"{\"\"ED_VMX_IN\"\":\"\"80\"\",\"\"nome\"\":\"\"a, b\"\"}\","
        "215,7981213,mismatch,1234,0BADF00D1234567800C0FFEE,1,failed,Linha 1 linha 2,,linha3.json,ab12,2.47,01fe,,\r\n"
        "b0eebc99-9c0b-4ef8-bb6d-6bb9bd380a12,2024-05-06T07:10:00.000Z,,\"'=HYPERLINK(\"\"x\"\")\",'-ttyACM1,,,,,,,,not done,,,,"
        "running,\"'@SUM(A1); +1\",,,,,,,\r\n");
    EXPECT_EQ(toCsv({fromFile, running}), expected);
    EXPECT_EQ(toCsv({}), expected.left(expected.indexOf(u'\n') + 1));
}

// Addresses are judged before anything is opened or created.
TEST(RecordsAddress, BadAddressesAreRefusedWithoutShowingAPassword) {
    struct Case {
        const char* url;
        const char* says;
        const char* shows;
    };
    const char* password = "não pode conter senha";
    const Case cases[] = {
        {"postgresql://vek:s3cret@127.0.0.1:5432/runs", password, "postgresql://vek@127.0.0.1:5432/runs"},
        {"postgres://vek:s3cret@db.local/runs", password, "postgres://vek@db.local/runs"},
        {"postgresql://vek@127.0.0.1/runs?password=s3cret", password, "postgresql://vek@127.0.0.1/runs"},
        {"postgresql://vek:s3cret@127.0.0.1:porta/runs", password, "postgresql://vek@127.0.0.1:porta/runs"},
        {"postgresql://vek@127.0.0.1/runs?sslpassword=s3cret", "sslpassword", "postgresql://vek@127.0.0.1/runs"},
        {"postgresql://vek@127.0.0.1/runs?sslmode=bogus", "sslmode", "postgresql://vek@127.0.0.1/runs"},
        {"mysql://vek@127.0.0.1/runs", "inválido", "mysql://vek@127.0.0.1/runs"},
        {"postgresql://vek@/runs", "inválido", "postgresql://vek@/runs"},
        {"postgresql://vek@127.0.0.1:5432/", "inválido", "postgresql://vek@127.0.0.1:5432/"},
        // Every other form a password can take.
        {"vek:s3cret@127.0.0.1/runs", password, "vek@127.0.0.1/runs"},
        {"postgresql:/vek:s3cret@127.0.0.1/runs", password, "postgresql:/vek@127.0.0.1/runs"},
        {"POSTGRESQL://vek:s3c@ret@127.0.0.1/runs", password, "POSTGRESQL://vek@127.0.0.1/runs"},
        {"host=127.0.0.1 user=vek password=s3cret dbname=runs", password, "password=*** dbname=runs"},
        {"host=127.0.0.1 PASSWORD = 's3cret and more' dbname=runs", password, "PASSWORD = *** dbname=runs"},
        {"host=127.0.0.1 user=vek dbname=runs", "inválido", "host=127.0.0.1"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const QString local = dir.filePath(QStringLiteral("records.sqlite"));
        RecordStore store({.url = QString::fromLatin1(c.url), .localPath = local, .station = {}});
        EXPECT_FALSE(store.open());
        const QString message = store.errorString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message;
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.shows))) << message;
        EXPECT_FALSE(message.contains(QStringLiteral("s3cret"))) << message;
        EXPECT_FALSE(QFile::exists(local)) << "nothing made for a refused address";
    }

    QString error;
    const auto url = parseDatabaseUrl(QStringLiteral("postgres://vek@127.0.0.1:6543/runs?sslmode=require"), &error);
    ASSERT_TRUE(url) << error;
    EXPECT_EQ(url->display(), QStringLiteral("postgresql://vek@127.0.0.1:6543/runs?sslmode=require"));
    // Keepalives and the connect time-out within the bound; sslmode as given.
    EXPECT_EQ(url->connectOptions(10000),
              QStringLiteral("connect_timeout=2;keepalives=1;keepalives_idle=3;keepalives_interval=3;keepalives_count=2;"
                             "tcp_user_timeout=10000;sslmode=require"));
}

// --- The shared server --------------------------------------------------------

class SharedRecords : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::PgSuiteServer::setUp(); }
    static void TearDownTestSuite() { test::PgSuiteServer::tearDown(); }

    void SetUp() override {
        if (!test::PgSuiteServer::skip().empty()) GTEST_SKIP() << test::PgSuiteServer::skip();
        std::string error;
        ASSERT_TRUE(test::PgSuiteServer::start(&error)) << error;
        server_ = &test::PgSuiteServer::server();
        database_ = QStringLiteral("runs_%1").arg(++databases_);
        Db admin = Db::postgres(*server_, QStringLiteral("postgres"));
        ASSERT_TRUE(admin.exec(QStringLiteral("CREATE DATABASE ") + database_));
        qputenv("PGPASSWORD", server_->password().toUtf8());
        // Never the developer's own ~/.pgpass.
        qputenv("PGPASSFILE", dir_.filePath(QStringLiteral("none")).toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("PGPASSWORD");
        qunsetenv("PGPASSFILE");
    }

    QString url() const {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3")
            .arg(server_->user())
            .arg(server_->port())
            .arg(database_);
    }
    QString localPath(const QString& name) const { return dir_.filePath(name + QStringLiteral(".sqlite")); }
    RecordStore::Options options(const QString& station, const QString& local) const {
        return {.url = url(), .localPath = localPath(local), .station = station, .retryGapMs = 0};
    }
    Db server() const { return Db::postgres(*server_, database_); }
    void restartServer() {
        QString error;
        ASSERT_TRUE(server_->start(&error)) << error.toStdString();
    }

    test::PgTestServer* server_ = nullptr;
    static inline int databases_ = 0;
    QString database_;
    QTemporaryDir dir_;
};

TEST_F(SharedRecords, RunsAreRecordedOnTheServer) {
    RecordStore store(options(QStringLiteral("st-1"), QStringLiteral("a")));
    ASSERT_TRUE(store.open()) << store.errorString();
    EXPECT_TRUE(store.sharedConnected()) << store.errorString();
    EXPECT_EQ(store.description(), url());

    const auto id = store.beginRun({.port = QStringLiteral("ttyACM0")});
    ASSERT_TRUE(id) << store.errorString();
    Db db = server();
    EXPECT_EQ(db.count(QStringLiteral("verdict = 'running' AND id = ") + quoted(*id)), 1);
    recordRoad(store, *id);
    EXPECT_EQ(store.pendingUploads(), 0);

    EXPECT_EQ(db.count(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT firmware_after FROM runs")).toString(), QStringLiteral("4.0.2.47"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT config_json FROM runs")).toString(), kConfig);
    EXPECT_EQ(Db::sqlite(localPath(QStringLiteral("a"))).count(), 0) << "nothing kept locally";

    const auto runs = store.list(QDateTime::currentDateTimeUtc().addSecs(-60));
    ASSERT_TRUE(runs && runs->size() == 1u) << store.errorString();
    expectRoad(runs->front());
    EXPECT_EQ(runs->front().station, QStringLiteral("st-1"));

    // A server restarted between two writes leaves the store holding a dead
    // connection; the write after it still reaches the server, not the queue.
    const auto next = store.beginRun({.port = QStringLiteral("ttyACM1")});
    ASSERT_TRUE(next);
    ASSERT_TRUE(server_->stop());
    restartServer();
    ASSERT_TRUE(store.updateRun(*next, {.unitId = kUnit})) << store.errorString();
    EXPECT_EQ(store.pendingUploads(), 0);
    EXPECT_EQ(server().count(QStringLiteral("unit_id IS NOT NULL AND id = ") + quoted(*next)), 1);
}

TEST_F(SharedRecords, PasswordComesFromTheEnvironmentOrAPasswordFile) {
    qunsetenv("PGPASSWORD");
    RecordStore store(options(QStringLiteral("st-1"), QStringLiteral("a")));
    ASSERT_TRUE(store.open()) << store.errorString();
    EXPECT_FALSE(store.sharedConnected()) << "no password anywhere";
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("password"))) << store.errorString();
    EXPECT_TRUE(store.errorString().contains(url())) << store.errorString();
    const auto id = store.beginRun({.port = QStringLiteral("ttyACM0")});
    ASSERT_TRUE(id) << store.errorString();
    EXPECT_EQ(store.pendingUploads(), 1);

    auto writePassFile = [&](const QString& file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile pass(file);
        ASSERT_TRUE(pass.open(QIODevice::WriteOnly));
        pass.write(QStringLiteral("127.0.0.1:%1:*:%2:%3\n")
                       .arg(server_->port())
                       .arg(server_->user(), server_->password())
                       .toUtf8());
        pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    };
    const QString passFile = dir_.filePath(QStringLiteral("pgpass"));
    writePassFile(passFile);
    qputenv("PGPASSFILE", passFile.toLocal8Bit());
    EXPECT_TRUE(store.retry()) << store.errorString();
    EXPECT_TRUE(store.sharedConnected());
    EXPECT_EQ(store.pendingUploads(), 0);
    EXPECT_EQ(server().count(QStringLiteral("id = ") + quoted(*id)), 1);

    // ~/.pgpass itself, with the home folder moved to the test's.
    const QByteArray home = qgetenv("HOME");
    const QString fakeHome = dir_.filePath(QStringLiteral("home"));
    writePassFile(fakeHome + QStringLiteral("/.pgpass"));
    qunsetenv("PGPASSFILE");
    qputenv("HOME", fakeHome.toLocal8Bit());
    RecordStore second(options(QStringLiteral("st-2"), QStringLiteral("b")));
    EXPECT_TRUE(second.open()) << second.errorString();
    EXPECT_TRUE(second.sharedConnected()) << second.errorString();
    qputenv("HOME", home);
}

TEST_F(SharedRecords, AddressWithThePasswordIsRefusedEvenThoughItWouldWork) {
    const QString withPassword = QStringLiteral("postgresql://%1:%2@127.0.0.1:%3/%4")
                                     .arg(server_->user(), server_->password())
                                     .arg(server_->port())
                                     .arg(database_);
    RecordStore store({.url = withPassword, .localPath = localPath(QStringLiteral("a")), .station = {}});
    EXPECT_FALSE(store.open());
    EXPECT_TRUE(store.errorString().contains(url())) << store.errorString();
    EXPECT_FALSE(store.errorString().contains(server_->password())) << store.errorString();
    EXPECT_EQ(server().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE tablename = 'runs'")).toInt(), 0)
        << "not even connected";
}

TEST_F(SharedRecords, ServerAwayMidRunQueuesLocallyAndEveryRunArrivesOnceAndWhole) {
    RecordStore a(options(QStringLiteral("st-1"), QStringLiteral("a")));
    ASSERT_TRUE(a.open()) << a.errorString();
    const auto begunOnServer = a.beginRun({.port = QStringLiteral("ttyACM0")});
    ASSERT_TRUE(begunOnServer) << a.errorString();
    EXPECT_EQ(server().count(), 1);

    ASSERT_TRUE(server_->stop());
    ASSERT_TRUE(a.updateRun(*begunOnServer, {.unitId = kUnit, .firmwareBefore = kOld})) << a.errorString();
    EXPECT_FALSE(a.sharedConnected());
    EXPECT_EQ(a.pendingUploads(), 1);
    EXPECT_TRUE(a.errorString().contains(localPath(QStringLiteral("a")))) << a.errorString();

    // A second station starting while the server is away.
    RecordStore b(options(QStringLiteral("st-2"), QStringLiteral("b")));
    ASSERT_TRUE(b.open()) << b.errorString();
    EXPECT_FALSE(b.sharedConnected());
    const auto begunAway = b.beginRun({.port = QStringLiteral("ttyACM0")});
    ASSERT_TRUE(begunAway) << b.errorString();
    recordRoad(b, *begunAway);
    const auto stillRunning = b.beginRun({.port = QStringLiteral("ttyACM1")});
    ASSERT_TRUE(stillRunning) << b.errorString();
    EXPECT_EQ(b.pendingUploads(), 2);

    // The first run goes on and ends while the server is still away.
    ASSERT_TRUE(a.updateRun(*begunOnServer, {.firmwareAfter = kNew}));
    ASSERT_TRUE(a.updateRun(*begunOnServer, {.configJson = kConfig, .imageCheck = kCheck}));
    ASSERT_TRUE(a.updateRun(*begunOnServer, {.verify = Verify{Verify::Result::Match, 0}}));
    ASSERT_TRUE(
        a.updateRun(*begunOnServer, {.qr = QrScan{QStringLiteral("0BADF00D1234567800C0FFEE"), true}}));
    ASSERT_TRUE(a.endRun(*begunOnServer, {.verdict = Verdict::Passed}));
    const auto failedAway = a.beginRun({.port = QStringLiteral("ttyACM1")});
    ASSERT_TRUE(failedAway);
    recordRoad(a, *failedAway, Verdict::Failed);
    EXPECT_EQ(a.pendingUploads(), 2);
    EXPECT_FALSE(a.retry());
    EXPECT_FALSE(a.list({})) << "a partial list is not shown as the whole";

    restartServer();
    // The next write sends the queue first...
    const auto afterReturn = a.beginRun({.port = QStringLiteral("ttyACM0")});
    ASSERT_TRUE(afterReturn) << a.errorString();
    EXPECT_TRUE(a.sharedConnected());
    EXPECT_EQ(a.pendingUploads(), 0);
    // ...and the station's periodic retry does it for a station not writing.
    EXPECT_TRUE(b.retry()) << b.errorString();
    EXPECT_EQ(b.pendingUploads(), 0);
    // Sending again changes nothing.
    EXPECT_TRUE(a.retry());
    EXPECT_TRUE(b.retry());

    Db db = server();
    EXPECT_EQ(db.count(), 5);
    const auto runs = a.list({});
    ASSERT_TRUE(runs && runs->size() == 5u) << a.errorString();
    expectRoad(*findRun(*runs, *begunOnServer));
    expectRoad(*findRun(*runs, *begunAway));
    expectRoad(*findRun(*runs, *failedAway), Verdict::Failed);
    EXPECT_EQ(findRun(*runs, *failedAway)->failureReason, QStringLiteral("etiqueta trocada"));
    EXPECT_EQ(findRun(*runs, *begunAway)->station, QStringLiteral("st-2"));
    EXPECT_EQ(findRun(*runs, *afterReturn)->verdict, Verdict::Running);
    EXPECT_EQ(findRun(*runs, *stillRunning)->verdict, Verdict::Running)
        << "a run of this session is not taken for a crashed one";
    EXPECT_EQ(Db::sqlite(localPath(QStringLiteral("a"))).count(), 0) << "the queue is emptied once sent";
    EXPECT_EQ(Db::sqlite(localPath(QStringLiteral("b"))).count(), 0);
}

// A station of the release before kinds queued a failed run, its reason an
// English sentence; upgraded, it opens its outbox at version 4 and the server
// receives the run with the kind the migration reads from that sentence.
TEST_F(SharedRecords, AnOutboxOfThePreviousReleaseArrivesWithItsKinds) {
    std::optional<QString> queued;
    {
        RecordStore store(options(QStringLiteral("st-1"), QStringLiteral("a")));
        ASSERT_TRUE(store.open()) << store.errorString();
        ASSERT_TRUE(server_->stop());
        queued = store.beginRun({.port = QStringLiteral("ttyACM0")});
        ASSERT_TRUE(queued) << store.errorString();
        ASSERT_TRUE(store.updateRun(*queued, {.unitId = kUnit, .firmwareBefore = kOld}));
        ASSERT_TRUE(store.endRun(*queued, {.verdict = Verdict::Failed}));
        EXPECT_EQ(store.pendingUploads(), 1);
    }
    {
        // The local file as that release left it: version 3, the sentence only.
        Db local = Db::sqlite(localPath(QStringLiteral("a")));
        for (const char* sql : {"ALTER TABLE runs DROP COLUMN failure_kind", "ALTER TABLE runs DROP COLUMN failure_values",
                                "UPDATE schema_version SET version = 3"})
            local.exec(QString::fromLatin1(sql));
        local.exec(QStringLiteral("UPDATE runs SET failure_reason = "
                                  "'the configuration read back differs from the one written from byte 700 on "
                                  "(written 0xFF, read 0xA5)'"));
    }
    restartServer();
    RecordStore upgraded(options(QStringLiteral("st-1"), QStringLiteral("a")));
    ASSERT_TRUE(upgraded.open()) << upgraded.errorString();
    EXPECT_TRUE(upgraded.retry()) << upgraded.errorString();
    EXPECT_EQ(upgraded.pendingUploads(), 0);
    Db db = server();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT failure_kind FROM runs WHERE id = '%1'").arg(*queued)).toString(),
              QStringLiteral("read-back-differs"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT failure_values FROM runs WHERE id = '%1'").arg(*queued)).toString(),
              QStringLiteral(R"({"offset":700,"read":165,"wrote":255})"));
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT failure_reason FROM runs WHERE id = '%1'").arg(*queued))
                    .toString()
                    .startsWith(QStringLiteral("the configuration read back differs")))
        << "the sentence stays for people reading the table";
}

TEST_F(SharedRecords, CrashedRunsAreInterruptedOnTheServerWithWhatWasQueued) {
    std::optional<QString> mine, theirs;
    // A station elsewhere, alive: its session holds its lock on the server.
    RecordStore other(options(QStringLiteral("st-2"), QStringLiteral("b")));
    ASSERT_TRUE(other.open()) << other.errorString();
    theirs = other.beginRun({.port = QStringLiteral("ttyACM0")});
    {
        RecordStore store(options(QStringLiteral("st-1"), QStringLiteral("a")));
        ASSERT_TRUE(store.open()) << store.errorString();
        mine = store.beginRun({.port = QStringLiteral("ttyACM0")});
        ASSERT_TRUE(mine && theirs);
        ASSERT_TRUE(store.updateRun(*mine, {.unitId = kUnit, .firmwareBefore = kOld}));
        ASSERT_TRUE(server_->stop());
        ASSERT_TRUE(store.updateRun(*mine, {.firmwareAfter = kNew, .configJson = kConfig}));
        EXPECT_EQ(store.pendingUploads(), 1);
        // The station dies here, its run neither ended nor sent.
    }
    restartServer();
    // The live station's next write reconnects it, and its lock with it.
    ASSERT_TRUE(other.updateRun(*theirs, {.unitId = kUnit})) << other.errorString();
    RecordStore store(options(QStringLiteral("st-1"), QStringLiteral("a")));
    ASSERT_TRUE(store.open()) << store.errorString();
    EXPECT_EQ(store.interruptedRuns(), QStringList{*mine});
    EXPECT_EQ(store.pendingUploads(), 0);

    const auto runs = store.list({});
    ASSERT_TRUE(runs && runs->size() == 2u) << store.errorString();
    const records::Run run = *findRun(*runs, *mine);
    EXPECT_EQ(run.verdict, Verdict::Interrupted);
    EXPECT_EQ(run.failureReason, QString::fromUtf8(texts::kInterrupted.source));
    EXPECT_EQ(run.firmwareBefore, QStringLiteral("4.0.2.46")) << "written on the server before it went";
    EXPECT_EQ(run.firmwareAfter, QStringLiteral("4.0.2.47")) << "written to the queue while it was away";
    EXPECT_EQ(run.configJson, kConfig);
    EXPECT_EQ(findRun(*runs, *theirs)->verdict, Verdict::Running) << "another station's run is its own";
}

// Two hosts, one server, each with its own data folder. Host A dies with one
// run ended in its outbox only and one run never ended; host B, alive, never
// writes either; a reader calls them without news; A's next station sends
// the ended one as it was and marks only the other interrupted.
TEST_F(SharedRecords, EachDataFolderSettlesOnlyItsOwnDeadInstances) {
    const QString deadA = QStringLiteral("host-a-1-dead");
    std::optional<QString> ended, unended;
    {
        RecordStore a({.url = url(), .localPath = localPath(QStringLiteral("a")), .station = QStringLiteral("host-a"),
                       .retryGapMs = 0, .instance = deadA});
        ASSERT_TRUE(a.open()) << a.errorString();
        ended = a.beginRun({.port = QStringLiteral("ttyACM0")});
        unended = a.beginRun({.port = QStringLiteral("ttyACM1")});
        ASSERT_TRUE(ended && unended);
        ASSERT_TRUE(a.updateRun(*ended, {.unitId = kUnit}));
        EXPECT_EQ(a.pendingUploads(), 0) << "both on the server, running";
    }
    {
        // The end of one run reached A's outbox, not the server.
        RecordStore writer({.url = url(), .localPath = localPath(QStringLiteral("a")),
                            .station = QStringLiteral("host-a"), .access = Access::Writer, .instance = deadA});
        ASSERT_TRUE(writer.open()) << writer.errorString();
        records::Run run;
        run.id = *ended;
        run.startedAt = QDateTime::currentDateTimeUtc();
        run.station = QStringLiteral("host-a");
        run.port = QStringLiteral("ttyACM0");
        run.unitId = kUnitText;
        run.instance = deadA;
        run.verdict = Verdict::Passed;
        run.endedAt = run.startedAt;
        ASSERT_TRUE(writer.put(run)) << writer.errorString();
    }
    // As a killed station leaves it: its lock file, held by nobody.
    {
        QFile lock(instanceLockFile(localPath(QStringLiteral("a")), deadA));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("4242\n" + deadA.toUtf8() + "\n");
    }
    auto onServer = [&](const QString& id) {
        Db db = server();
        return db.scalar(QStringLiteral("SELECT verdict FROM runs WHERE id = '%1'").arg(id)).toString();
    };

    // Host B opens the same server: A's runs are not its to write.
    RecordStore b(options(QStringLiteral("host-b"), QStringLiteral("b")));
    ASSERT_TRUE(b.open()) << b.errorString();
    ASSERT_TRUE(b.send());
    EXPECT_TRUE(b.interruptedRuns().isEmpty());
    EXPECT_EQ(onServer(*ended), QStringLiteral("running"));
    EXPECT_EQ(onServer(*unended), QStringLiteral("running"));

    // The viewer over the server: A's two runs are without news, not interrupted.
    {
        app::RecordsViewer viewer(RecordsSource{url(), localPath(QStringLiteral("viewer"))});
        viewer.show();
        ASSERT_TRUE(testing::waitUntil([&] { return !viewer.loading(); }, 20000));
        auto* table = viewer.findChild<QTableWidget*>(QStringLiteral("RecordsTable"));
        ASSERT_TRUE(table);
        const QRegularExpression withoutNews(QString::fromUtf8("^sem notícia desde \\d\\d:\\d\\d \\(estação host-a\\)$"));
        int shown = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                if (table->item(row, column) && withoutNews.match(table->item(row, column)->text()).hasMatch()) ++shown;
        EXPECT_EQ(shown, 2);
        EXPECT_TRUE(viewer.findChild<QLabel*>(QStringLiteral("RecordsYield"))->text().contains(QString::fromUtf8("2 sem notícia")))
            << viewer.findChild<QLabel*>(QStringLiteral("RecordsYield"))->text().toStdString();
    }
    EXPECT_EQ(onServer(*unended), QStringLiteral("running")) << "the viewer wrote nothing";

    // A reader from elsewhere: both without news, nothing written.
    {
        RecordStore reader({.url = url(), .localPath = localPath(QStringLiteral("elsewhere")), .access = Access::Reader});
        ASSERT_TRUE(reader.open()) << reader.errorString();
        ListMarks marks;
        const auto runs = reader.list({}, {}, &marks);
        ASSERT_TRUE(runs) << reader.errorString();
        EXPECT_EQ(runs->size(), 2u);
        EXPECT_EQ(marks.withoutNews, (QSet<QString>{*ended, *unended}));
        EXPECT_TRUE(marks.queued.isEmpty());
        EXPECT_FALSE(QFile::exists(localPath(QStringLiteral("elsewhere")))) << "a reader makes no file";
    }
    // A reader on host A: the ended run shows its queued state.
    {
        RecordStore reader({.url = url(), .localPath = localPath(QStringLiteral("a")), .access = Access::Reader});
        ASSERT_TRUE(reader.open()) << reader.errorString();
        ListMarks marks;
        const auto runs = reader.list({}, {}, &marks);
        ASSERT_TRUE(runs) << reader.errorString();
        EXPECT_EQ(findRun(*runs, *ended)->verdict, Verdict::Passed);
        EXPECT_EQ(marks.queued, QSet<QString>{*ended});
        EXPECT_EQ(marks.withoutNews, QSet<QString>{*unended});
        EXPECT_EQ(onServer(*ended), QStringLiteral("running")) << "a listing sends nothing";
    }

    // Host A's next station settles its own dead instance.
    RecordStore a(options(QStringLiteral("host-a"), QStringLiteral("a")));
    ASSERT_TRUE(a.open()) << a.errorString();
    ASSERT_TRUE(a.send());
    EXPECT_EQ(onServer(*ended), QStringLiteral("passed")) << "its queued state, as it was";
    EXPECT_EQ(onServer(*unended), QStringLiteral("interrupted")) << "nothing queued it";
    EXPECT_EQ(a.pendingUploads(), 0);
    EXPECT_FALSE(QFile::exists(instanceLockFile(localPath(QStringLiteral("a")), deadA))) << "settled everywhere";
    EXPECT_TRUE(QFile::exists(instanceLockFile(localPath(QStringLiteral("a")), a.instance())));
}

// A line's day with rework, interruptions, a run whose station went away and
// two stations, written through `store`; its first run began at `start`.
void putLineDay(RecordStore& store, const QDateTime& start) {
    int minute = 0;
    auto put = [&](const char* station, const char* unit, Verdict verdict, const QString& instance = {}) {
        records::Run run;
        run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        run.startedAt = start.addSecs(60 * ++minute);
        run.station = QString::fromLatin1(station);
        run.port = QStringLiteral("ttyACM0");
        run.unitId = QString::fromLatin1(unit);
        run.verdict = verdict;
        run.instance = instance;
        if (verdict != Verdict::Running) run.endedAt = run.startedAt.addSecs(30);
        if (verdict == Verdict::Failed) run.failureReason = QStringLiteral("x");
        ASSERT_TRUE(store.put(run)) << store.errorString();
    };
    put("s1", "U1", Verdict::Passed);
    put("s1", "U2", Verdict::Failed);
    put("s1", "U2", Verdict::Passed);
    put("s1", "U3", Verdict::Failed);
    put("s2", "U4", Verdict::Interrupted);
    put("s2", "U4", Verdict::Passed);
    put("s2", "U5", Verdict::Passed);
    put("s2", "U6", Verdict::Running, QStringLiteral("gone-1"));  // its station went away
    put("s2", "U7", Verdict::Interrupted);
}

using Figures = std::tuple<int, int, int, int, int, int>;  // passed, failed, interrupted, without news, first pass, rework
Figures figures(const VerdictCounts& c) {
    return {c.passed, c.failed, c.interrupted, c.withoutNews, c.firstPass, c.rework};
}

// The same day read from the local file and from the server (two forms of
// the same counting): each figure exact, for the line and per station. The
// run whose station went away is interrupted in the local file (this host's
// own) and without news on the server, where nothing rewrites it.
void expectLineDayFigures(RecordsQuery& query, const QDateTime& start, bool shared) {
    RunQuery today;
    today.from = start;
    const auto all = query.units(today);
    ASSERT_TRUE(all) << query.errorString();
    EXPECT_EQ(all->total(), 7);
    EXPECT_EQ(figures(*all), shared ? Figures(4, 1, 1, 1, 2, 2) : Figures(4, 1, 2, 0, 2, 2));
    EXPECT_EQ(all->running, 0);
    EXPECT_DOUBLE_EQ(*all->yieldPercent(), 80.0);
    EXPECT_DOUBLE_EQ(*all->firstPassPercent(), 40.0);

    const auto perStation = query.unitsPerStation(today);
    ASSERT_TRUE(perStation) << query.errorString();
    ASSERT_EQ(perStation->size(), 2u);
    EXPECT_EQ(perStation->at(0).first, QStringLiteral("s1"));
    EXPECT_EQ(figures(perStation->at(0).second), Figures(2, 1, 0, 0, 1, 1));
    EXPECT_EQ(figures(perStation->at(1).second), shared ? Figures(2, 0, 1, 1, 1, 1) : Figures(2, 0, 2, 0, 1, 1));

    // The hourly buckets add up to the same figures.
    const auto hours = query.unitsOver(today, Bucket::Hour);
    ASSERT_TRUE(hours) << query.errorString();
    VerdictCounts summed;
    for (const TimeBucket& b : *hours) summed += b.units;
    EXPECT_EQ(figures(summed), figures(*all));

    const auto listed = query.runs(today, 50);
    ASSERT_TRUE(listed);
    int withoutNews = 0, stale = 0;
    for (const RunSummary& r : *listed) withoutNews += r.withoutNews ? 1 : 0, stale += r.stale ? 1 : 0;
    EXPECT_EQ(withoutNews, shared ? 1 : 0);
    EXPECT_EQ(stale, shared ? 0 : 1);
}

TEST_F(LocalRecords, YieldFiguresCountFirstPassReworkAndInterruptions) {
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    {
        RecordStore store({.localPath = path()});
        ASSERT_TRUE(store.open()) << store.errorString();
        putLineDay(store, start);
    }
    RecordsQuery query({.localPath = path()});
    ASSERT_TRUE(query.open()) << query.errorString();
    expectLineDayFigures(query, start, false);
}

TEST_F(SharedRecords, YieldFiguresCountFirstPassReworkAndRunsWithoutNews) {
    RecordStore store(options(QStringLiteral("s1"), QStringLiteral("figures")));
    ASSERT_TRUE(store.open()) << store.errorString();
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    putLineDay(store, start);
    ASSERT_EQ(store.pendingUploads(), 0);
    RecordsQuery query({.url = url()});
    ASSERT_TRUE(query.open()) << query.errorString();
    expectLineDayFigures(query, start, true);
    EXPECT_EQ(server().count(QStringLiteral("verdict = 'running'")), 1) << "nothing rewrote it";
}

TEST_F(SharedRecords, MigratesAVersion1Database) {
    {
        Db db = server();
        makeVersion1(db);
    }
    RecordStore store(options(QStringLiteral("st-1"), QStringLiteral("a")));
    ASSERT_TRUE(store.open()) << store.errorString();
    ASSERT_TRUE(store.sharedConnected()) << store.errorString();
    Db db = server();
    expectMigrated(store, db);
}

TEST_F(SharedRecords, AReaderOnAServerNoStationWroteToYetFindsNoRunsAndNoFault) {
    RecordStore reader({.url = url(), .localPath = localPath(QStringLiteral("a")), .access = Access::Reader});
    ASSERT_TRUE(reader.open()) << reader.errorString();
    const auto runs = reader.list({}, {});
    ASSERT_TRUE(runs.has_value()) << reader.errorString();
    EXPECT_TRUE(runs->empty());
    Db db = server();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'"))
                  .toInt(),
              0)
        << "a reader makes nothing";

    // A runs table with no version beside it is still somebody else's.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE runs (id TEXT)")));
    RecordStore second({.url = url(), .localPath = localPath(QStringLiteral("b")), .access = Access::Reader});
    EXPECT_FALSE(second.open());
    EXPECT_TRUE(second.errorString().contains(QString::fromUtf8("sem versão de esquema"))) << second.errorString();
}

TEST_F(SharedRecords, RefusesANewerSchemaWithoutWriting) {
    {
        Db db = server();
        makeVersion1(db);
        db.exec(QStringLiteral("UPDATE schema_version SET version = 5"));
    }
    RecordStore store(options(QStringLiteral("st-1"), QStringLiteral("a")));
    EXPECT_FALSE(store.open());
    EXPECT_TRUE(store.errorString().contains(QStringLiteral("versão 5 do esquema"))) << store.errorString();
    EXPECT_TRUE(store.errorString().contains(url())) << store.errorString();

    Db db = server();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt(), 5);
    EXPECT_EQ(db.count(QStringLiteral("verdict = 'interrupted'")), 1) << "as it was";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns"
                                       " WHERE table_name = 'runs' AND column_name = 'qr_label'"))
                  .toInt(),
              0);
}

}  // namespace
}  // namespace vek::records
