#include "link/serial_trace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include "protocol/frame.h"

namespace vek::link {

namespace {

SerialTrace*& activeTrace() {
    static SerialTrace* trace = nullptr;
    return trace;
}

// A fragment that waited this long for the rest of its frame is not going to
// get it; the controller gave up on it long before.
constexpr qint64 kStaleFragmentMs = 1000;
constexpr int kFlushDelayMs = 100;
// Frames taken before their lines are made without waiting for the delayed
// round: about 80 kB of a firmware update's lines.
constexpr std::size_t kBatchEvents = 512;

const char* commandName(std::uint8_t code) {
    switch (code) {
        case protocol::CmdFirmwareBlock: return "CmdFirmwareBlock";
        case protocol::CmdJump: return "CmdJump";
        case protocol::CmdConfigBlock: return "CmdConfigBlock";
        case protocol::CmdMemoryRead: return "CmdMemoryRead";
        default: return nullptr;
    }
}

const char* responseName(std::uint8_t code) {
    switch (code) {
        case protocol::RspAck: return "RspAck";
        case protocol::RspNack: return "RspNack";
        case protocol::RspIdentification: return "RspIdentification";
        case protocol::RspConfigData: return "RspConfigData";
        case protocol::RspOperationMode: return "RspOperationMode";
        default: return nullptr;
    }
}

std::span<const std::uint8_t> bytesOf(const char* data, qsizetype size) {
    return {reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size)};
}

// Whether a whole, valid frame starts at `at`: the size it takes, else 0.
qsizetype frameAt(const QByteArray& buf, qsizetype at) {
    const qsizetype avail = buf.size() - at;
    if (avail < static_cast<qsizetype>(protocol::kOverhead)) return 0;
    const auto b = bytesOf(buf.constData() + at, avail);
    const std::size_t length = protocol::getU16(b, 3);
    if (length > protocol::kMaxPayload) return 0;
    const auto total = static_cast<qsizetype>(length + protocol::kOverhead);
    if (avail < total) return 0;
    return protocol::parseFrame(b.first(static_cast<std::size_t>(total))) ? total : 0;
}

}  // namespace

// The writer: its own thread, the file's descriptor, and what waits for it.
// The units' loop only ever takes its lock for a moment to add or count.
struct SerialTrace::Writer {
    using Clock = std::chrono::steady_clock;
    int fd = -1;
    bool ownsFd = true;
    bool regular = false;          // synced when the trace ends
    bool standardError = false;    // written inside `around`
    Around around;
    // "# N linhas perdidas…", made on the loop in the chosen language.
    std::function<QByteArray(qint64)> lostLine;

    std::mutex m;
    std::condition_variable wake, finished;
    std::deque<std::pair<QByteArray, qint64>> queue;  // text, its lines
    qint64 queuedBytes = 0;
    std::atomic<bool> stopping{false};
    Clock::time_point deadline{};
    // When a write last moved bytes: a reader that took nothing for the
    // whole grace gets no more of it at the end.
    std::atomic<Clock::rep> lastProgress{Clock::now().time_since_epoch().count()};
    qint64 droppedBefore = 0;  // by the loop, for the end's line
    qint64 lostAtEnd = 0;      // given up when the end's grace ran out
    bool done = false;
    int failure = 0;           // errno of the write that failed, once
    bool midLine = false;      // a batch given up part of the way through a line
    std::thread thread;

