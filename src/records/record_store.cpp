#include "records/record_store.h"

#include <QCryptographicHash>
#include <QHash>
#include <QDir>
#include <algorithm>
#include <atomic>
#include <iterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>
#include <QVariant>

#include "records/records_texts.h"
#include "records/run_row.h"
#include "records/schema.h"
#include "text/language.h"

#include "lock/instance_lock.h"
#include "words/failure.h"

namespace vek::records {

int instanceLockKey(const QString& instance) {
    const QByteArray digest = QCryptographicHash::hash(instance.toUtf8(), QCryptographicHash::Sha1);
    return static_cast<int>((static_cast<unsigned char>(digest[0]) << 24) |
                            (static_cast<unsigned char>(digest[1]) << 16) |
                            (static_cast<unsigned char>(digest[2]) << 8) | static_cast<unsigned char>(digest[3]));
}

QString instanceLockFile(const QString& localPath, const QString& instance) {
    QString name = instance;
    name.replace(u'/', u'_');
    return localPath + QStringLiteral(".instances/") + name + QStringLiteral(".lock");
}

namespace {

const QString kSqlite = QStringLiteral("QSQLITE");
const QString kPostgres = QStringLiteral("QPSQL");

int connectionCount = 0;

// Rows sent to the server in one transaction.
constexpr std::size_t kSendBatch = 500;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QString dbError(const QSqlError& error) {
    const QString t = error.text().simplified();
    return t.isEmpty() ? QStringLiteral("?") : t;
}

const QString& upsertSql() {
    static const QString sql = [] {
        QStringList marks;
        QStringList sets;
        for (const QString& column : runColumns()) {
            marks << QStringLiteral("?");
            if (column != QLatin1String("id")) sets << column + QStringLiteral(" = excluded.") + column;
        }
        return QStringLiteral("INSERT INTO runs (%1) VALUES (%2) ON CONFLICT (id) DO UPDATE SET %3")
            .arg(runColumnList(), marks.join(QStringLiteral(", ")), sets.join(QStringLiteral(", ")));
    }();
    return sql;
}

using Rows = std::vector<QVariantList>;

// Runs `each` for every item inside one transaction; all or nothing.
template <typename Items, typename Each>
bool inTransaction(QSqlDatabase db, const Items& items, Each each, QString* error) {
    if (!db.transaction()) {
        *error = dbError(db.lastError());
        return false;
    }
    bool ok = true;
    for (const auto& item : items) {
        ok = each(item);
        if (!ok) break;
    }
    if (ok && db.commit()) return true;
    if (ok) *error = dbError(db.lastError());
    db.rollback();
    return false;
}

bool execWith(QSqlQuery& q, const QVariantList& values, QString* error) {
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (q.exec()) return true;
    *error = dbError(q.lastError());
    return false;
}

// The next outbox sequence of a local file. It never goes back, not even
// when the outbox empties, so on the server a higher sequence is always the
// newer copy of a run.
bool nextSeq(QSqlQuery& bump, QSqlQuery& read, qint64* seq, QString* error) {
    if (!bump.exec() || !read.exec() || !read.next()) {
        *error = dbError(bump.lastError().isValid() ? bump.lastError() : read.lastError());
        return false;
    }
    *seq = read.value(0).toLongLong();
    return true;
}

// Whole rows in one transaction; with a `target` each also takes its place in
// that server's outbox with a new sequence number, so a queued row is never
// without its mark nor a mark without its row. A new copy is nobody's claim
// yet: a sender holding the older one sends that, and the server keeps
// whichever is newer.
bool writeRows(QSqlDatabase db, const Rows& rows, const QString* target, QString* error) {
    QSqlQuery row(db);
    QSqlQuery mark(db);
    QSqlQuery bump(db);
    QSqlQuery read(db);
    if (!row.prepare(upsertSql())) {
        *error = dbError(row.lastError());
        return false;
    }
    if (target && !(mark.prepare(QStringLiteral("INSERT INTO outbox (run_id, target, seq) VALUES (?, ?, ?)"
                                                " ON CONFLICT (run_id, target) DO UPDATE SET seq = excluded.seq,"
                                                " claimed_by = NULL")) &&
                    bump.prepare(QStringLiteral("UPDATE outbox_counter SET last = last + 1")) &&
                    read.prepare(QStringLiteral("SELECT last FROM outbox_counter")))) {
        *error = dbError(mark.lastError());
        return false;
    }
    return inTransaction(
        db, rows,
        [&](const QVariantList& values) {
            if (!execWith(row, values, error)) return false;
            if (!target) return true;
            qint64 seq = 0;
            return nextSeq(bump, read, &seq, error) && execWith(mark, {values.front(), *target, seq}, error);
        },
        error);
}

struct Queued {
    QVariant id;
    QVariant seq;
    QVariant key;
};

// Forgets queued runs once the server has them (or a newer state of them):
// only the copy that was sent, and only by the sender that claimed it; a copy
// written since stays queued.
bool dropQueued(QSqlDatabase db, const std::vector<Queued>& sent, const QString& sender, QString* error) {
    QSqlQuery mark(db);
    QSqlQuery row(db);
    mark.prepare(QStringLiteral("DELETE FROM outbox WHERE run_id = ? AND target = ? AND seq = ? AND claimed_by = ?"));
    row.prepare(QStringLiteral("DELETE FROM runs WHERE id = ? AND NOT EXISTS (SELECT 1 FROM outbox WHERE run_id = ?)"));
    return inTransaction(
        db, sent,
        [&](const Queued& q) {
            return execWith(mark, {q.id, q.key, q.seq, sender}, error) && execWith(row, {q.id, q.id}, error);
        },
        error);
}

// "?, ?, ?" for `n` values.
QString marksFor(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

int instanceKey(const QString& instance) { return instanceLockKey(instance); }
QString lockFolder(const QString& localPath) { return localPath + QStringLiteral(".instances"); }
QString lockFile(const QString& localPath, const QString& instance) { return instanceLockFile(localPath, instance); }

void closeConnection(const QString& name) {
    if (!QSqlDatabase::contains(name)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

RecordStore::RecordStore(Options options)
    : options_(std::move(options)),
      watch_(options_.boundMs > 0                      ? options_.boundMs
             : options_.access == Access::Reader ? readerBoundMs()
                                                  : serverBoundMs()) {
    const int n = ++connectionCount;
    localName_ = QStringLiteral("vek-records-%1-local").arg(n);
    sharedName_ = QStringLiteral("vek-records-%1-shared").arg(n);
    station_ = options_.station.isEmpty() ? QSysInfo::machineHostName() : options_.station;
    if (station_.isEmpty()) station_ = QStringLiteral("localhost");
    instance_ = options_.instance;
    if (instance_.isEmpty())
        instance_ = QStringLiteral("%1-%2-%3")
                        .arg(station_)
                        .arg(lock::processId())
                        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    localPath_ = options_.localPath;
    if (localPath_.isEmpty()) {
        localPath_ = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        localPath_ += QStringLiteral("/records.sqlite");
    }
}

RecordStore::~RecordStore() {
    // A row no database took yet gets a last chance rather than vanishing
    // with the memory that holds it.
    bool allSaved = true;
    if (open_) {
        for (auto& [id, open] : runs_)
            if (!open.saved) allSaved = save(open.run) && allSaved;
    }
    closeConnection(sharedName_);
    closeConnection(localName_);
    // Dead instances not yet settled on the server stay for the next station,
    // and so does this one if a row of its own never reached a database: the
    // next station settles its runs as those of a dead instance.
    adopted_.clear();
    ownLock_.release(allSaved);
}

QString RecordStore::target() const { return url_ ? url_->display() : QString(); }

bool RecordStore::takeInstanceLock(QString* error) {
    const QString folder = lockFolder(localPath_);
    const QString path = lockFile(localPath_, instance_);
    if (!QDir().mkpath(folder)) {
        *error = text(texts::kLockFailed).arg(path, text(texts::kFolderNotWritable));
        return false;
    }
    std::string why;
    if (!ownLock_.take(QFile::encodeName(path).toStdString(), &why)) {
        *error = text(texts::kLockFailed).arg(path, QString::fromLocal8Bit(why.c_str()));
        return false;
    }
    // The process for people looking at the folder, the instance for the
    // station that takes over what this one leaves.
    ownLock_.write(QByteArray::number(lock::processId()).toStdString() + '\n' + instance_.toStdString() + '\n');
    return true;
}

// The instances of this data folder that are gone: their lock files lie in
// the folder and nobody holds them. This station takes each one's lock, so
// no other station settles the same instance at the same time, and keeps it
// until its runs are settled on the server too.
void RecordStore::adoptDeadInstances() {
    const QDir folder(lockFolder(localPath_));
    const QStringList files = folder.entryList({QStringLiteral("*.lock")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString path = folder.filePath(name);
        if (path == lockFile(localPath_, instance_)) continue;
        lock::InstanceLock taken;
        std::string ignored;
        if (!taken.take(QFile::encodeName(path).toStdString(), &ignored)) continue;
        QString instance = name.chopped(5);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.read(4096).split('\n');
            if (lines.size() > 1 && !lines[1].trimmed().isEmpty()) instance = QString::fromUtf8(lines[1].trimmed());
        }
        if (instance == instance_) continue;
        adopted_.emplace(instance, std::move(taken));
    }
}

QStringList RecordStore::adoptedInstances() const {
    QStringList out;
    for (const auto& [instance, held] : adopted_) out << instance;
    return out;
}

void RecordStore::settleAdopted() {
    for (auto& [instance, held] : adopted_) held.release(true);
    adopted_.clear();
}

// Alive while its lock file is held (by it, or by the station settling it).
// The file of an instance that is gone is left for its own data folder's
// next station to settle: only a probe, nothing taken, nothing removed.
bool RecordStore::instanceAlive(const QString& instance) const {
    if (instance == instance_) return true;
    return lock::probe(QFile::encodeName(lockFile(localPath_, instance)).toStdString()) == lock::Probe::Held &&
           !adopted_.count(instance);
}

QSqlDatabase RecordStore::localDb() const { return QSqlDatabase::database(localName_, false); }
QSqlDatabase RecordStore::sharedDb() const { return QSqlDatabase::database(sharedName_, false); }

QString RecordStore::description() const { return url_ ? url_->display() : localPath_; }

bool RecordStore::openLocal(QString* error) {
    if (options_.access == Access::Reader) {
        // A reader changes nothing: no folder, no file, no schema step, no
        // outbox made; a missing file holds nothing queued.
        if (!QFileInfo::exists(localPath_)) return true;
        QSqlDatabase local = QSqlDatabase::addDatabase(kSqlite, localName_);
        local.setDatabaseName(localPath_);
        local.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
        if (!local.open()) {
            *error = text(texts::kOpenFailed).arg(localPath_, dbError(local.lastError()));
            return false;
        }
        // SQLite opens any file; one that is not a database shows only when
        // read, and must not pass for one with nothing in it.
        QSqlQuery probe(local);
        if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            *error = text(texts::kOpenFailed).arg(localPath_, dbError(probe.lastError()));
            return false;
        }
        const QStringList tables = local.tables();
        hasOutbox_ = tables.contains(QStringLiteral("outbox"));
        hasLocalRuns_ = tables.contains(QStringLiteral("runs"));
        if (hasLocalRuns_ && tables.contains(QStringLiteral("schema_version"))) {
            // A file of an older version is read whole once a station of this
            // one has brought it up to date, never half-read before.
            QSqlQuery q(local);
            if (q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) && q.next() &&
                q.value(0).toInt() < kSchemaVersion) {
                *error = vek::translated(texts::kOlderSchema).arg(localPath_).arg(q.value(0).toInt()).arg(kSchemaVersion);
                return false;
            }
        }
        return true;
    }
    hasLocalRuns_ = true;
    hasOutbox_ = true;
    const QString folder = QFileInfo(localPath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = text(texts::kLocalFolder).arg(folder);
        return false;
    }
    QSqlDatabase local = QSqlDatabase::addDatabase(kSqlite, localName_);
    local.setDatabaseName(localPath_);
    // Another process writing the file holds it briefly; a statement waits
    // this long for it, then fails rather than hold up the worker.
    local.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeoutMs));
    if (!local.open()) {
        *error = text(texts::kOpenFailed).arg(localPath_, dbError(local.lastError()));
        return false;
    }
    if (ensureSchema(local, localPath_, error) != SchemaCheck::Ready) return false;
    // The outbox: which run goes to which server, which copy (seq), and which
    // sender has taken it. Rows queued by an older version named no server:
    // they go to the first one this file is opened with, as they always did.
    QSqlQuery queue(local);
    const bool legacy = local.tables().contains(QStringLiteral("pending_upload"));
    if (!queue.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS outbox (run_id TEXT NOT NULL, target TEXT NOT NULL,"
                                   " seq INTEGER NOT NULL, claimed_by TEXT, PRIMARY KEY (run_id, target))")) ||
        (legacy && !(queue.exec(QStringLiteral("INSERT INTO outbox (run_id, target, seq) SELECT run_id, '', 1"
                                               " FROM pending_upload ON CONFLICT DO NOTHING")) &&
                     queue.exec(QStringLiteral("DROP TABLE pending_upload")))) ||
        // The sequence that never goes back, starting past the rows already
        // queued; and which address led to which database.
        !queue.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS outbox_counter (last INTEGER NOT NULL)")) ||
        !queue.exec(QStringLiteral("INSERT INTO outbox_counter (last) SELECT COALESCE(MAX(seq), 0) FROM outbox"
                                   " WHERE NOT EXISTS (SELECT 1 FROM outbox_counter)")) ||
        !queue.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS databases (address TEXT PRIMARY KEY,"
                                   " identity TEXT NOT NULL, name TEXT NOT NULL)"))) {
        *error = text(texts::kOpenFailed).arg(localPath_, dbError(queue.lastError()));
        return false;
    }
    const Access access = options_.access;
    if (access == Access::Sender && options_.ownLock) return takeInstanceLock(error);
    if (access != Access::Station && access != Access::Writer) return true;
    if (!takeInstanceLock(error)) return false;
    adoptDeadInstances();
    if (!adopted_.empty()) {
        // What a dead sender had claimed is this station's to send now.
        QSqlQuery unclaim(local);
        QStringList marks;
        for (int i = 0; i < static_cast<int>(adopted_.size()); ++i) marks << QStringLiteral("?");
        unclaim.prepare(QStringLiteral("UPDATE outbox SET claimed_by = NULL WHERE claimed_by IN (%1)")
                            .arg(marks.join(u',')));
        for (const QString& instance : adoptedInstances()) unclaim.addBindValue(instance);
        if (!unclaim.exec()) {
            *error = text(texts::kOpenFailed).arg(localPath_, dbError(unclaim.lastError()));
            return false;
        }
    }
    if (!markInterrupted(local, true)) {
        *error = text(texts::kOpenFailed).arg(localPath_, dbError(local.lastError()));
        return false;
    }
    // Without a server the local file is the whole story: settled.
    if (!url_) settleAdopted();
    return true;
}

