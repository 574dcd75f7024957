#pragma once
// A disk that fills, without filling a shared one: while a FileSizeLimit
// lives, no file of this process grows past `bytes`, and a write beyond it
// fails as on a full disk (EFBIG; the signal that would end the process is
// ignored meanwhile). For a child, inChild() sets the same limit there.

#include <csignal>
#include <sys/resource.h>

namespace vek::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Between fork and exec: only calls that are safe there.
    static void inChild(rlim_t bytes) {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace vek::testing
