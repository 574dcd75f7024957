#pragma once
// The pty's own round trip, to set beside what the simulated unit measures
// of the tool: a plain C++ thread on each end, each waiting in poll, the
// unit's end writing an acknowledgement-sized frame and timing the
// block-sized answer, with a pause between exchanges as a paced link leaves
// (the first wake after a pause costs more than one back to back).

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace vek::bench {

// Microseconds, one per exchange.
inline std::vector<double> ptyRoundTrips(int samples, std::chrono::microseconds pause) {
    constexpr std::size_t kAck = 10, kBlock = 62;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {};
    const int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    for (int fd : {master, slave}) {
        termios t{};
        if (fd >= 0 && tcgetattr(fd, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    }
    std::vector<double> rts;
    std::atomic<bool> stop{false};
    std::thread tool([&] {
        std::uint8_t buf[256];
        const std::vector<std::uint8_t> block(kBlock, 0x5A);
        std::size_t got = 0;
        while (!stop) {
            pollfd p{slave, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::read(slave, buf, sizeof buf);
            if (n <= 0) continue;
            got += static_cast<std::size_t>(n);
            if (got >= kAck) {
                got -= kAck;
                if (::write(slave, block.data(), block.size()) < 0) break;
            }
        }
    });
    const std::vector<std::uint8_t> ack(kAck, 0xA5);
    std::uint8_t buf[256];
    for (int i = 0; i < samples + 50 && slave >= 0; ++i) {
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        if (::write(master, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) break;
        const auto sent = std::chrono::steady_clock::now();
        std::size_t got = 0;
        while (got < kBlock) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) got += static_cast<std::size_t>(n);
        }
        if (got < kBlock) break;
        if (i >= 50)  // the first fifty warm up
            rts.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent).count());
    }
    stop = true;
    tool.join();
    if (slave >= 0) ::close(slave);
    ::close(master);
    return rts;
}

inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace vek::bench
