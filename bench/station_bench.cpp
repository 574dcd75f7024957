// How well the production station works many units at once: 1, 8, 16, 32
// and 64 simulated units on their own ptys, each paced as the real link
// (3,686,400 bit/s, 1 ms turnaround), each needing new firmware, brought up
// together: identify, firmware, identify again, configuration, read-back,
// recorded in a SQLite file. Prints the total time, its ratio to one unit's,
// the station's own CPU time (its thread: the event loop all units share)
// per unit and the simulator's (the one thread that serves every unit) per
// unit. Beside it, the same units with no records at all and with a
// PostgreSQL address whose server accepts the connection and never answers
// (a listening socket nobody reads).
//
// Then the station's reaction as the units see it, from the simulator's own
// timestamps: an acknowledgement written to the first bytes of the next
// block read, median and 99th percentile over every block of every unit,
// beside the pty's own round trip measured in the same run and the
// simulator's lateness in writing its replies. It judges nothing.
//
//   build-bench/bench/station_bench [--runs N] [--units 1,8,16,32,64]

#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <thread>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "pty_host.h"
#include "pty_round_trip.h"
#include "records/record_store.h"
#include "station/records_link.h"
#include "station/station.h"

using namespace vek;

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Result {
    double seconds = 0;
    double cpuSeconds = 0;
    double simCpuSeconds = 0;
    int passed = 0;
    std::vector<double> ackToBlockUs;
    std::vector<double> lateUs;
};

enum class Records { None, Sqlite, HungServer };

// A server that takes the connection and then says nothing: the kernel
// completes the handshake for the backlog, and nobody ever reads.
struct SilentServer {
    int fd = -1;
    int port = 0;
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(fd, 64) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            std::perror("silent server");
            std::exit(1);
        }
        port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd); }
};