bool RecordStore::open() {
    if (open_) return true;
    error_.clear();
    auto fail = [this](const QString& message) {
        error_ = message;
        closeConnection(sharedName_);
        closeConnection(localName_);
        url_.reset();
        return false;
    };

    QString err;
    if (!options_.url.trimmed().isEmpty()) {
        url_ = parseDatabaseUrl(options_.url, &err);
        if (!url_) return fail(err);
        if (!QSqlDatabase::isDriverAvailable(kPostgres))
            return fail(text(texts::kNoDriver).arg(kPostgres, url_->display()));
    }
    if (!QSqlDatabase::isDriverAvailable(kSqlite)) return fail(text(texts::kNoDriver).arg(kSqlite, localPath_));

    if (!openLocal(&err)) return fail(err);
    // The database this address led to last time, if it led anywhere yet.
    recallIdentity();

    if (url_ && options_.access != Access::Writer) {
        {
            QSqlDatabase shared = QSqlDatabase::addDatabase(kPostgres, sharedName_);
            shared.setHostName(url_->host);
            shared.setPort(url_->port);
            shared.setDatabaseName(url_->database);
            // No password: libpq takes it from PGPASSWORD or ~/.pgpass.
            if (!url_->user.isEmpty()) shared.setUserName(url_->user);
            shared.setConnectOptions(url_->connectOptions(watch_.boundMs()));
        }
        const Shared state = connectShared(true);
        if (state == Shared::Refused) return fail(error_);
        // A reader sends nothing: what is queued here is its station's to send.
        if (state == Shared::Connected && options_.access != Access::Reader) toShared(false);
    }
    open_ = true;
    return true;
}