    // Whether every byte went out; false when the write failed (recorded)
    // or the end's grace ran out.
    bool writeAll(const QByteArray& bytes) {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
#ifdef Q_OS_WIN
            const auto n = ::_write(fd, data, static_cast<unsigned>(std::min<qsizetype>(left, 1 << 20)));
#else
            const auto n = ::write(fd, data, static_cast<std::size_t>(left));
#endif
            if (n > 0) {
                data += n;
                left -= n;
                midLine = left > 0 && data[-1] != '\n';
                lastProgress = Clock::now().time_since_epoch().count();
                continue;
            }
            const int error = n == 0 ? ENOSPC : errno;
            if (error == EINTR) continue;
#ifndef Q_OS_WIN
            if (error == EAGAIN || error == EWOULDBLOCK) {
                // A pipe whose reader has not taken what it holds: wait for
                // room, but not past the end's grace.
                if (stopping.load() && Clock::now() >= deadline) return false;
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
#endif
            const std::lock_guard lock(m);
            failure = error;
            return false;
        }
        return true;
    }

    bool put(const QByteArray& bytes) {
        Around wrap;
        if (standardError) {
            const std::lock_guard lock(m);
            wrap = around;
        }
        if (!wrap) return writeAll(bytes);
        bool ok = false;
        wrap([&] { ok = writeAll(bytes); });
        return ok;
    }

    void run() {
        std::unique_lock lock(m);
        for (;;) {
            wake.wait(lock, [this] { return !queue.empty() || stopping.load(); });
            if (queue.empty()) break;
            auto [bytes, lines] = std::move(queue.front());
            queue.pop_front();
            queuedBytes -= bytes.size();
            if (failure) continue;  // said once; the rest goes nowhere
            lock.unlock();
            const bool ok = put(bytes);
            lock.lock();
            if (!ok && !failure) lostAtEnd += lines;
        }
        const qint64 lost = droppedBefore + lostAtEnd;
        const bool failed = failure != 0;
        lock.unlock();
        if (lost > 0 && !failed && lostLine) put((midLine ? QByteArray("\n") : QByteArray()) + lostLine(lost));
#ifdef Q_OS_WIN
        if (regular) ::_commit(fd);
        if (ownsFd) ::_close(fd);
#else
        if (regular && ::fsync(fd) != 0) {
            const int error = errno;
            const std::lock_guard again(m);
            if (!failure) failure = error;
        }
        if (ownsFd) ::close(fd);
#endif
        lock.lock();
        done = true;
        finished.notify_all();
    }
};

SerialTrace* SerialTrace::active() { return activeTrace(); }
void SerialTrace::setActive(SerialTrace* trace) { activeTrace() = trace; }

SerialTrace::SerialTrace(qint64 cap) : cap_(cap) {}

SerialTrace::~SerialTrace() {
    if (activeTrace() == this) activeTrace() = nullptr;
    if (!writer_) return;
    drain();
    for (auto it = tx_.begin(); it != tx_.end(); ++it) flushPending(it.key(), true, it.value());
    for (auto it = rx_.begin(); it != rx_.end(); ++it) flushPending(it.key(), false, it.value());
    handOver();
    Writer& w = *writer_;
    bool done;
    qint64 lost;
    {
        std::unique_lock lock(w.m);
        w.droppedBefore = dropped_;
        const Writer::Clock::time_point moved{Writer::Clock::duration(w.lastProgress.load())};
        w.deadline = std::max(Writer::Clock::now(), moved + std::chrono::milliseconds(kEndGraceMs));
        w.stopping = true;
        w.wake.notify_all();
        // A descriptor that blocks (a terminal someone paused) may hold the
        // writer past its grace: it is then left behind, never waited for.
        done = w.finished.wait_for(lock, std::chrono::milliseconds(kEndGraceMs + 500), [&w] { return w.done; });
        lost = w.droppedBefore + w.lostAtEnd;
    }
    if (done) w.thread.join();
    else w.thread.detach();
    checkWriter();
    if (lost > 0 && !failureSaid_)
        say(QCoreApplication::translate("link", "Registro das portas %1: %2 linhas perdidas: o leitor não acompanhou.")
                .arg(path_, QLocale().toString(lost)));
}

