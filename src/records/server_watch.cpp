#include "records/server_watch.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#include <sys/socket.h>
#endif

namespace vek::records {

namespace {

int boundFromEnvironment(int fallback) {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VEKTOOL_SERVER_BOUND_MS", &ok);
    return ok ? std::max(ms, 500) : fallback;
}

// The few calls of libpq the watch needs, taken from the copy the Qt driver
// already loaded: the watch acts on that copy's connection, and the build
// needs no client headers of its own.
struct Libpq {
    int (*socket)(const void*) = nullptr;
    void* (*getCancel)(void*) = nullptr;
    void (*freeCancel)(void*) = nullptr;
    int (*cancel)(void*, char*, int) = nullptr;

    static const Libpq& get() {
        static const Libpq pq = [] {
            Libpq out;
#ifdef Q_OS_UNIX
            void* lib = dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
            if (!lib) return out;
            out.socket = reinterpret_cast<int (*)(const void*)>(dlsym(lib, "PQsocket"));
            out.getCancel = reinterpret_cast<void* (*)(void*)>(dlsym(lib, "PQgetCancel"));
            out.freeCancel = reinterpret_cast<void (*)(void*)>(dlsym(lib, "PQfreeCancel"));
            out.cancel = reinterpret_cast<int (*)(void*, char*, int)>(dlsym(lib, "PQcancel"));
#endif
            return out;
        }();
        return pq;
    }
    bool usable() const { return socket && getCancel && freeCancel && cancel; }
};

}  // namespace

int serverBoundMs() { return boundFromEnvironment(kServerBoundMs); }
int readerBoundMs() { return boundFromEnvironment(kReaderBoundMs); }

QString boundOptions(int boundMs) {
    // A connection is a round trip or two: its own time-out is a fraction of
    // the bound, so a station's last send still has time for its rows.
    // Keepalives end a connection whose peer is gone (a cable, a host
    // switched off) within about the bound.
    const int idle = std::max(1, boundMs / 3000);
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=%2;keepalives_interval=%2;"
                          "keepalives_count=2;tcp_user_timeout=%3")
        .arg(std::clamp(boundMs / 5000, 2, 10))
        .arg(idle)
        .arg(boundMs);
}

ServerWatch::ServerWatch(int boundMs) : boundMs_(boundMs) {}

ServerWatch::~ServerWatch() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    disarm();
}

ServerWatch::Guard ServerWatch::watch(const QSqlDatabase& db) {
    std::lock_guard lock(mutex_);
    if (armed_) return Guard(nullptr);
    armed_ = true;
    stage_ = 0;
    expired_ = false;
    start_ = std::chrono::steady_clock::now();
    busySince_ = QDateTime::currentMSecsSinceEpoch();
    take(db);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
    return Guard(this);
}

void ServerWatch::take(const QSqlDatabase& db) {
    const Libpq& pq = Libpq::get();
    if (cancel_) pq.freeCancel(cancel_);
    cancel_ = nullptr;
    socket_ = -1;
    const QVariant handle = db.isOpen() && db.driver() ? db.driver()->handle() : QVariant();
    // The driver's connection, by whichever name its type was declared.
    const char* type = handle.isValid() ? handle.typeName() : nullptr;
    void* conn = type && (qstrcmp(type, "PGconn*") == 0 || qstrcmp(type, "pg_conn*") == 0)
                     ? *static_cast<void* const*>(handle.constData())
                     : nullptr;
    if (!conn || !pq.usable()) return;
    cancel_ = pq.getCancel(conn);
    socket_ = pq.socket(conn);
}

void ServerWatch::follow(const QSqlDatabase& db) {
    std::lock_guard lock(mutex_);
    if (armed_) take(db);
}

void ServerWatch::restart() {
    {
        std::lock_guard lock(mutex_);
        if (!armed_) return;
        start_ = std::chrono::steady_clock::now();
        stage_ = 0;
        busySince_ = QDateTime::currentMSecsSinceEpoch();
    }
    wake_.notify_all();
}

void ServerWatch::forget() {
    std::lock_guard lock(mutex_);
    if (cancel_) Libpq::get().freeCancel(cancel_);
    cancel_ = nullptr;
    socket_ = -1;
}

ServerWatch::Guard::~Guard() {
    if (watch_) watch_->disarm();
}

void ServerWatch::disarm() {
    forget();
    std::lock_guard lock(mutex_);
    armed_ = false;
    busySince_ = 0;
}

void ServerWatch::run() {
    using namespace std::chrono;
    // The cancel goes first and leaves the connection usable; the cut, a
    // grace later, is for a backend that cannot act on a cancel.
    const milliseconds bound(boundMs_);
    const milliseconds grace(std::min(2000, boundMs_ / 3));
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        if (stage_ >= 2) {
            wake_.wait(lock);
            continue;
        }
        auto due = [&] { return start_ + (stage_ == 0 ? bound - grace : bound); };
        wake_.wait_until(lock, due());
        // Woken, timed out or not: the exchange watched may have ended, or
        // another begun, meanwhile.
        if (stop_ || !armed_ || stage_ >= 2 || steady_clock::now() < due()) continue;
        expired_ = true;
        if (stage_ == 0) {
            if (cancel_) {
                char why[256];
                Libpq::get().cancel(cancel_, why, sizeof why);
            }
            stage_ = 1;
        } else {
#ifdef Q_OS_UNIX
            if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
#endif
            stage_ = 2;
        }
    }
}

}  // namespace vek::records