namespace {

// A read-only look at a local file's outbox, on a connection of its own.
template <typename Each>
bool readOutbox(const QString& localPath, const QString& sql, const QVariantList& binds, Each each) {
    if (!QFileInfo::exists(localPath)) return true;
    static std::atomic<int> looks{0};
    const QString name = QStringLiteral("vek-records-outbox-%1").arg(++looks);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kSqlite, name);
        db.setDatabaseName(localPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
        if (db.open()) {
            if (!db.tables().contains(QStringLiteral("outbox"))) {
                ok = true;
            } else {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& value : binds) q.addBindValue(value);
                ok = q.exec();
                while (ok && q.next()) each(q);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

int RecordStore::queuedIn(const QString& localPath, const QString& target) {
    const auto all = queuedTargets(localPath);
    if (!all) return -1;
    int count = 0;
    const auto elsewhere = queuedElsewhere(localPath, target);
    for (const QueuedFor& q : *all) count += q.count;
    for (const QueuedFor& q : elsewhere) count -= q.count;
    return count;
}

std::optional<std::vector<QueuedFor>> RecordStore::queuedTargets(const QString& localPath) {
    // Which address reached which database, the latest first, where the file
    // remembers it (a file of an older version does not).
    std::map<QString, std::pair<QString, QString>> known;  // identity: address, name
    readOutbox(localPath,
               QStringLiteral("SELECT identity, address, name FROM databases ORDER BY rowid DESC"), {},
               [&](const QSqlQuery& q) { known.try_emplace(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()); });
    std::vector<QueuedFor> out;
    const bool ok = readOutbox(localPath, QStringLiteral("SELECT target, COUNT(*) FROM outbox GROUP BY target ORDER BY target"),
                               {}, [&](const QSqlQuery& q) {
                                   QueuedFor f{q.value(0).toString(), q.value(0).toString(), {}, q.value(1).toInt()};
                                   if (const auto it = known.find(f.key); it != known.end()) {
                                       f.address = it->second.first;
                                       f.name = it->second.second;
                                   } else if (!f.key.isEmpty()) {
                                       QString ignored;
                                       if (const auto url = parseDatabaseUrl(f.key, &ignored)) f.name = url->database;
                                   }
                                   out.push_back(std::move(f));
                               });
    if (!ok) return std::nullopt;
    return out;
}

std::vector<QueuedFor> RecordStore::queuedElsewhere(const QString& localPath, const QString& address) {
    QString ignored;
    const auto url = parseDatabaseUrl(address, &ignored);
    const QString spelt = url ? url->display() : address;
    QSet<QString> ours{QString(), spelt};
    readOutbox(localPath, QStringLiteral("SELECT identity FROM databases WHERE address = ?"), {spelt},
               [&](const QSqlQuery& q) { ours.insert(q.value(0).toString()); });
    std::vector<QueuedFor> out;
    for (QueuedFor& q : queuedTargets(localPath).value_or(std::vector<QueuedFor>{}))
        if (!ours.contains(q.key)) out.push_back(std::move(q));
    return out;
}

QStringList RecordStore::liveInstances(const QString& localPath, const QString& except) {
    QStringList out;
    const QDir folder(lockFolder(localPath));
    for (const QString& name : folder.entryList({QStringLiteral("*.lock")}, QDir::Files, QDir::Name)) {
        const QString path = folder.filePath(name);
        if (lock::probe(QFile::encodeName(path).toStdString()) != lock::Probe::Held) continue;
        QString instance = name.chopped(5);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = file.read(4096).split('\n');
            if (lines.size() > 1 && !lines[1].trimmed().isEmpty()) instance = QString::fromUtf8(lines[1].trimmed());
        }
        if (instance != except) out << instance;
    }
    return out;
}

QStringList RecordStore::keys() const {
    QStringList out{QString(), target()};
    if (!identity_.isEmpty()) out << identity_;
    return out;
}

QString RecordStore::newRowKey() {
    if (identity_.isEmpty()) recallIdentity();
    return identity_.isEmpty() ? target() : identity_;
}

void RecordStore::recallIdentity() {
    if (!url_ || !hasOutbox_ || !QSqlDatabase::contains(localName_)) return;
    QSqlQuery q(localDb());
    q.prepare(QStringLiteral("SELECT identity FROM databases WHERE address = ?"));
    q.addBindValue(target());
    if (q.exec() && q.next()) identity_ = q.value(0).toString();
}

void RecordStore::learnIdentity(const QString& identity) {
    if (identity.isEmpty()) return;
    identity_ = identity;
    if (options_.access == Access::Reader || !hasOutbox_) return;
    // Rows queued for this spelling before its database was known are that
    // database's: this spelling reached it.
    QSqlQuery q(localDb());
    q.prepare(QStringLiteral("INSERT INTO databases (address, identity, name) VALUES (?, ?, ?)"
                             " ON CONFLICT (address) DO UPDATE SET identity = excluded.identity, name = excluded.name"));
    q.addBindValue(target());
    q.addBindValue(identity);
    q.addBindValue(url_->database);
    q.exec();
    QSqlQuery rekey(localDb());
    rekey.prepare(QStringLiteral("UPDATE outbox SET target = ? WHERE target = ? AND NOT EXISTS"
                                 " (SELECT 1 FROM outbox o WHERE o.run_id = outbox.run_id AND o.target = ?)"));
    rekey.addBindValue(identity);
    rekey.addBindValue(target());
    rekey.addBindValue(identity);
    rekey.exec();
}

QString RecordStore::failure(const QString& err) const {
    if (!watch_.expired()) return err;
    return text(texts::kNoAnswerWithin).arg((watch_.boundMs() + 999) / 1000);
}

QString RecordStore::defaultLocalPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/records.sqlite");
}

int RecordStore::pendingUploads() const {
    if (!open_ || !url_ || !hasOutbox_) return 0;
    QSqlQuery q(localDb());
    const QStringList mine = keys();
    q.prepare(QStringLiteral("SELECT COUNT(DISTINCT run_id) FROM outbox WHERE target IN (%1)").arg(marksFor(mine.size())));
    for (const QString& key : mine) q.addBindValue(key);
    if (!q.exec() || !q.next()) return -1;
    return q.value(0).toInt();
}

QStringList RecordStore::interruptedRuns() const {
    QStringList ids(interrupted_.begin(), interrupted_.end());
    ids.sort();
    return ids;
}

bool RecordStore::markInterrupted(QSqlDatabase db, bool local) {
    // Only this data folder's own runs: in the local file every run is, on
    // the server only those of the instances this station settles (and rows
    // from before instances were recorded that name this station). A run
    // whose last state waits in the outbox is left to it: that state goes
    // to the server as it is, interrupted or not.
    QStringList mine;
    if (!local) {
        mine = options_.settle;
        mine << adoptedInstances();
    }
    QSet<QString> queued;
    if (!local) {
        QSqlQuery q(localDb());
        if (!q.exec(QStringLiteral("SELECT run_id FROM outbox"))) return false;
        while (q.next()) queued.insert(q.value(0).toString());
    }
    QStringList ids;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT id, instance, station FROM runs WHERE verdict = ?"));
        q.addBindValue(verdictText(Verdict::Running));
        if (!q.exec()) return false;
        while (q.next()) {
            const QString id = q.value(0).toString();
            const QString instance = q.value(1).toString();
            bool dead = false;
            if (instance.isEmpty())
                dead = q.value(2).toString() == station_;
            else if (local)
                dead = !instanceAlive(instance);
            else
                dead = mine.contains(instance) && !queued.contains(id);
            if (dead) ids << id;
        }
    }
    if (ids.isEmpty()) return true;
    if (!db.transaction()) return false;
    bool ok = true;
    {
        QSqlQuery mark(db);
        mark.prepare(QStringLiteral("UPDATE runs SET verdict = ?, failure_reason = COALESCE(failure_reason, ?),"
                                    " failure_kind = COALESCE(failure_kind, ?), failure_values = COALESCE(failure_values, ?)"
                                    " WHERE id = ? AND verdict = ?"));
        // A queued copy marked here must reach its server marked too.
        QSqlQuery requeue(db);
        QSqlQuery bump(db);
        QSqlQuery read(db);
        if (local) {
            requeue.prepare(QStringLiteral("UPDATE outbox SET seq = ?, claimed_by = NULL WHERE run_id = ?"));
            bump.prepare(QStringLiteral("UPDATE outbox_counter SET last = last + 1"));
            read.prepare(QStringLiteral("SELECT last FROM outbox_counter"));
        }
        for (const QString& id : std::as_const(ids)) {
            mark.bindValue(0, verdictText(Verdict::Interrupted));
            mark.bindValue(1, text(texts::kInterrupted));
            mark.bindValue(2, QStringLiteral("interrupted"));
            mark.bindValue(3, words::valuesJson({{QLatin1String(words::key::kBy), QLatin1String(words::kByStationGone)}}));
            mark.bindValue(4, id);
            mark.bindValue(5, verdictText(Verdict::Running));
            ok = ok && mark.exec();
            if (local && ok) {
                qint64 seq = 0;
                QString ignored;
                ok = nextSeq(bump, read, &seq, &ignored);
                requeue.bindValue(0, seq);
                requeue.bindValue(1, id);
                ok = ok && requeue.exec();
            }
        }
    }
    if (ok && db.commit()) {
        for (const QString& id : std::as_const(ids)) interrupted_.insert(id);
        return true;
    }
    db.rollback();
    return false;
}

