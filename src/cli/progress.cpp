#include "cli/progress.h"

#include <QtGlobal>
#include <algorithm>
#include <mutex>

#include <QFileInfo>
#include <QLocale>

#ifdef Q_OS_WIN
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "cli/cli_texts.h"
#include "cli/unit_job.h"
#include "text/language.h"

namespace vek::cli {

namespace {

QString operationText(unit::Operation op) {
    switch (op) {
        case unit::Operation::Firmware: return vek::translated(texts::kOpFirmware);
        case unit::Operation::Write: return vek::translated(texts::kOpWrite);
        case unit::Operation::Read: return vek::translated(texts::kOpRead);
        case unit::Operation::Verify: return vek::translated(texts::kOpVerify);
        case unit::Operation::None: break;
    }
    return {};
}

// The one bar of the process: which stream it is open on and how wide it was
// drawn. The trace writes from a thread of its own, hence the lock;
// recursive, as a message may be printed from inside outsideBar().
struct OpenBar {
    std::recursive_mutex lock;
    std::FILE* on = nullptr;
    int width = 0;
};

OpenBar& openBar() {
    static OpenBar bar;
    return bar;
}

void put(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
    std::fflush(out);
}

// With the lock held.
void endBar(OpenBar& bar) {
    if (!bar.on) return;
    std::fputc('\n', bar.on);
    std::fflush(bar.on);
    bar.on = nullptr;
    bar.width = 0;
}

}  // namespace

bool Progress::isTerminal(std::FILE* out) {
#ifdef Q_OS_WIN
    return _isatty(_fileno(out)) != 0;
#else
    // Where the stream goes, as the system names it: a terminal is a tty
    // device, a pipe or a file is not. Without /proc it reads as no terminal
    // and the plain lines are written.
    const QString target =
        QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(out == stdout ? 1 : 2)).symLinkTarget();
    return target.startsWith(QLatin1String("/dev/pts/")) || target.startsWith(QLatin1String("/dev/tty"));
#endif
}

int Progress::terminalColumns(std::FILE* out) {
    int columns = 0;
#ifdef Q_OS_WIN
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(out))), &info))
        columns = info.srWindow.Right - info.srWindow.Left + 1;
#else
    winsize size{};
    if (::ioctl(fileno(out), TIOCGWINSZ, &size) == 0) columns = size.ws_col;
#endif
    // A terminal that does not say (a serial console) gets the width every
    // terminal has at least.
    return columns > 0 ? columns : 80;
}

void Progress::outsideBar(std::FILE* out, const std::function<void()>& write) {
    OpenBar& bar = openBar();
    const std::lock_guard guard(bar.lock);
    // Standard output and error on one terminal share its line too.
    if (bar.on && (bar.on == out || isTerminal(out))) endBar(bar);
    write();
}

QString Progress::fit(const Fields& f, int columns) {
    const int room = std::max(columns - 1, 1);
    constexpr int kWidest = 24, kNarrowest = 10;
    // What gives way, in order, once the bar is at its narrowest.
    enum Drop { None, Rate, Left, Blocks, Bar, Operation };
    for (int drop = None;; ++drop) {
        QStringList before, after;
        if (drop < Operation && !f.operation.isEmpty()) before << f.operation;
        after << f.percent;
        if (drop < Blocks && !f.blocks.isEmpty()) after << f.blocks;
        if (drop < Rate && !f.rate.isEmpty()) after << f.rate;
        if (drop < Left && !f.left.isEmpty()) after << f.left;
        const QString head = before.join(QLatin1Char(' '));
        const QString tail = after.join(QLatin1Char(' '));
        const int fixed = static_cast<int>(head.size() + tail.size()) + (head.isEmpty() ? 0 : 1) + 1;
        if (drop < Bar) {
            const int width = std::min(kWidest, room - fixed - 2);
            if (width < kNarrowest) continue;
            const int filled = std::clamp(static_cast<int>(width * f.done), 0, width);
            const QString bar = QLatin1Char('[') + QString(filled, QLatin1Char('#')) +
                                QString(width - filled, QLatin1Char('-')) + QLatin1Char(']');
            return (head.isEmpty() ? QString() : head + QLatin1Char(' ')) + bar + QLatin1Char(' ') + tail;
        }
        const QString line = head.isEmpty() ? tail : head + QLatin1Char(' ') + tail;
        if (line.size() <= room || drop == Operation) return line.left(room);
    }
}

Progress::Progress(std::FILE* out) : out_(out), terminal_(isTerminal(out)) {}

void Progress::update(const unit::Progress& p) {
    if (p.operation == unit::Operation::None || p.maximum <= 0) return;
    if (p.operation != operation_) {
        finishLine();
        operation_ = p.operation;
        lastTenth_ = -1;
        sinceDraw_.invalidate();
    }
    // The bar drops to 0 when an operation ends: that is no step of it.
    if (p.position <= 0) return;
    // Figures in the chosen language's way: "2,9 kB/s" or "2.9 kB/s".
    const QLocale locale;
    const QString blocks = locale.toString(p.position) + QLatin1Char('/') + locale.toString(p.maximum) +
                           QLatin1Char(' ') + vek::translated(texts::kBlocks);
    const QString operation = operationText(p.operation);
    if (!terminal_) {
        const int tenth = p.percent / 10;
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
        print(out_, QStringLiteral("%1: %2% (%3)\n").arg(operation).arg(p.percent).arg(blocks));
        return;
    }
    // A redraw per block is what a terminal cannot keep up with; the last
    // step is always drawn, so the bar ends where the operation did.
    const bool last = p.position >= p.maximum;
    if (sinceDraw_.isValid() && !sinceDraw_.hasExpired(kRedrawMs) && !last) return;
    sinceDraw_.start();
    Fields fields;
    fields.operation = operation;
    fields.percent = QStringLiteral("%1%").arg(p.percent, 3);
    fields.blocks = blocks;
    fields.done = static_cast<double>(p.position) / static_cast<double>(p.maximum);
    if (p.estimated()) {
        const qint64 left = std::max<qint64>(p.secondsLeft, 0);
        fields.rate = QStringLiteral("%1 %2")
                          .arg(locale.toString(p.bytesPerSecond / 1000.0, 'f', 1), vek::translated(texts::kRate));
        fields.left = QStringLiteral("%1 %2:%3")
                          .arg(vek::translated(texts::kLeft))
                          .arg(left / 60)
                          .arg(left % 60, 2, 10, QLatin1Char('0'));
    }
    QString line = fit(fields, terminalColumns(out_));
    OpenBar& bar = openBar();
    const std::lock_guard guard(bar.lock);
    if (bar.on && bar.on != out_) endBar(bar);
    // Blanks cover what a longer line before this one left behind.
    const int width = static_cast<int>(line.size());
    if (bar.on == out_ && bar.width > width) line += QString(bar.width - width, QLatin1Char(' '));
    put(out_, QLatin1Char('\r') + line);
    bar.on = out_;
    bar.width = width;
}

void Progress::finishLine() {
    OpenBar& bar = openBar();
    const std::lock_guard guard(bar.lock);
    if (bar.on == out_) endBar(bar);
}

}  // namespace vek::cli
