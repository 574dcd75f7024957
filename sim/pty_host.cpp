#include "pty_host.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "protocol/frame.h"

namespace vek::sim {

namespace {

using Clock = std::chrono::steady_clock;

// How often the masters nobody has open are asked whether somebody has
// opened them, where the device cannot be watched: an open raises no event
// on the master.
constexpr std::chrono::milliseconds kOpenCheck{2};
// With a unit or two open, the loop wakes this long before a reply is due
// and spends the rest awake, so the reply goes out to the microsecond (a
// wake from sleep is itself late by tens of microseconds); with more it
// wakes when the reply is due, and their CPU stays small.
constexpr std::chrono::microseconds kAwake{100};
constexpr std::size_t kAwakeUpTo = 2;
constexpr std::uint64_t kTimerKey = 0;
constexpr std::uint64_t kWakeKey = 1;
constexpr std::uint64_t kNotifyKey = 2;

bool isAckToTool(const Bytes& b) {
    return b.size() >= protocol::kHeaderSize && b[0] == protocol::kStartByte && b[1] == 0x12 &&
           b[2] == protocol::RspAck;
}
bool isBlock(const std::uint8_t* b, std::size_t n) {
    return n >= 3 && b[0] == protocol::kStartByte &&
           (b[2] == protocol::CmdFirmwareBlock || b[2] == protocol::CmdConfigBlock);
}
double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

std::mutex namesMutex;
std::string namesDir;
std::uint64_t namesTaken = 0;

}  // namespace

// The one thread that serves every host of the process.
class PtyLoop {
public:
    PtyLoop();
    ~PtyLoop();

    static std::shared_ptr<PtyLoop> shared();

    void add(PtyHost& h);
    void remove(PtyHost& h);
    // `h` wants to be looked at again (its unit was changed, or unplugged).
    void post(std::uint64_t key);

    ServingFigures figures();
    void resetFigures();

private:
    void run();
    void service(PtyHost& h, int connected, bool readable, Clock::time_point seen);
    void retire(PtyHost& h);
    void requeue(PtyHost& h, Clock::time_point at);
    void setWatched(PtyHost& h, bool connected);
    void opensAndCloses();
    bool onLoopThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    std::chrono::microseconds awake() const { return open_ <= kAwakeUpTo ? kAwake : std::chrono::microseconds{}; }
    double threadCpu() const;

    int epoll_ = -1;
    int timer_ = -1;
    int wake_ = -1;
    // Opens and closes of the slaves, in the order they happened: a tool
    // that closes and opens again before this thread runs is seen doing
    // both, where the master's hang-up would already be gone.
    int notify_ = -1;
    std::unordered_map<int, std::uint64_t> watches_;
    std::atomic<bool> quit_{false};
    // Held by the serving thread whenever it is not waiting; adding and
    // removing a host take it, so a host is never served once removed.
    std::mutex serving_;
    std::unordered_map<std::uint64_t, PtyHost*> hosts_;
    std::uint64_t nextKey_ = 3;
    std::set<std::pair<Clock::time_point, std::uint64_t>> due_;
    std::set<std::uint64_t> closed_;  // masters nobody has open
    std::size_t open_ = 0;            // masters the tool has open
    Clock::time_point lastOpenCheck_{};
    Clock::time_point armed_ = Clock::time_point::max();
    std::mutex postMutex_;
    std::vector<std::uint64_t> posted_;
    std::mutex figuresMutex_;
    double cpuAtReset_ = 0;
    std::vector<double> lateUs_;
    std::vector<double> ackToBlockUs_;
    std::thread thread_;
};

PtyLoop::PtyLoop() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    timer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || timer_ < 0 || wake_ < 0)
        throw std::runtime_error(std::string("cannot set up the serving loop: ") + std::strerror(errno));
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.u64 = kTimerKey;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, timer_, &e);
    e.data.u64 = kWakeKey;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &e);
    notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (notify_ >= 0) {
        e.data.u64 = kNotifyKey;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, notify_, &e);
    }
    thread_ = std::thread([this] { run(); });
}