RecordStore::Shared RecordStore::connectShared(bool force) {
    if (sharedOpen_) {
        if (sharedDb().isOpen()) return Shared::Connected;
        // The driver saw the connection break (on a read, say).
        sharedOpen_ = false;
    }
    if (!force && lastAttempt_.isValid() && lastAttempt_.elapsed() < options_.retryGapMs) return Shared::Away;
    lastAttempt_.start();

    QSqlDatabase db = sharedDb();
    const ServerWatch::Guard watching = watch_.watch(db);
    if (!db.open()) {
        dropShared(dbError(db.lastError()));
        return Shared::Away;
    }
    watch_.follow(db);
    QString err;
    {
        // Bounds on the server's side: a statement or a lock wait that takes
        // longer fails, and the rows stay in the outbox.
        QSqlQuery bound(db);
        // Both well inside the client's bound, so that the server's own
        // answer (a time-out, a lock) comes first whenever it can.
        const int statement = std::min(options_.statementTimeoutMs, watch_.boundMs() * 2 / 3);
        const int lockWait = std::min(options_.lockTimeoutMs, watch_.boundMs() / 3);
        if (!bound.exec(QStringLiteral("SET statement_timeout = %1").arg(statement)) ||
            !bound.exec(QStringLiteral("SET lock_timeout = %1").arg(lockWait))) {
            dropShared(dbError(bound.lastError()));
            return Shared::Away;
        }
    }
    if (options_.access == Access::Reader) {
        // Looked at, never made or migrated: this session cannot write.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET default_transaction_read_only = on"))) {
            dropShared(dbError(q.lastError()));
            return Shared::Away;
        }
        // One question, so a server that fails it is away, not refused.
        if (!q.exec(QStringLiteral("SELECT to_regclass('runs') IS NOT NULL, to_regclass('schema_version') IS NOT NULL")) ||
            !q.next()) {
            dropShared(dbError(q.lastError()));
            return Shared::Away;
        }
        const bool hasRuns = q.value(0).toBool();
        const bool hasVersion = q.value(1).toBool();
        int version = 0;
        if (hasVersion) {
            if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !q.next()) {
                dropShared(dbError(q.lastError()));
                return Shared::Away;
            }
            version = q.value(0).toInt();
        }
        // A server no station has written to yet holds no records: nothing to
        // show from it, and no reason to call it something else's.
        sharedEmpty_ = !hasRuns && !hasVersion;
        if (!sharedEmpty_ && (!hasRuns || version <= 0)) {
            db.close();
            error_ = vek::translated(texts::kNoSchemaVersion).arg(url_->display());
            return Shared::Refused;
        }
        if (version > kSchemaVersion) {
            db.close();
            error_ = vek::translated(texts::kNewerSchema).arg(url_->display()).arg(version).arg(kSchemaVersion);
            return Shared::Refused;
        }
        if (!sharedEmpty_ && version < kSchemaVersion) {
            db.close();
            error_ = vek::translated(texts::kOlderSchema).arg(url_->display()).arg(version).arg(kSchemaVersion);
            return Shared::Refused;
        }
        if (!sharedEmpty_) learnIdentity(databaseIdentity(db));
        sharedOpen_ = true;
        error_.clear();
        return Shared::Connected;
    }
    switch (ensureSchema(db, url_->display(), &err)) {
        case SchemaCheck::Ready:
            break;
        case SchemaCheck::Refused:
            db.close();
            error_ = err;
            return Shared::Refused;
        case SchemaCheck::Failed:
            dropShared(err);
            return Shared::Away;
    }
    learnIdentity(databaseIdentity(db));
    if (options_.access != Access::Reader) {
        // This instance's lock lives as long as the session: another station
        // finding it held knows this one's runs are alive.
        QSqlQuery lock(db);
        lock.prepare(QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"));
        lock.addBindValue(kInstanceLockSpace);
        lock.addBindValue(instanceKey(instance_));
        if (!lock.exec()) {
            dropShared(dbError(lock.lastError()));
            return Shared::Away;
        }
        // Once, before this instance's rows reach the server: runs whose
        // instance holds no lock belong to a station that died.
        if (!sharedMarked_) {
            if (!markInterrupted(db, false)) {
                dropShared(dbError(db.lastError()));
                return Shared::Away;
            }
            sharedMarked_ = true;
            // Settled everywhere: their lock files can go.
            settleAdopted();
        }
    }
    sharedOpen_ = true;
    error_.clear();
    return Shared::Connected;
}

