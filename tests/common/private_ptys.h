#pragma once
// The simulated units of one test process on ptys no other process can
// take. A pty's number is free for the next pty opened anywhere on the
// machine once its master closes: a unit unplugged by one test, its number
// taken by another test's unit beside it, and the first test's station sees
// a stranger on its port. So each test process gets a devpts of its own (in
// a mount namespace of its own, and a user namespace where it is not root,
// with the serial port's lock folder its own as well);
// where the machine allows neither, each unit is published under a name no
// later unit takes.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "pty_host.h"

namespace vek::testing {

namespace detail {

inline bool writeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// A devpts of this process's own at /dev/pts, with /dev/ptmx its opener.
// Only before any thread starts: a process with threads cannot enter a new
// user namespace.
inline bool ownDevpts() {
#ifdef __linux__
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // The same user inside as outside: files and servers the tests make
        // keep their owner.
        if (!writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing mounted here may reach the machine's own namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount("devpts", "/dev/pts", "devpts", MS_NOSUID | MS_NOEXEC, "newinstance,ptmxmode=0666,mode=0620") != 0)
        return false;
    // The serial port's lock files are named after the device: every
    // process's first pty is pts/0 now, so the folder they are kept in
    // (the first of these the serial port finds) is this process's own too.
    const char* lockDir = nullptr;
    for (const char* dir : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp"})
        if (::access(dir, R_OK) == 0) {
            lockDir = dir;
            break;
        }
    if (lockDir && ::mount("tmpfs", lockDir, "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "mode=1777") == 0) {
        if (::mount("/dev/pts/ptmx", "/dev/ptmx", nullptr, MS_BIND, nullptr) == 0) return true;
        ::umount2(lockDir, MNT_DETACH);
    }
    // Ptys opened through the machine's /dev/ptmx would be named where
    // this process no longer looks.
    ::umount2("/dev/pts", MNT_DETACH);
    return false;
#else
    return false;
#endif
}

}  // namespace detail

// Call first thing in main().
inline void keepPtysApart() {
    if (detail::ownDevpts()) return;
    static QTemporaryDir names(QDir::tempPath() + QStringLiteral("/vek-units-XXXXXX"));
    if (names.isValid()) sim::PtyHost::keepNamesApart(names.path().toStdString());
}

}  // namespace vek::testing
