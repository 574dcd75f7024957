#include "app/leave_question.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "app/leave_texts.h"
#include "app/log_pane.h"
#include "app/message_box.h"
#include "text/language.h"
#include "unit/unit_controller.h"
#include "words/words.h"

namespace vek::app {

namespace {

QString qs(vek::Text text) { return vek::translated(text); }

// A handler answers with the standard button behind each verb.
constexpr QMessageBox::StandardButton kLetFinish = QMessageBox::Yes;
constexpr QMessageBox::StandardButton kStopNow = QMessageBox::Abort;
constexpr QMessageBox::StandardButton kGoOn = QMessageBox::Cancel;

}  // namespace

QString leaveVerb(LeaveAnswer answer) {
    switch (answer) {
        case LeaveAnswer::LetFinish: return qs(texts::kLeaveLetFinish);
        case LeaveAnswer::StopNow: return qs(texts::kLeaveStopNow);
        case LeaveAnswer::GoOn: break;
    }
    return qs(texts::kLeaveGoOn);
}

QString leaveAnswerLine(LeaveAnswer answer, const QString& what, const QTime& at) {
    return qs(texts::kLeaveAnswered).arg(at.toString(QStringLiteral("HH:mm:ss")), leaveVerb(answer), what);
}

void askLeave(const LeaveQuestion& question, std::function<void(LeaveAnswer)> answered) {
    BoxRequest request;
    request.caption = question.caption;
    request.text = qs(texts::kLeaveQuestion).arg(question.situation, question.letFinish, question.stopNow, question.goOn);
    request.icon = QMessageBox::Question;
    request.buttons = kLetFinish | kStopNow | kGoOn;
    request.named = {{kLetFinish, leaveVerb(LeaveAnswer::LetFinish), QString::fromLatin1(kLetFinishButton)},
                     {kStopNow, leaveVerb(LeaveAnswer::StopNow), QString::fromLatin1(kStopNowButton), true},
                     {kGoOn, leaveVerb(LeaveAnswer::GoOn), QString::fromLatin1(kGoOnButton)}};
    // Enter, like Escape, changes nothing for the unit.
    request.defaultButton = kGoOn;
    openBox(request, [answered = std::move(answered)](QMessageBox::StandardButton button) {
        if (!answered) return;
        if (button == kLetFinish) answered(LeaveAnswer::LetFinish);
        else if (button == kStopNow) answered(LeaveAnswer::StopNow);
        else answered(LeaveAnswer::GoOn);
    });
}

// ---------------------------------------------------------------- the one-unit window

LeaveGuard::LeaveGuard(QWidget* window, unit::UnitController& controller, LogPane& log)
    : QObject(window), window_(window), controller_(controller), log_(log) {}

bool LeaveGuard::mayClose() {
    if (leaving_ || !unitMidChange()) return true;
    if (!asked_) ask();
    return false;
}

bool LeaveGuard::unitMidChange() const {
    // Where the controller says the road stands: new firmware, the restart
    // after it, a write or its read-back.
    switch (controller_.stage()) {
        case unit::Stage::Firmware:
        case unit::Stage::Restarting:
        case unit::Stage::Write:
        case unit::Stage::Verify: return true;
        case unit::Stage::Idle:
        case unit::Stage::Held:
        case unit::Stage::Copy:
        case unit::Stage::Read: break;
    }
    return false;
}

void LeaveGuard::ask() {
    using namespace texts;
    const unit::Operation op = controller_.operation();
    // The restart is looked at first: the transfer has ended by then.
    const bool restart = controller_.awaitingReturn();
    const bool firmware = !restart && op == unit::Operation::Firmware;
    const bool verify = !restart && op == unit::Operation::Verify;
    LeaveQuestion question;
    question.caption = vek::translated(kLeaveCaption);
    question.situation = vek::translated(restart ? kLeaveRestart : firmware ? kLeaveFirmware : verify ? kLeaveVerify : kLeaveWrite);
    question.letFinish = vek::translated(restart ? kLeaveFinishRestart : firmware ? kLeaveFinishFirmware : kLeaveFinishWrite);
    // A cut read-back leaves the unit as every view says it does.
    const QString cut = words::afterCut(unit::Operation::Verify);
    question.stopNow = verify ? vek::translated(kLeaveStopVerify).arg(cut)
                              : vek::translated(restart ? kLeaveStopRestart : firmware ? kLeaveStopFirmware : kLeaveStopWrite);
    question.goOn = vek::translated(kLeaveGoOnUnit);
    // What stopping leaves the unit with is what ran when the question was asked.
    const QString left = verify ? vek::translated(kLeftVerify).arg(cut)
                                : vek::translated(restart ? kLeftRestart : firmware ? kLeftFirmware : kLeftWrite);
    asked_ = true;
    app::askLeave(question, [self = QPointer<LeaveGuard>(this), left](LeaveAnswer answer) {
        if (!self) return;
        self->asked_ = false;
        const QString port = self->controller_.portName();
        switch (answer) {
            case LeaveAnswer::GoOn:
                self->closeWhenDone_ = false;
                self->log_.append(leaveAnswerLine(answer, vek::translated(kLeftGoingOn)), false, port);
                return;
            case LeaveAnswer::LetFinish:
                self->log_.append(leaveAnswerLine(answer, vek::translated(kLeftToFinish)), false, port);
                self->closeWhenDone_ = true;
                // Not from inside the box's answer: the road may have ended meanwhile.
                QTimer::singleShot(0, self, [self] {
                    if (self) self->leaveWhenDone();
                });
                return;
            case LeaveAnswer::StopNow:
                // The road may have ended while the question was on view: nothing is stopped then.
                if (self->unitMidChange()) {
                    self->log_.append(leaveAnswerLine(answer, left), true, port);
                    self->controller_.interrupt();
                } else {
                    self->log_.append(leaveAnswerLine(answer, vek::translated(kLeftAlreadyDone)), false, port);
                }
                self->leaving_ = true;
                QTimer::singleShot(0, self, [self] {
                    if (self) self->window_->close();
                });
                return;
        }
    });
}

void LeaveGuard::leaveWhenDone() {
    if (!closeWhenDone_) return;
    if (!unitMidChange()) {
        leaving_ = true;
        window_->close();
        return;
    }
    // The road ends with its outcome; the window goes once every view of it has been told.
    connect(
        &controller_, &unit::UnitController::operationFinished, this,
        [this] { QTimer::singleShot(0, this, &LeaveGuard::leaveWhenDone); }, Qt::SingleShotConnection);
}

}  // namespace vek::app
