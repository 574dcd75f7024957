#pragma once
// Client-side bounds on a PostgreSQL server's answers. The server's own
// statement_timeout and lock_timeout are applied by the backend, and a
// backend that stopped (a frozen process, a host paused half-way) applies
// neither, while the kernel beneath it still acknowledges every packet, so
// TCP keepalives see nothing wrong either. The watch is the bound that
// holds then: past it the statement is cancelled, and a little later, if the
// backend did not act on the cancel, the connection's socket is shut, so the
// call blocked on it returns with an error instead of waiting for ever.

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

class QSqlDatabase;

namespace vek::records {

// VEKTOOL_SERVER_BOUND_MS, in milliseconds (at least 500), sets every
// client-side bound on the server: a station's and a sender's exchange, and a
// reader's query. Without it: kServerBoundMs and kReaderBoundMs.
inline constexpr int kServerBoundMs = 10000;
// A reader's summary is counted by the server, under its own 15 s statement
// timeout; the client waits a little past that.
inline constexpr int kReaderBoundMs = 20000;
int serverBoundMs();
int readerBoundMs();

// libpq options for a connection: its connect timeout and TCP keepalives
// (a peer that vanished without a word), within `boundMs`.
QString boundOptions(int boundMs);

class ServerWatch {
public:
    explicit ServerWatch(int boundMs);
    ~ServerWatch();
    ServerWatch(const ServerWatch&) = delete;
    ServerWatch& operator=(const ServerWatch&) = delete;

    // Watches `db` from now until the guard goes. A guard while another is
    // alive watches nothing of its own: the outer one holds the bound.
    class Guard {
    public:
        ~Guard();
        Guard(Guard&& other) noexcept : watch_(std::exchange(other.watch_, nullptr)) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        Guard& operator=(Guard&&) = delete;

    private:
        friend class ServerWatch;
        explicit Guard(ServerWatch* watch) : watch_(watch) {}
        ServerWatch* watch_;
    };
    [[nodiscard]] Guard watch(const QSqlDatabase& db);
    // The connection watched is now `db` (opened during the exchange).
    void follow(const QSqlDatabase& db);
    // The exchange made progress (a batch went through): its bound starts
    // again from now.
    void restart();
    // The connection is about to close: nothing of it may be touched after.
    void forget();

    // The last exchange watched passed its bound and was cut short.
    bool expired() const { return expired_; }
    int boundMs() const { return boundMs_; }
    // When the exchange being watched began; 0 when none is.
    qint64 busySinceMs() const { return busySince_; }

private:
    void run();
    void disarm();
    void take(const QSqlDatabase& db);  // with mutex_ held

    const int boundMs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stop_ = false;
    bool armed_ = false;
    int stage_ = 0;  // 0 watching, 1 cancelled, 2 cut
    std::chrono::steady_clock::time_point start_{};
    void* cancel_ = nullptr;  // the connection's PGcancel
    int socket_ = -1;
    std::atomic<bool> expired_{false};
    std::atomic<qint64> busySince_{0};
};

}  // namespace vek::records