PtyLoop::~PtyLoop() {
    quit_ = true;
    post(kWakeKey);
    if (thread_.joinable()) {
        if (onLoopThread()) thread_.detach();
        else thread_.join();
    }
    for (int fd : {epoll_, timer_, wake_, notify_})
        if (fd >= 0) ::close(fd);
}

std::shared_ptr<PtyLoop> PtyLoop::shared() {
    // One loop while any host serves; it ends with the last of them.
    static std::mutex m;
    static std::weak_ptr<PtyLoop> current;
    std::lock_guard lock(m);
    std::shared_ptr<PtyLoop> loop = current.lock();
    if (!loop) {
        loop = std::make_shared<PtyLoop>();
        current = loop;
    }
    return loop;
}

void PtyLoop::add(PtyHost& h) {
    std::unique_lock lock(serving_, std::defer_lock);
    if (!onLoopThread()) lock.lock();
    h.key_ = nextKey_++;
    hosts_[h.key_] = &h;
    h.watch_ = notify_ >= 0 ? ::inotify_add_watch(notify_, h.pts_.c_str(), IN_OPEN | IN_CLOSE) : -1;
    h.opens_ = 0;
    if (h.watch_ >= 0) watches_[h.watch_] = h.key_;
    else closed_.insert(h.key_);
    lock.unlock();
    post(h.key_);
}

void PtyLoop::remove(PtyHost& h) {
    std::unique_lock lock(serving_, std::defer_lock);
    if (!onLoopThread()) lock.lock();
    if (!hosts_.count(h.key_)) return;
    retire(h);
    hosts_.erase(h.key_);
}

void PtyLoop::post(std::uint64_t key) {
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(key);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t w = ::write(wake_, &one, sizeof one);
}

double PtyLoop::threadCpu() const {
    clockid_t id;
    timespec t{};
    if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &id) != 0 ||
        clock_gettime(id, &t) != 0)
        return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

ServingFigures PtyLoop::figures() {
    std::lock_guard lock(figuresMutex_);
    return {threadCpu() - cpuAtReset_, lateUs_, ackToBlockUs_};
}

void PtyLoop::resetFigures() {
    std::lock_guard lock(figuresMutex_);
    cpuAtReset_ = threadCpu();
    lateUs_.clear();
    ackToBlockUs_.clear();
}

void PtyLoop::requeue(PtyHost& h, Clock::time_point at) {
    if (at == h.wakeAt_) return;
    if (h.wakeAt_ != Clock::time_point::max()) due_.erase({h.wakeAt_, h.key_});
    h.wakeAt_ = at;
    if (at != Clock::time_point::max()) due_.insert({at, h.key_});
}

void PtyLoop::setWatched(PtyHost& h, bool connected) {
    if (connected) {
        ++open_;
        closed_.erase(h.key_);
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.u64 = h.key_;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, h.master_, &e);
    } else {
        // A hung-up master is ready for good: watched, it would wake the
        // loop without end. It is asked on the open check instead.
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, h.master_, nullptr);
        if (h.watch_ < 0) closed_.insert(h.key_);
        --open_;
    }
}

void PtyLoop::retire(PtyHost& h) {
    if (h.master_ >= 0 && h.wasConnected_) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, h.master_, nullptr);
        --open_;
    }
    closed_.erase(h.key_);
    if (h.watch_ >= 0) {
        ::inotify_rm_watch(notify_, h.watch_);
        watches_.erase(h.watch_);
        h.watch_ = -1;
    }
    requeue(h, Clock::time_point::max());
    h.closeMaster();
    h.wasConnected_ = false;
    h.connected_ = false;
}

