#include "serve/line_snapshot.h"

#include <QJsonArray>
#include <QTimer>

#include "records/summary_json.h"

namespace vek::serve {

namespace {

QJsonValue timeJson(const QDateTime& t) { return t.isValid() ? QJsonValue(t.toUTC().toString(Qt::ISODate)) : QJsonValue(); }

}  // namespace

std::shared_ptr<const Snapshot> SnapshotStore::current() const {
    std::lock_guard lock(mutex_);
    return current_;
}

void SnapshotStore::publish(std::shared_ptr<const Snapshot> snapshot) {
    std::lock_guard lock(mutex_);
    current_ = std::move(snapshot);
}

void SnapshotStore::reading(const QDateTime& at) {
    std::lock_guard lock(mutex_);
    readingSince_ = at;
}

QDateTime SnapshotStore::staleSince(qint64 boundSeconds) const {
    std::lock_guard lock(mutex_);
    if (current_->failingSince.isValid()) return current_->failingSince;
    if (readingSince_.isValid() && readingSince_.secsTo(QDateTime::currentDateTimeUtc()) > boundSeconds) return readingSince_;
    return {};
}

SnapshotWorker::SnapshotWorker(records::RecordsSource source, int refreshSeconds, SnapshotStore* store)
    : source_(std::move(source)), refreshSeconds_(refreshSeconds), store_(store) {}

SnapshotWorker::~SnapshotWorker() = default;

void SnapshotWorker::start() {
    timer_ = new QTimer(this);
    timer_->setInterval(refreshSeconds_ * 1000);
    connect(timer_, &QTimer::timeout, this, &SnapshotWorker::read);
    timer_->start();
    read();
}

void SnapshotWorker::stop() {
    if (timer_) timer_->stop();
    query_.reset();
}

void SnapshotWorker::read() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    store_->reading(now);
    auto next = std::make_shared<Snapshot>(*store_->current());
    const auto fail = [&](const QString& why) {
        if (!next->failingSince.isValid()) next->failingSince = now;
        next->error = why;
        // Opened again at the next read: a server back from a restart
        // answers a new connection, not the old one.
        query_.reset();
        store_->publish(next);
        store_->reading({});
    };
    if (!query_) {
        query_ = std::make_unique<records::RecordsQuery>(source_);
        if (!query_->open()) return fail(query_->errorString());
    }
    query_->forgetStations();
    records::RunQuery today;
    today.from = QDateTime(QDate::currentDate(), QTime(0, 0));
    const auto figures = records::readSummary(*query_, today);
    const auto hours = figures ? query_->unitsOver(today, records::Bucket::Hour) : std::nullopt;
    const auto seen = hours ? query_->stationsSeen(now.addDays(-30)) : std::nullopt;
    if (!figures || !hours || !seen) return fail(query_->errorString());

    QJsonObject summary = records::summaryJson(*figures);
    QJsonArray hourly;
    for (const records::TimeBucket& b : *hours) {
        QJsonObject h = records::countsJson(b.units);
        h[QStringLiteral("hour")] = b.start.time().hour();
        hourly.append(h);
    }
    summary[QStringLiteral("hours")] = hourly;
    summary[QStringLiteral("from")] = timeJson(today.from);
    QJsonArray stations;
    for (const records::StationSeen& s : *seen) {
        const bool silent = s.lastStartedAt.secsTo(now) > kSilentAfterSeconds;
        stations.append(QJsonObject{{QStringLiteral("station"), s.station},
                                    {QStringLiteral("last_run_at"), timeJson(s.lastStartedAt)},
                                    {QStringLiteral("last_verdict"), s.lastVerdict},
                                    {QStringLiteral("silent"), silent}});
    }
    next->summary = summary;
    next->stations = QJsonObject{{QStringLiteral("stations"), stations},
                                 {QStringLiteral("silent_after_seconds"), kSilentAfterSeconds}};
    next->takenAt = now;
    next->failingSince = {};
    next->error.clear();
    store_->publish(next);
    store_->reading({});
}

}  // namespace vek::serve