Result bringUp(int units, Records records, const SilentServer& silent) {
    std::vector<std::unique_ptr<sim::PtyHost>> hosts;
    QStringList ports;
    for (int n = 0; n < units; ++n) {
        sim::Identity id;
        id.version = {4, 0, 2, 46};
        id.id = {0x2000u + static_cast<std::uint32_t>(n), 0x22222222, 0x33333333};
        hosts.push_back(std::make_unique<sim::PtyHost>(id));
        hosts.back()->setPacing({3'686'400, std::chrono::microseconds(1000)});
        hosts.back()->start();
        ports << QString::fromStdString(hosts.back()->devicePath());
    }
    sim::PtyHost::resetServingFigures();
    QTemporaryDir dir;
    std::unique_ptr<station::RecordsLink> link;
    if (records != Records::None) {
        records::StoreOptions options{.localPath = dir.filePath("r.sqlite")};
        if (records == Records::HungServer)
            options.url = QStringLiteral("postgresql://vek@127.0.0.1:%1/vek").arg(silent.port);
        link = std::make_unique<station::RecordsLink>(options);
        QEventLoop opened;
        QObject::connect(link.get(), &station::RecordsLink::opened, &opened, &QEventLoop::quit);
        link->open();
        opened.exec();
    }
    config::FormModel form;
    config::applyDefaults(form);
    station::Station station(form, ports, link.get());
    station.setCount(units);
    QEventLoop loop;
    QObject::connect(&station, &station::Station::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(120000);

    const double cpu0 = threadCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    station.start();
    loop.exec();
    Result r;
    r.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    r.cpuSeconds = threadCpuSeconds() - cpu0;
    r.passed = station.summary().passed;
    sim::ServingFigures served = sim::PtyHost::servingFigures();
    r.simCpuSeconds = served.cpuSeconds;
    r.ackToBlockUs = std::move(served.ackToBlockUs);
    r.lateUs = std::move(served.lateUs);
    if (link) link->close();
    return r;
}


double median(std::vector<Result>& results, Result* picked) {
    std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) { return a.seconds < b.seconds; });
    *picked = results[results.size() / 2];
    return picked->seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 3;
    std::vector<int> counts{1, 8, 16, 32, 64};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--units") && i + 1 < argc) {
            counts.clear();
            std::stringstream list(argv[++i]);
            for (std::string n; std::getline(list, n, ',');) counts.push_back(std::max(1, std::atoi(n.c_str())));
        }
    }
    const SilentServer silent;
    std::printf("VekTool station benchmark: paced simulated units, firmware + configuration + read-back\n");
    std::printf("medians of %d runs, the three ways interleaved; %u hardware threads\n\n", runs,
                std::thread::hardware_concurrency());
    std::printf("%5s %9s %9s %7s %10s %7s %8s %13s %11s %8s\n", "units", "none s", "SQLite s", "÷ one", "hung PG s",
                "÷ one", "÷ none", "station CPU/u", "sim CPU/u", "passed");
    double one = 0, oneHung = 0;
    struct Reaction {
        int units;
        std::vector<double> ackToBlock, late;
    };
    std::vector<Reaction> reactions;
    for (int units : counts) {
        std::vector<Result> none, sqlite, hung;
        for (int r = 0; r < runs; ++r) {
            none.push_back(bringUp(units, Records::None, silent));
            sqlite.push_back(bringUp(units, Records::Sqlite, silent));
            hung.push_back(bringUp(units, Records::HungServer, silent));
        }
        Reaction reaction{units, {}, {}};
        for (const Result& r : sqlite) {
            reaction.ackToBlock.insert(reaction.ackToBlock.end(), r.ackToBlockUs.begin(), r.ackToBlockUs.end());
            reaction.late.insert(reaction.late.end(), r.lateUs.begin(), r.lateUs.end());
        }
        reactions.push_back(std::move(reaction));
        Result n, s, h;
        median(none, &n);
        median(sqlite, &s);
        median(hung, &h);
        if (one == 0) {
            one = s.seconds;
            oneHung = h.seconds;
        }
        std::printf("%5d %9.3f %9.3f %7.2f %10.3f %7.2f %8.2f %10.1f ms %8.1f ms %2d/%d/%d\n", units, n.seconds,
                    s.seconds, s.seconds / one, h.seconds, h.seconds / oneHung, h.seconds / n.seconds,
                    s.cpuSeconds * 1000.0 / units, s.simCpuSeconds * 1000.0 / units, n.passed, s.passed, h.passed);
        std::fflush(stdout);
    }
    std::printf("\n÷ one: over the first row's time recorded the same way; ÷ none: hung over recorded nowhere.\n"
                "CPU/u: with SQLite, the station's thread and the simulator's serving thread, per unit.\n"
                "passed: none/SQLite/hung.\n\n");

    const std::vector<double> pty = bench::ptyRoundTrips(2000, std::chrono::microseconds(1200));
    const double ptyMedian = bench::quantile(pty, 0.5);
    std::printf("pty round trip after a paced pause (C++ on both ends): median %.0f us, p99 %.0f us\n\n", ptyMedian,
                bench::quantile(pty, 0.99));
    std::printf("%5s %22s %22s %22s %9s\n", "units", "ack → next block, us", "minus pty median, us",
                "sim reply late, us", "blocks");
    std::printf("%5s %22s %22s %22s\n", "", "median / p99", "median / p99", "median / p99");
    for (const Reaction& r : reactions) {
        const double m = bench::quantile(r.ackToBlock, 0.5), p = bench::quantile(r.ackToBlock, 0.99);
        std::printf("%5d %13.0f / %6.0f %13.0f / %6.0f %13.0f / %6.0f %9zu\n", r.units, m, p, m - ptyMedian,
                    p - ptyMedian, bench::quantile(r.late, 0.5), bench::quantile(r.late, 0.99), r.ackToBlock.size());
    }
    std::printf("\nFrom the SQLite runs, every block of every unit: the simulator's time from writing an\n"
                "acknowledgement to reading the first bytes of the next block (two pty hops and the station).\n");
    return 0;
}