void RecordStore::dropShared(const QString& reason) {
    watch_.forget();
    {
        QSqlDatabase db = sharedDb();
        db.close();
    }
    sharedOpen_ = false;
    lastReason_ = failure(reason);
    error_ = text(texts::kSharedAway).arg(url_->display(), lastReason_, localPath_);
}

bool RecordStore::claimQueue(QString* error) {
    QSqlDatabase local = localDb();
    QStringList dead;
    const QStringList mine = keys();
    {
        QSqlQuery q(local);
        q.prepare(QStringLiteral("SELECT DISTINCT claimed_by FROM outbox WHERE target IN (%1)"
                                 " AND claimed_by IS NOT NULL AND claimed_by <> ?")
                      .arg(marksFor(mine.size())));
        for (const QString& key : mine) q.addBindValue(key);
        q.addBindValue(instance_);
        if (!q.exec()) {
            *error = dbError(q.lastError());
            return false;
        }
        while (q.next())
            if (!instanceAlive(q.value(0).toString())) dead << q.value(0).toString();
    }
    QSqlQuery claim(local);
    QString sql = QStringLiteral("UPDATE outbox SET claimed_by = ? WHERE target IN (%1) AND (claimed_by IS NULL")
                      .arg(marksFor(mine.size()));
    for (int i = 0; i < dead.size(); ++i) sql += QStringLiteral(" OR claimed_by = ?");
    claim.prepare(sql + u')');
    claim.addBindValue(instance_);
    for (const QString& key : mine) claim.addBindValue(key);
    for (const QString& d : std::as_const(dead)) claim.addBindValue(d);
    if (!claim.exec()) {
        *error = dbError(claim.lastError());
        return false;
    }
    // A legacy row is this server's from now on.
    QSqlQuery adopt(local);
    adopt.prepare(QStringLiteral("UPDATE outbox SET target = ? WHERE target = '' AND claimed_by = ?"
                                 " AND NOT EXISTS (SELECT 1 FROM outbox o WHERE o.run_id = outbox.run_id"
                                 " AND o.target = ?)"));
    const QString key = newRowKey();
    adopt.addBindValue(key);
    adopt.addBindValue(instance_);
    adopt.addBindValue(key);
    adopt.exec();
    return true;
}