QString SerialTrace::open(const QString& path) {
    auto w = std::make_shared<Writer>();
    if (path == QLatin1String("-")) {
#ifdef Q_OS_WIN
        w->fd = ::_fileno(stderr);
#else
        w->fd = STDERR_FILENO;
#endif
        w->ownsFd = false;
        w->standardError = true;
    } else {
        QDir().mkpath(QFileInfo(path).absolutePath());
#ifdef Q_OS_WIN
        w->fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                         _S_IREAD | _S_IWRITE);
        if (w->fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
        w->regular = true;
#else
        // Without waiting: a FIFO with no reader is refused at once rather
        // than holding the start until somebody reads it.
        w->fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
        if (w->fd < 0) {
            const int error = errno;
            if (error == ENXIO)
                return QCoreApplication::translate(
                           "link", "é um FIFO que ninguém lê ainda; comece o leitor antes (por exemplo: cat %1)")
                    .arg(path);
            return QString::fromLocal8Bit(std::strerror(error));
        }
        struct stat info {};
        w->regular = ::fstat(w->fd, &info) == 0 && S_ISREG(info.st_mode);
#endif
    }
    const QString lostPattern =
        QStringLiteral("# ") + QCoreApplication::translate("link", "%1 linhas perdidas: o leitor não acompanhou") +
        QLatin1Char('\n');
    w->lostLine = [lostPattern, locale = QLocale()](qint64 lost) {
        return lostPattern.arg(locale.toString(lost)).toUtf8();
    };
    w->around = around_;
    w->thread = std::thread([w] { w->run(); });
    writer_ = std::move(w);
    path_ = path;
    clock_.start();
    startUtcUs_ = QDateTime::currentMSecsSinceEpoch() * 1000;
    utcOffsetUs_ = static_cast<qint64>(QDateTime::currentDateTime().offsetFromUtc()) * 1'000'000;
    const QString started = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    write((QStringLiteral("# ") + QCoreApplication::translate("link", "Registro das portas seriais, iniciado em %1 (hora local).").arg(started) +
           QStringLiteral("\n# ") +
           QCoreApplication::translate("link", "porta, hora, sentido (TX da ferramenta ao Vek, RX do Vek à ferramenta), código, tamanho, bytes") +
           QLatin1Char('\n'))
              .toUtf8());
    handOver();
    return {};
}

void SerialTrace::setAroundStandardError(Around around) {
    around_ = std::move(around);
    if (writer_) {
        const std::lock_guard lock(writer_->m);
        writer_->around = around_;
    }
}

void SerialTrace::handOver() {
    if (!writer_ || batch_.isEmpty()) return;
    Writer& w = *writer_;
    bool taken = true;
    {
        const std::lock_guard lock(w.m);
        // Always room for one batch, however large, when nothing waits.
        if (w.queue.empty() || w.queuedBytes + batch_.size() <= kQueueBytes) {
            w.queuedBytes += batch_.size();
            w.queue.emplace_back(std::move(batch_), batchLines_);
        } else if (!w.failure) {
            taken = false;
        }
    }
    if (taken) {
        w.wake.notify_one();
    } else {
        if (dropped_ == 0)
            say(QCoreApplication::translate(
                    "link", "Registro das portas %1: o leitor não acompanha; linhas são descartadas e contadas, e a unidade segue.")
                    .arg(path_));
        dropped_ += batchLines_;
    }
    batch_ = QByteArray();
    batchLines_ = 0;
}

void SerialTrace::checkWriter() {
    if (!writer_ || failureSaid_) return;
    int failure;
    {
        const std::lock_guard lock(writer_->m);
        failure = writer_->failure;
    }
    if (!failure) return;
    failureSaid_ = true;
    QString why = QString::fromLocal8Bit(std::strerror(failure));
    if (failure == ENOSPC || failure == EFBIG
#ifdef EDQUOT
        || failure == EDQUOT
#endif
    )
        why = QCoreApplication::translate("link", "disco cheio: %1").arg(why);
    say(QCoreApplication::translate("link", "O registro das portas %1 parou: %2. A unidade segue sem ele.").arg(path_, why));
}