void PtyLoop::run() {
    // Paced replies are due to the microsecond; the default timer slack
    // (50 us) would make every one of them late.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    epoll_event events[64];
    std::unique_lock lock(serving_);
    while (!quit_) {
        // Sleep until the first thing due, or the next open check.
        Clock::time_point next = due_.empty() ? Clock::time_point::max() : due_.begin()->first - awake();
        if (!closed_.empty()) next = std::min(next, lastOpenCheck_ + kOpenCheck);
        if (next != armed_) {
            itimerspec due{};
            if (next != Clock::time_point::max()) {
                // steady_clock is CLOCK_MONOTONIC; a moment already past is
                // armed a nanosecond ahead, as zero would disarm.
                const auto ns = std::max<long long>(
                    1, std::chrono::duration_cast<std::chrono::nanoseconds>(next.time_since_epoch()).count());
                due.it_value = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            }
            ::timerfd_settime(timer_, TFD_TIMER_ABSTIME, &due, nullptr);
            armed_ = next;
        }
        lock.unlock();
        const int n = ::epoll_wait(epoll_, events, 64, -1);
        lock.lock();
        const Clock::time_point seen = Clock::now();
        for (int i = 0; i < n; ++i) {
            const std::uint64_t key = events[i].data.u64;
            if (key == kTimerKey) {
                std::uint64_t expirations;
                [[maybe_unused]] const ssize_t r = ::read(timer_, &expirations, sizeof expirations);
                armed_ = Clock::time_point::max();
                continue;
            }
            if (key == kNotifyKey) {
                opensAndCloses();
                continue;
            }
            if (key == kWakeKey) {
                std::uint64_t count;
                [[maybe_unused]] const ssize_t r = ::read(wake_, &count, sizeof count);
                continue;
            }
            const auto it = hosts_.find(key);
            if (it == hosts_.end()) continue;  // removed since the wait returned
            const bool hungUp = events[i].events & (EPOLLHUP | EPOLLERR);
            service(*it->second, hungUp ? 0 : 1, !hungUp && (events[i].events & EPOLLIN), seen);
        }
        std::vector<std::uint64_t> posted;
        {
            std::lock_guard postLock(postMutex_);
            posted.swap(posted_);
        }
        for (std::uint64_t key : posted)
            if (const auto it = hosts_.find(key); it != hosts_.end()) service(*it->second, -1, false, Clock::now());
        if (!closed_.empty() && Clock::now() >= lastOpenCheck_ + kOpenCheck) {
            lastOpenCheck_ = Clock::now();
            std::vector<pollfd> fds;
            std::vector<std::uint64_t> keys;
            for (std::uint64_t key : closed_) {
                fds.push_back({hosts_.at(key)->master_, POLLIN, 0});
                keys.push_back(key);
            }
            ::poll(fds.data(), fds.size(), 0);
            for (std::size_t i = 0; i < fds.size(); ++i)
                if (!(fds[i].revents & POLLHUP)) service(*hosts_.at(keys[i]), 1, false, Clock::now());
        }
        while (!due_.empty() && due_.begin()->first <= Clock::now() + awake()) {
            const std::uint64_t key = due_.begin()->second;
            PtyHost& h = *hosts_.at(key);
            requeue(h, Clock::time_point::max());
            service(h, -1, false, Clock::now());
        }
    }
}

void PtyLoop::opensAndCloses() {
    alignas(inotify_event) char buf[4096];
    for (;;) {
        const ssize_t n = ::read(notify_, buf, sizeof buf);
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            const auto w = watches_.find(e->wd);
            if (w == watches_.end()) continue;
            const auto it = hosts_.find(w->second);
            if (it == hosts_.end()) continue;
            PtyHost& h = *it->second;
            // The port is open while anyone has it open.
            if (e->mask & IN_OPEN) {
                if (++h.opens_ == 1) service(h, 1, false, Clock::now());
            } else if (e->mask & IN_CLOSE) {
                if (h.opens_ > 0 && --h.opens_ == 0) service(h, 0, false, Clock::now());
            }
        }
    }
}