bool RecordStore::flushQueue(QString* error) {
    if (!claimQueue(error)) return false;
    QSqlDatabase local = localDb();
    Rows rows;
    std::vector<Queued> sent;
    const QStringList mine = keys();
    {
        QSqlQuery q(local);
        q.prepare(QStringLiteral("SELECT %1, o.seq, o.target FROM runs r JOIN outbox o ON o.run_id = r.id"
                                 " WHERE o.target IN (%2) AND o.claimed_by = ? ORDER BY r.started_at, r.id, o.seq")
                      .arg(QStringLiteral("r.") + runColumns().join(QStringLiteral(", r.")), marksFor(mine.size())));
        for (const QString& key : mine) q.addBindValue(key);
        q.addBindValue(instance_);
        if (!q.exec()) {
            *error = dbError(q.lastError());
            return false;
        }
        const int columns = static_cast<int>(runColumns().size());
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < columns; ++i) values << q.value(i);
            sent.push_back({values.front(), q.value(columns), q.value(columns + 1)});
            values << q.value(columns);
            rows.push_back(std::move(values));
        }
    }
    if (rows.empty()) return true;
    // Sent as stored, without reading them into runs, so a row this version
    // could not read still reaches the server. Should the local clean-up
    // fail after the server took them, they are sent again later: the same
    // rows, the same result (the server refuses what it has).
    QSqlQuery up(sharedDb());
    if (!up.prepare(serverUpsertSql())) {
        *error = dbError(up.lastError());
        return false;
    }
    // In batches, each with the whole bound of its own: a long queue after a
    // long outage drains batch by batch instead of being cut short for its
    // length, and a batch the server took is forgotten before the next.
    for (std::size_t from = 0; from < rows.size(); from += kSendBatch) {
        const std::size_t to = std::min(rows.size(), from + kSendBatch);
        if (from > 0) watch_.restart();
        SendCounts counts;
        const Rows batch(rows.begin() + static_cast<std::ptrdiff_t>(from), rows.begin() + static_cast<std::ptrdiff_t>(to));
        const bool ok = inTransaction(
            sharedDb(), batch,
            [&](const QVariantList& values) {
                if (!execWith(up, values, error)) return false;
                // Not taken: the server holds a newer state of the run.
                (up.numRowsAffected() > 0 ? counts.sent : counts.superseded) += 1;
                return true;
            },
            error);
        if (!ok) return false;
        counts_.sent += counts.sent;
        counts_.superseded += counts.superseded;
        const std::vector<Queued> done(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.begin() + static_cast<std::ptrdiff_t>(to));
        if (!dropQueued(local, done, instance_, error)) return false;
    }
    return true;
}

