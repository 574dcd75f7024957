#pragma once
// The one question asked before units are left mid-change: closing either
// window, Ctrl+Q, "Parar estação". Three verbs, each with what it does to
// the unit or units, so nobody stops a firmware update by answering "Não".

#include <QObject>
#include <QString>
#include <QTime>
#include <functional>

class QWidget;

namespace vek::unit {
class UnitController;
}

namespace vek::app {

class LogPane;

enum class LeaveAnswer { LetFinish, StopNow, GoOn };

struct LeaveQuestion {
    QString caption;
    QString situation;  // what runs now
    // What each answer does to the unit or units.
    QString letFinish;
    QString stopNow;
    QString goOn;
};

// The buttons' object names, for whoever presses them without a person.
inline constexpr char kLetFinishButton[] = "B_LetFinish";
inline constexpr char kStopNowButton[] = "B_StopNow";
inline constexpr char kGoOnButton[] = "B_GoOn";

// Opens the question and returns at once (no nested event loop); `answered`
// is called when it closes. Escape, or closing the box, goes on working.
void askLeave(const LeaveQuestion& question, std::function<void(LeaveAnswer)> answered);

// The answer's button words.
QString leaveVerb(LeaveAnswer answer);
// "06:41:07 — Parar agora: <what it did>", for the Log or the station's lines.
QString leaveAnswerLine(LeaveAnswer answer, const QString& what, const QTime& at = QTime::currentTime());

// The one-unit window's side of the question: a close with the unit
// mid-change (a transfer, or its restart with new firmware) asks first, and
// the answer is kept in the Log.
class LeaveGuard : public QObject {
    Q_OBJECT
public:
    LeaveGuard(QWidget* window, unit::UnitController& controller, LogPane& log);

    // Whether the window may close now; if not, the question is on view.
    bool mayClose();

private:
    bool unitMidChange() const;
    void ask();
    void leaveWhenDone();

    QWidget* window_;
    unit::UnitController& controller_;
    LogPane& log_;
    // The question is on view; the window closes once the unit's road has
    // ended; the close is decided and asks no more.
    bool asked_ = false;
    bool closeWhenDone_ = false;
    bool leaving_ = false;
};

}  // namespace vek::app