void SerialTrace::say(const QString& text) {
    if (notice_) notice_(text);
}

void SerialTrace::opened(const QString& port) { take(Event::Open, port, {}); }

void SerialTrace::sent(const QString& port, const QByteArray& bytes) {
    if (!bytes.isEmpty()) take(Event::Tx, port, bytes);
}

void SerialTrace::received(const QString& port, const QByteArray& bytes) {
    if (!bytes.isEmpty()) take(Event::Rx, port, bytes);
}

void SerialTrace::closed(const QString& port) {
    take(Event::Close, port, {});
    // A port that closes may be the end of the run: its lines go out now.
    drain();
    handOver();
    checkWriter();
}

void SerialTrace::take(Event::Kind kind, const QString& port, const QByteArray& bytes) {
    if (!writer_ || cut_) return;
    // Only the time and the bytes (shared, not copied) while the unit waits
    // for the tool's answer; the lines are made a moment later.
    queue_.push_back({kind, port, bytes, clock_.nsecsElapsed()});
    // A loop kept busy by a fast unit may not get to the delayed round for
    // a while: the lines go out in bounded batches all the same, so that the
    // writer's bound holds and a drop is known as it happens.
    if (queue_.size() >= kBatchEvents) {
        drain();
        handOver();
        checkWriter();
        return;
    }
    flushSoon();
}

void SerialTrace::drain() {
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) {
        at_ = e.ns;
        switch (e.kind) {
            case Event::Open: line(e.port, "--", "open", 0, nullptr, 0); break;
            case Event::Close:
                if (auto it = tx_.find(e.port); it != tx_.end()) flushPending(e.port, true, it.value());
                if (auto it = rx_.find(e.port); it != rx_.end()) flushPending(e.port, false, it.value());
                line(e.port, "--", "close", 0, nullptr, 0);
                break;
            case Event::Tx: feed(e.port, true, e.bytes); break;
            case Event::Rx: feed(e.port, false, e.bytes); break;
        }
    }
}

void SerialTrace::feed(const QString& port, bool tx, const QByteArray& bytes) {
    if (!writer_ || bytes.isEmpty()) return;
    Stream& stream = (tx ? tx_ : rx_)[port];
    const qint64 now = at_ / 1'000'000;
    if (!stream.pending.isEmpty() && now - stream.pendingSince > kStaleFragmentMs) flushPending(port, tx, stream);
    if (stream.pending.isEmpty()) stream.pendingSince = now;
    QByteArray buf = stream.pending + bytes;
    stream.pending.clear();

    qsizetype pos = 0;
    qsizetype junkFrom = -1;  // start of the unparsed run being gathered
    const auto endJunk = [&](qsizetype at) {
        if (junkFrom >= 0 && at > junkFrom) unparsedLine(port, tx, buf.constData() + junkFrom, at - junkFrom);
        junkFrom = -1;
    };
    while (pos < buf.size()) {
        const qsizetype start = buf.indexOf(static_cast<char>(protocol::kStartByte), pos);
        if (start < 0) {
            if (junkFrom < 0) junkFrom = pos;
            pos = buf.size();
            break;
        }
        if (start > pos && junkFrom < 0) junkFrom = pos;
        if (const qsizetype size = frameAt(buf, start)) {
            endJunk(start);
            frameLine(port, tx, buf.constData() + start, size);
            pos = start + size;
            continue;
        }
        // Not a whole frame here: either it waits for more bytes, or this
        // start byte was noise.
        const qsizetype avail = buf.size() - start;
        bool waits = avail < static_cast<qsizetype>(protocol::kHeaderSize);
        if (!waits) {
            const std::size_t length = protocol::getU16(bytesOf(buf.constData() + start, avail), 3);
            waits = length <= protocol::kMaxPayload &&
                    avail < static_cast<qsizetype>(length + protocol::kOverhead);
        }
        if (waits) {
            // ...unless a whole frame already lies behind it, as the
            // receiver decides.
            qsizetype behind = -1;
            for (qsizetype s = buf.indexOf(static_cast<char>(protocol::kStartByte), start + 1); s >= 0;
                 s = buf.indexOf(static_cast<char>(protocol::kStartByte), s + 1))
                if (frameAt(buf, s)) {
                    behind = s;
                    break;
                }
            if (behind < 0) {
                endJunk(start);
                stream.pending = buf.mid(start);
                if (start > 0) stream.pendingSince = now;
                return;
            }
            if (junkFrom < 0) junkFrom = start;
            pos = behind;
            continue;
        }
        if (junkFrom < 0) junkFrom = start;
        pos = start + 1;
    }
    endJunk(pos);
}