bool RecordStore::toShared(bool force) {
    const ServerWatch::Guard watching = watch_.watch(sharedDb());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool wasOpen = sharedOpen_;
        if (connectShared(force || attempt > 0) != Shared::Connected) return false;
        QString err;
        if (flushQueue(&err)) return true;
        dropShared(err);
        // A connection that had been open may just be stale (the server was
        // restarted): one fresh one is tried. A fresh one failing means away,
        // and so does one that passed its bound.
        if (!wasOpen || watch_.expired()) return false;
    }
    return false;
}

bool RecordStore::save(const Run& run) {
    Run stamped = run;
    if (stamped.instance.isEmpty()) stamped.instance = instance_;
    const QVariantList values = runValues(stamped);
    QString err;
    const QString to = url_ ? newRowKey() : QString();
    // The outbox first: the row is durable once the local commit returns,
    // whatever the server does next.
    if (!writeRows(localDb(), {values}, url_ ? &to : nullptr, &err)) {
        error_ = text(texts::kWriteFailed).arg(run.id, err);
        return false;
    }
    if (url_ && options_.access == Access::Station) toShared(false);
    return true;
}

bool RecordStore::put(const Run& run) {
    if (!open_) {
        error_ = text(texts::kNotOpen);
        return false;
    }
    if (QUuid::fromString(run.id).isNull()) {
        error_ = text(texts::kBadRunId).arg(run.id);
        return false;
    }
    return save(run);
}

bool RecordStore::send() {
    if (!open_ || !url_ || options_.access == Access::Writer || options_.access == Access::Reader) return false;
    return toShared(true);
}

bool RecordStore::saveOpen(const QString& id) {
    const auto it = runs_.find(id);
    if (it == runs_.end()) return false;
    const bool saved = save(it->second.run);
    it->second.saved = saved;
    if (saved && it->second.run.verdict != Verdict::Running) {
        // The last ended run of each port stays at hand: its label may still
        // be scanned. Older ones are done with.
        const QString port = it->second.run.port;
        for (auto other = runs_.begin(); other != runs_.end();) {
            const bool older = other != it && other->second.saved && other->second.run.port == port &&
                               other->second.run.verdict != Verdict::Running;
            other = older ? runs_.erase(other) : std::next(other);
        }
    }
    return saved;
}

bool RecordStore::exists(const QString& id) {
    auto found = [&](QSqlDatabase db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM runs WHERE id = ?"));
        q.addBindValue(id);
        return q.exec() && q.next();
    };
    if (found(localDb())) return true;
    return sharedOpen_ && !sharedEmpty_ && found(sharedDb());
}

std::optional<QString> RecordStore::beginRun(const RunStart& start) {
    if (!open_) {
        error_ = text(texts::kNotOpen);
        return std::nullopt;
    }
    QString id = start.id.trimmed();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    } else {
        const QUuid uuid = QUuid::fromString(id);
        if (uuid.isNull()) {
            error_ = text(texts::kBadRunId).arg(start.id);
            return std::nullopt;
        }
        id = uuid.toString(QUuid::WithoutBraces);
    }
    if (runs_.count(id) || exists(id)) {
        error_ = text(texts::kRunExists).arg(id);
        return std::nullopt;
    }

    Run run;
    run.id = id;
    run.startedAt = start.startedAt.isValid() ? start.startedAt.toUTC() : QDateTime::currentDateTimeUtc();
    run.station = station_;
    run.port = start.port;
    run.instance = instance_;
    runs_[id] = OpenRun{run, false};
    // A run no database took is not begun: the unit should not be worked on
    // without its record.
    if (!saveOpen(id)) {
        runs_.erase(id);
        return std::nullopt;
    }
    return id;
}

bool RecordStore::updateRun(const QString& id, const RunUpdate& update) {
    const auto it = runs_.find(id);
    // An ended run takes nothing more but its label, read after the unit was done.
    const bool labelOnly = update.qr && !update.unitId && !update.firmwareBefore && !update.firmwareAfter &&
                           !update.configJson && !update.imageCheck && !update.verify;
    if (!open_ || it == runs_.end() || (it->second.run.verdict != Verdict::Running && !labelOnly)) {
        error_ = open_ ? text(texts::kUnknownRun).arg(id) : text(texts::kNotOpen);
        return false;
    }
    if (update.configJson) {
        QJsonParseError parse;
        QJsonDocument::fromJson(update.configJson->toUtf8(), &parse);
        if (parse.error != QJsonParseError::NoError) {
            error_ = text(texts::kBadJson).arg(parse.errorString()).arg(parse.offset);
            return false;
        }
    }

    Run& run = it->second.run;
    if (update.unitId) run.unitId = unitIdText(*update.unitId);
    if (update.firmwareBefore) {
        run.firmwareBefore = versionText(*update.firmwareBefore);
        run.unitType = update.firmwareBefore->a;
    }
    if (update.firmwareAfter) {
        run.firmwareAfter = versionText(*update.firmwareAfter);
        if (!run.unitType) run.unitType = update.firmwareAfter->a;
    }
    if (update.configJson) run.configJson = *update.configJson;
    if (update.imageCheck) run.imageCheck = update.imageCheck;
    if (update.verify) run.verify = *update.verify;
    if (update.qr) run.qr = update.qr;
    return saveOpen(id);
}

bool RecordStore::endRun(const QString& id, const RunEnd& end) {
    const auto it = runs_.find(id);
    if (!open_ || it == runs_.end() || it->second.run.verdict != Verdict::Running) {
        error_ = open_ ? text(texts::kUnknownRun).arg(id) : text(texts::kNotOpen);
        return false;
    }
    if (end.verdict == Verdict::Running) {
        error_ = text(texts::kRunningEnd);
        return false;
    }
    Run& run = it->second.run;
    run.verdict = end.verdict;
    run.failureReason = end.failureReason;
    run.failureKind = end.failureKind;
    run.failureValues = end.failureValues;
    run.endedAt = end.endedAt.isValid() ? end.endedAt.toUTC() : QDateTime::currentDateTimeUtc();
    return saveOpen(id);
}

