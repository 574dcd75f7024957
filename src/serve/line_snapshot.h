#pragma once
// The line's figures as the page serves them: read from the records by a
// worker of its own every few seconds into a snapshot that requests only
// copy, so no request ever waits on the database. When the database stops
// answering, the last figures stay, marked with the moment it stopped.

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

#include "records/records_query.h"

class QTimer;

namespace vek::serve {

struct Snapshot {
    QJsonObject summary;   // /api/summary: the keys of records --summary --json, and the day's hours
    QJsonObject stations;  // /api/stations
    QDateTime takenAt;     // when these figures were read; invalid: none yet
    QDateTime failingSince;  // the first read that failed since the last good one
    QString error;           // why it failed (never the database's address)
};

// Shared between the worker that writes and the requests that read.
class SnapshotStore {
public:
    std::shared_ptr<const Snapshot> current() const;
    void publish(std::shared_ptr<const Snapshot> snapshot);
    // A read in progress since `at` (invalid: none): a read that hangs makes
    // the figures stale without the worker saying so.
    void reading(const QDateTime& at);
    // Since when the figures on view are no longer the database's (invalid:
    // they are), with `boundSeconds` the longest a read may take.
    QDateTime staleSince(qint64 boundSeconds) const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const Snapshot> current_ = std::make_shared<Snapshot>();
    QDateTime readingSince_;
};

class SnapshotWorker : public QObject {
    Q_OBJECT
public:
    SnapshotWorker(records::RecordsSource source, int refreshSeconds, SnapshotStore* store);
    ~SnapshotWorker() override;

    // On the worker's own thread: reads now, then every refresh.
    void start();
    void stop();

private:
    void read();

    records::RecordsSource source_;
    int refreshSeconds_;
    SnapshotStore* store_;
    std::unique_ptr<records::RecordsQuery> query_;
    QTimer* timer_ = nullptr;
};

// A station is silent when its newest run began longer ago than this.
inline constexpr qint64 kSilentAfterSeconds = 15 * 60;

}  // namespace vek::serve