// One look at one host: `connected` is what its master says now (1 open,
// 0 closed) or -1 when it was not asked.
void PtyLoop::service(PtyHost& h, int connected, bool readable, Clock::time_point seen) {
    if (h.master_ < 0) return;
    if (h.unplugged_) {
        retire(h);
        return;
    }
    if (connected >= 0 && (connected == 1) != h.wasConnected_) {
        h.wasConnected_ = connected == 1;
        setWatched(h, h.wasConnected_);
        h.connected_ = h.wasConnected_;
        if (h.onConnection_) h.onConnection_(h.wasConnected_, Clock::now());
        std::lock_guard lock(h.mutex_);
        h.pending_.clear();
        h.nextFlood_ = {};
        h.retryAt_ = {};
        h.ackWritten_ = {};
        if (h.wasConnected_) {
            ++h.connections_;
            // After the tool's purge, as a unit that boots on power-up.
            h.announcePending_ = true;
            h.announceAt_ = Clock::now() + h.announceDelay_;
        } else {
            h.announcePending_ = false;
        }
    }
    if (!h.wasConnected_) {
        requeue(h, Clock::time_point::max());
        return;
    }
    std::unique_lock lock(h.mutex_);
    if (h.announcePending_ && Clock::now() >= h.announceAt_) {
        h.announcePending_ = false;
        h.schedule(h.unit_.announce(), Clock::now());
    }
    if (readable) {
        std::uint8_t buf[4096];
        const ssize_t n = ::read(h.master_, buf, sizeof buf);
        if (n > 0) {
            if (h.ackWritten_ != Clock::time_point{} && isBlock(buf, static_cast<std::size_t>(n))) {
                std::lock_guard figures(figuresMutex_);
                ackToBlockUs_.push_back(micros(seen - h.ackWritten_));
            }
            h.ackWritten_ = {};
            // With pacing, the tool's bytes took their time on the wire too:
            // from when they were seen, which is when they came in unless
            // the loop was busy elsewhere.
            h.schedule(h.unit_.receive(std::span(buf, static_cast<std::size_t>(n))), seen + h.wireTime(n));
            if (h.unit_.vanishRequested()) h.unplugged_ = true;
            if (h.onReceive_) {
                lock.unlock();
                h.onReceive_(static_cast<std::size_t>(n));
                lock.lock();
            }
            if (h.unplugged_) {
                lock.unlock();
                retire(h);
                return;
            }
        }
    }
    h.floodStep(Clock::now());
    // Send what is due.
    Clock::time_point now = Clock::now();
    if (h.retryAt_ != Clock::time_point{} && now < h.retryAt_) {
        // The pty was full a moment ago; the tool is not reading.
    } else {
        h.retryAt_ = {};
        while (!h.pending_.empty() && h.pending_.front().due <= now + awake()) {
            PtyHost::Pending& p = h.pending_.front();
            while (Clock::now() < p.due) {
                // The last stretch awake, to the microsecond.
            }
            // Late by what the serving took, not by the pty's own write.
            const Clock::time_point writing = Clock::now();
            std::size_t off = 0;
            while (off < p.bytes.size()) {
                const ssize_t w = ::write(h.master_, p.bytes.data() + off, p.bytes.size() - off);
                if (w > 0) off += static_cast<std::size_t>(w);
                else break;
            }
            const Clock::time_point written = Clock::now();
            if (off < p.bytes.size() && errno == EAGAIN) {
                p.bytes.erase(p.bytes.begin(), p.bytes.begin() + static_cast<std::ptrdiff_t>(off));
                p.continues = true;
                h.retryAt_ = written + std::chrono::milliseconds(1);
            } else {
                {
                    std::lock_guard figures(figuresMutex_);
                    lateUs_.push_back(micros(writing - p.due));
                }
                h.ackWritten_ = isAckToTool(p.bytes) && h.pending_.size() == 1 ? written : Clock::time_point{};
                h.pending_.pop_front();
            }
            if (h.onSend_ && off > 0) {
                lock.unlock();
                h.onSend_(off, written);
                lock.lock();
            }
            if (h.retryAt_ != Clock::time_point{}) break;
            now = Clock::now();
        }
    }
    // Its next moment: the first reply, the announcement, the flood's next
    // frame, or the retry of a full pty.
    Clock::time_point at = Clock::time_point::max();
    if (!h.pending_.empty()) at = std::max(h.pending_.front().due, h.retryAt_);
    if (h.announcePending_) at = std::min(at, h.announceAt_);
    if (h.unit_.faults().floodIntervalUs > 0) at = std::min(at, h.nextFlood_);
    requeue(h, at);
}

PtyHost::PtyHost(Identity identity) : unit_(identity) {}

PtyHost::~PtyHost() { stop(); }

