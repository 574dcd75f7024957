#pragma once
// Progress of the running operation on standard error: a bar redrawn in
// place (percent, blocks, speed, time left) when it is a terminal, plain
// lines at every tenth otherwise, so a log file stays readable.
//
// The bar fits the terminal's width and never wraps (a wrapped line is
// redrawn as a new one at every step): the bar narrows first, then the rate,
// the time left, the blocks and the bar itself give way. It is redrawn at
// most about ten times a second. Whatever else is written to the same
// stream (a message, the trace) ends the bar's line first.

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <functional>

#include "unit/unit_types.h"

namespace vek::cli {

class Progress {
public:
    explicit Progress(std::FILE* out = stderr);

    // Draws the controller's own figures: every view shows one estimate.
    void update(const unit::Progress& progress);
    // Ends a bar line so that what follows starts on a line of its own.
    void finishLine();

    static bool isTerminal(std::FILE* out);
    // The width of the terminal `out` is; 80 when it says none.
    static int terminalColumns(std::FILE* out);
    // Runs `write` with no bar open on `out`: a bar drawn there is ended
    // first, and none is drawn until `write` returns. From any thread.
    static void outsideBar(std::FILE* out, const std::function<void()>& write);

    // The fields of a bar line, and that line fit into `columns` (never
    // reaching the last one, where a terminal wraps).
    struct Fields {
        QString operation, percent, blocks, rate, left;
        double done = 0;  // 0..1
    };
    static QString fit(const Fields& fields, int columns);

    static constexpr int kRedrawMs = 100;

private:
    std::FILE* out_;
    bool terminal_;
    unit::Operation operation_ = unit::Operation::None;
    int lastTenth_ = -1;
    QElapsedTimer sinceDraw_;
};

}  // namespace vek::cli