bool RecordStore::retry() {
    if (!open_) return false;
    bool ok = !url_ || options_.access == Access::Writer || options_.access == Access::Reader || toShared(true);
    std::vector<QString> unsaved;
    for (const auto& [id, open] : runs_)
        if (!open.saved) unsaved.push_back(id);
    for (const QString& id : unsaved) ok = saveOpen(id) && ok;
    return ok && (!url_ || pendingUploads() == 0);
}

std::optional<std::vector<Run>> RecordStore::list(const QDateTime& since, const RunFilter& filter,
                                                   ListMarks* marks) {
    if (!open_) {
        error_ = text(texts::kNotOpen);
        return std::nullopt;
    }
    if (marks) *marks = {};
    QSet<QString>* queued = marks ? &marks->queued : nullptr;
    const bool fromServer = url_ && options_.access != Access::Writer;
    std::optional<ServerWatch::Guard> watching;
    if (fromServer) watching.emplace(watch_.watch(sharedDb()));
    if (fromServer) {
        // A station's own store hands its queue over first; a reader only
        // reads, and shows what is queued here beside what the server has.
        const bool reached = options_.access == Access::Reader ? connectShared(true) == Shared::Connected
                                                               : toShared(true);
        if (!reached) {
            error_ = text(texts::kListAway).arg(url_->display()).arg(pendingUploads()).arg(lastReason_);
            return std::nullopt;
        }
    }

    QString where;
    QVariantList binds;
    if (since.isValid()) {
        where += QStringLiteral(" AND started_at >= ?");
        binds << timestampText(since);
    }
    if (!filter.station.isEmpty()) {
        where += QStringLiteral(" AND station = ?");
        binds << filter.station;
    }
    if (!filter.unitId.isEmpty()) {
        // The identifier or any part of it, as shown or as the label's digits.
        where += QStringLiteral(" AND REPLACE(UPPER(unit_id), ' ', '') LIKE ?");
        binds << u'%' + filter.unitId.toUpper().remove(u' ') + u'%';
    }
    if (filter.verdict) {
        where += QStringLiteral(" AND verdict = ?");
        binds << verdictText(*filter.verdict);
    }

    std::map<std::pair<QString, QString>, Run> byStart;  // (started_at, id): oldest first
    std::map<QString, QString> startOf;
    auto read = [&](QSqlDatabase db, const QString& extra, const QVariantList& extraBinds, bool fromOutbox) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A statement that could not be prepared (a table locked elsewhere
        // holds up its planning too) is not executed: its own error is the cause.
        const bool prepared =
            q.prepare(QStringLiteral("SELECT %1 FROM runs WHERE 1 = 1%2%3").arg(runColumnList(), extra, where));
        for (const QVariant& value : extraBinds) q.addBindValue(value);
        for (const QVariant& value : binds) q.addBindValue(value);
        if (!prepared || !q.exec()) {
            const QString err = dbError(q.lastError());
            const bool locked = q.lastError().nativeErrorCode() == QLatin1String("55P03");
            if (!fromOutbox && url_) dropShared(err);
            error_ = locked ? vek::translated(texts::kTableLocked).arg(description())
                            : text(texts::kReadFailed).arg(fromOutbox ? localPath_ : description(), failure(err));
            return false;
        }
        const int columns = static_cast<int>(runColumns().size());
        while (q.next()) {
            QVariantList values;
            for (int i = 0; i < columns; ++i) values << q.value(i);
            auto run = runFromValues(values);
            if (!run) {
                error_ = text(texts::kBadRow).arg(fromOutbox ? localPath_ : description(), values.front().toString());
                return false;
            }
            // The outbox's copy is the newer one: it replaces the server's.
            if (const auto known = startOf.find(run->id); known != startOf.end()) {
                byStart.erase({known->second, run->id});
                startOf.erase(known);
            }
            if (fromOutbox && queued) queued->insert(run->id);
            const QString key = timestampText(run->startedAt);
            startOf[run->id] = key;
            byStart[{key, run->id}] = std::move(*run);
        }
        return true;
    };
    if (fromServer && !sharedEmpty_ && !read(sharedDb(), {}, {}, false)) return std::nullopt;
    if (hasLocalRuns_ && QSqlDatabase::contains(localName_)) {
        if (!url_) {
            // The local records: all of them, those waiting for a server marked.
            if (!read(localDb(), hasOutbox_ ? QStringLiteral(" AND id NOT IN (SELECT run_id FROM outbox)") : QString(),
                      {}, false))
                return std::nullopt;
            if (hasOutbox_ &&
                !read(localDb(), QStringLiteral(" AND id IN (SELECT run_id FROM outbox)"), {}, true))
                return std::nullopt;
        } else if (hasOutbox_) {
            QVariantList mine;
            for (const QString& key : keys()) mine << key;
            if (!read(localDb(), QStringLiteral(" AND id IN (SELECT run_id FROM outbox WHERE target IN (%1))").arg(marksFor(mine.size())),
                      mine, true))
                return std::nullopt;
        }
    }
    std::vector<Run> runs;
    runs.reserve(byStart.size());
    for (auto& [key, run] : byStart) runs.push_back(std::move(run));
    if (marks && fromServer) {
        // Asked of pg_locks, so nothing is taken: an instance whose session
        // holds its advisory lock is alive; in doubt, alive.
        QHash<QString, bool> alive;
        for (const Run& run : runs) {
            if (run.verdict != Verdict::Running || run.instance.isEmpty() || marks->queued.contains(run.id)) continue;
            auto known = alive.constFind(run.instance);
            if (known == alive.cend()) {
                QSqlQuery probe(sharedDb());
                probe.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory'"
                                             " AND classid::bigint = ? AND objid::bigint = ? AND objsubid = 2"));
                probe.addBindValue(qint64(kInstanceLockSpace));
                probe.addBindValue(qint64(quint32(instanceKey(run.instance))));
                const bool live = !probe.exec() || !probe.next() || probe.value(0).toInt() > 0;
                known = alive.insert(run.instance, live);
            }
            if (!*known) marks->withoutNews.insert(run.id);
        }
    }
    return runs;
}

}  // namespace vek::records
