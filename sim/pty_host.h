#pragma once
// Serves a UnitSim on a pseudo-terminal, as a unit on a USB serial port
// would be served: the tool opens the slave side like any serial device.
// The host notices the tool opening and closing the port (the master's
// hang-up flag clears on open and returns on close), announces the unit a
// short while after each open, and carries the unit's replies with the
// delays it asks for. The faults that are a matter of timing (a trickle of
// single bytes, a flood of frames for another destination) are the host's
// to carry out. Any number of hosts may serve side by side in one process.
//
// Every host of a process is served by one thread: one epoll loop over all
// the masters and one queue of the moments something is due (a reply, the
// announcement, the next flood frame), so a line of 64 paced units costs
// one thread's wake-ups rather than 64 threads spinning before each reply.
// The callbacks run on that thread, without the host's lock; they must not
// start or stop a host.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "unit_sim.h"

namespace vek::sim {

class PtyLoop;

struct LinkPacing {
    // Bytes go out no faster than this many bits a second (10 bits a byte);
    // 0 sends them as fast as the pty takes them.
    long bitsPerSecond = 0;
    // Added before each reply, as a unit's turnaround.
    std::chrono::microseconds turnaround{0};
    // Paced, a reply reaches the tool when its last byte would have: the
    // tool's bytes take their wire time, then the turnaround, then the
    // reply's own wire time; the tool cannot act on a reply any sooner.
};

// What the serving thread measured of itself, for all the hosts of the
// process, since the last resetServingFigures().
struct ServingFigures {
    double cpuSeconds = 0;  // the serving thread's CPU time
    // Every reply's lateness: its write begun minus its due moment, in
    // microseconds.
    std::vector<double> lateUs;
    // The tool's reaction as the unit sees it: from an acknowledgement
    // written to the first bytes of the next block read (two pty hops and
    // the tool's own work), in microseconds.
    std::vector<double> ackToBlockUs;
};

class PtyHost {
public:
    explicit PtyHost(Identity identity = {});
    ~PtyHost();
    PtyHost(const PtyHost&) = delete;
    PtyHost& operator=(const PtyHost&) = delete;

    // Creates the pty and starts serving; throws std::runtime_error on failure.
    void start();
    void stop();

    // The device path the tool opens (e.g. /dev/pts/7, or the host's own
    // name for it when names are kept apart, see keepNamesApart()).
    std::string devicePath() const { return path_; }

    // From now on every host of this process publishes its pty under a name
    // of its own in `dir` (a symbolic link that goes with the host and whose
    // name no later host takes), instead of the pty's number, which the
    // system gives to the next pty opened anywhere once this one is gone.
    // An empty `dir` goes back to the numbers. Returns the folder before.
    static std::string keepNamesApart(const std::string& dir);

    // Runs `f` on the unit with the host's lock held.
    template <class F>
    auto withUnit(F&& f) {
        struct Changed {
            PtyHost* host;
            ~Changed() { host->changed(); }
        } changed{this};
        std::lock_guard lock(mutex_);
        return f(unit_);
    }

    bool toolConnected() const { return connected_.load(); }
    int connections() const { return connections_.load(); }

    // The cable is pulled: the pty disappears under the tool.
    void unplug();
    bool unplugged() const { return unplugged_.load(); }

    void setAnnounceDelay(std::chrono::milliseconds d) { announceDelay_ = d; }
    void setPacing(LinkPacing pacing) {
        std::lock_guard lock(mutex_);
        pacing_ = pacing;
    }
    // Called (on the serving thread) for every chunk read from the tool.
    void onReceive(std::function<void(std::size_t)> f) { onReceive_ = std::move(f); }
    // Called (on the serving thread) for every chunk written to the tool,
    // with the moment the write returned. Set it before start().
    void onSend(std::function<void(std::size_t, std::chrono::steady_clock::time_point)> f) {
        onSend_ = std::move(f);
    }
    // Called (on the serving thread) when the tool opens (true) or closes
    // (false) the port, with the moment the host saw it (at once where the
    // device can be watched, else within 2 ms). Set it before start().
    void onConnection(std::function<void(bool, std::chrono::steady_clock::time_point)> f) {
        onConnection_ = std::move(f);
    }

    static ServingFigures servingFigures();
    static void resetServingFigures();

private:
    friend class PtyLoop;
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        Bytes bytes;
        bool continues = false;  // the rest of the piece before it: nothing may come between
    };
    void schedule(const std::vector<Output>& outputs, Clock::time_point from);
    // Queues the flood's next frame if it is due.
    void floodStep(Clock::time_point now);
    void closeMaster();
    std::chrono::nanoseconds wireTime(long long bytes) const;
    // The unit may have been told something that changes its timing.
    void changed();

    UnitSim unit_;
    std::mutex mutex_;
    std::shared_ptr<PtyLoop> loop_;
    std::uint64_t key_ = 0;
    std::atomic<bool> connected_{false};
    std::atomic<bool> unplugged_{false};
    std::atomic<int> connections_{0};
    int master_ = -1;
    std::string path_;
    std::string pts_;   // the pty's own name
    std::string link_;  // the name of its own, removed with the pty
    std::chrono::milliseconds announceDelay_{100};
    LinkPacing pacing_;
    std::deque<Pending> pending_;
    Clock::time_point nextFlood_{};
    // The serving thread's own state of this host.
    bool wasConnected_ = false;
    int watch_ = -1;  // its slave's opens and closes are watched
    int opens_ = 0;   // ... and this many are open
    bool announcePending_ = false;
    Clock::time_point announceAt_{};
    Clock::time_point retryAt_{};  // the pty was full: try the rest again then
    Clock::time_point wakeAt_ = Clock::time_point::max();  // its place in the queue
    Clock::time_point ackWritten_{};  // an acknowledgement went out whole, nothing after it
    std::function<void(std::size_t)> onReceive_;
    std::function<void(std::size_t, Clock::time_point)> onSend_;
    std::function<void(bool, Clock::time_point)> onConnection_;
};

}  // namespace vek::sim