void SerialTrace::flushPending(const QString& port, bool tx, Stream& stream) {
    if (stream.pending.isEmpty()) return;
    unparsedLine(port, tx, stream.pending.constData(), stream.pending.size());
    stream.pending.clear();
}

void SerialTrace::frameLine(const QString& port, bool tx, const char* data, qsizetype size) {
    const auto b = bytesOf(data, size);
    const std::uint8_t code = b[2];
    const char* name = tx ? commandName(code) : responseName(code);
    char unknown[8];
    if (!name) {
        std::snprintf(unknown, sizeof unknown, "0x%02X", code);
        name = unknown;
    }
    line(port, tx ? "TX" : "RX", name, protocol::getU16(b, 3), data, size);
}

void SerialTrace::unparsedLine(const QString& port, bool tx, const char* data, qsizetype size) {
    line(port, tx ? "TX" : "RX", "unparsed", size, data, size);
}

void SerialTrace::line(const QString& port, const char* direction, const char* name, qsizetype length,
                       const char* data, qsizetype size) {
    if (cut_) return;
    // Wall-clock time of day to the microsecond, from one reading of the
    // clock at the start and a steady clock since.
    const qint64 us = (startUtcUs_ + utcOffsetUs_ + at_ / 1000) % (86'400LL * 1'000'000);
    char time[32];
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld.%06lld", us / 3'600'000'000LL, us / 60'000'000LL % 60,
                  us / 1'000'000 % 60, us % 1'000'000);
    QByteArray& portText = portTexts_[port];
    if (portText.isEmpty()) portText = port.toUtf8();
    QByteArray text;
    text.reserve(portText.size() + 64 + size * 3);
    text += portText;
    text += ' ';
    text += time;
    text += ' ';
    text += direction;
    text += ' ';
    text += name;
    if (size > 0 || length > 0) {
        text += ' ';
        text += QByteArray::number(length);
    }
    static const char digits[] = "0123456789ABCDEF";
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        text += ' ';
        text += digits[c >> 4];
        text += digits[c & 0x0F];
    }
    text += '\n';
    if (written_ + text.size() > cap_) {
        cut_ = true;
        write((QStringLiteral("# ") +
               QCoreApplication::translate("link", "Registro cortado aqui: chegou ao limite de %1.")
                   .arg(QLocale().formattedDataSize(cap_, 0, QLocale::DataSizeTraditionalFormat)) +
               QLatin1Char('\n'))
                  .toUtf8());
        handOver();
        return;
    }
    write(text);
}

void SerialTrace::flushSoon() {
    // Lines made and written per frame are felt by a firmware update of
    // 3,800 frames; they are made and go out together a moment later, and at
    // once when a port closes or the trace ends.
    if (flushPending_) return;
    flushPending_ = true;
    QTimer::singleShot(kFlushDelayMs, &flusher_, [this] {
        flushPending_ = false;
        drain();
        handOver();
        checkWriter();
    });
}

void SerialTrace::write(const QByteArray& text) {
    batch_ += text;
    batchLines_ += text.count('\n');
    written_ += text.size();
}

}  // namespace vek::link
