#include "app/records_shown.h"

#include "app/records_viewer_texts.h"
#include "records/run.h"
#include "text/language.h"
#include "words/words.h"

namespace vek::app {

namespace {

QString qs(vek::Text utf8) { return vek::translated(utf8); }

}  // namespace

QString verdictShown(const records::RunSummary& run) {
    using records::Verdict;
    if (run.stale) return qs(texts::kVerdictStale);
    if (run.withoutNews)
        return qs(texts::kVerdictWithoutNews)
            .arg(run.startedAt.toLocalTime().toString(QStringLiteral("HH:mm")), run.station);
    const auto verdict = records::verdictFromText(run.verdict);
    if (!verdict) return run.verdict;
    switch (*verdict) {
        case Verdict::Passed:
            return qs(texts::kVerdictPassed);
        case Verdict::Failed:
            return qs(texts::kVerdictFailed);
        case Verdict::Interrupted:
            return qs(texts::kVerdictInterrupted);
        case Verdict::Running:
            return qs(texts::kVerdictRunning);
    }
    return run.verdict;
}

QColor verdictColor(const records::RunSummary& run) {
    if (run.verdict == records::verdictText(records::Verdict::Passed)) return kPassedColor;
    if (run.verdict == records::verdictText(records::Verdict::Failed)) return kFailedColor;
    if (run.verdict == records::verdictText(records::Verdict::Interrupted)) return kInterruptedColor;
    return {};
}

QString localTime(const QDateTime& time) {
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : qs(texts::kEmptyValue);
}

QString orDash(const QString& text) { return text.isEmpty() ? qs(texts::kEmptyValue) : text; }

QString reasonShown(const records::RunSummary& run) {
    return run.failure.empty() ? run.failureReason : words::sentence(run.failure);
}

QString firmwareStep(const QString& before, const QString& after) {
    if (before.isEmpty() && after.isEmpty()) return qs(texts::kEmptyValue);
    if (after.isEmpty() || after == before) return before.isEmpty() ? after : before;
    return qs(texts::kFirmwareStep).arg(orDash(before), after);
}

}  // namespace vek::app