std::string PtyHost::keepNamesApart(const std::string& dir) {
    std::lock_guard lock(namesMutex);
    return std::exchange(namesDir, dir);
}

void PtyHost::start() {
    // Close-on-exec: a tool started as a child process must not inherit the
    // master, or pulling the cable (closing it here) would never reach it.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        throw std::runtime_error(std::string("cannot create a pty: ") + std::strerror(errno));
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("cannot name the pty");
    path_ = pts_ = name;
    {
        std::lock_guard lock(namesMutex);
        if (!namesDir.empty()) {
            link_ = namesDir + "/unit-" + std::to_string(::getpid()) + "-" + std::to_string(++namesTaken);
            if (::symlink(name, link_.c_str()) != 0)
                throw std::runtime_error("cannot name the pty " + link_ + ": " + std::strerror(errno));
            path_ = link_;
        }
    }
    // Raw bytes both ways: no echo, no line discipline touching 0x0D/0x0A.
    termios t{};
    if (tcgetattr(master_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(master_, TCSANOW, &t);
    }
    // A master reports hang-up only once its slave has been opened and
    // closed; do that once so "nobody has the port open" reads the same
    // before the tool's first open as after its closes.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0) ::close(slave);
    loop_ = PtyLoop::shared();
    loop_->add(*this);
}

void PtyHost::stop() {
    if (loop_) {
        loop_->remove(*this);
        loop_.reset();
    }
    closeMaster();
}

void PtyHost::closeMaster() {
    // The name goes before the pty, so nobody finds it and opens a number
    // that is about to be free.
    if (!link_.empty()) ::unlink(link_.c_str());
    link_.clear();
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

void PtyHost::unplug() {
    unplugged_ = true;
    changed();
}

void PtyHost::changed() {
    if (loop_) loop_->post(key_);
}

ServingFigures PtyHost::servingFigures() { return PtyLoop::shared()->figures(); }

void PtyHost::resetServingFigures() { PtyLoop::shared()->resetFigures(); }

void PtyHost::schedule(const std::vector<Output>& outputs, Clock::time_point from) {
    // Replies queue behind what is still waiting to go out.
    Clock::time_point t = pending_.empty() ? from : std::max(from, pending_.back().due);
    const int trickleUs = unit_.faults().trickleGapUs;
    for (const Output& o : outputs) {
        t += std::chrono::milliseconds(o.delayMs);
        if (trickleUs >= 0) {
            // One byte per write, each when it would have crossed the line.
            std::chrono::nanoseconds step = std::chrono::microseconds(trickleUs);
            if (pacing_.bitsPerSecond > 0) {
                t += pacing_.turnaround;
                step = std::max(step, wireTime(1));
            }
            for (std::size_t i = 0; i < o.bytes.size(); ++i) {
                t += step;
                pending_.push_back({t, Bytes{o.bytes[i]}, i > 0});
            }
            continue;
        }
        // The bytes are handed over whole once the last of them has crossed
        // the line, and the line carries one reply after the other.
        if (pacing_.bitsPerSecond > 0) t += pacing_.turnaround + wireTime(static_cast<long long>(o.bytes.size()));
        pending_.push_back({t, o.bytes});
    }
}

void PtyHost::floodStep(Clock::time_point now) {
    const int intervalUs = unit_.faults().floodIntervalUs;
    if (intervalUs <= 0) return;
    const auto interval = std::chrono::microseconds(intervalUs);
    if (nextFlood_ == Clock::time_point{} || now - nextFlood_ > 100 * interval) nextFlood_ = now;  // (re)started
    if (now < nextFlood_) return;
    // Between whole replies: after everything already due, before the first
    // reply that is not, never inside a trickled one.
    auto at = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Pending& p) { return p.due > nextFlood_ && !p.continues; });
    pending_.insert(at, {nextFlood_, unit_.floodFrame()});
    nextFlood_ += interval;
}

std::chrono::nanoseconds PtyHost::wireTime(long long bytes) const {
    if (pacing_.bitsPerSecond <= 0) return {};
    return std::chrono::nanoseconds(bytes * 10 * 1000000000LL / pacing_.bitsPerSecond);
}

}  // namespace vek::sim
