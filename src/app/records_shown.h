#pragma once
// A stored run as the records viewer shows it, in the reader's language:
// the verdict and its colour, times, the firmware step, the reason.

#include <QColor>
#include <QDateTime>
#include <QString>

#include "records/records_query.h"

namespace vek::app {

inline const QColor kPassedColor(0x2e, 0x7d, 0x32);
inline const QColor kFailedColor(0xc6, 0x28, 0x28);
inline const QColor kInterruptedColor(0xef, 0x6c, 0x00);

QString verdictShown(const records::RunSummary& run);
// Invalid for a verdict without a colour of its own (running).
QColor verdictColor(const records::RunSummary& run);
QString localTime(const QDateTime& time);
QString orDash(const QString& text);
// Why a run failed in the reader's language, whatever the station's was.
QString reasonShown(const records::RunSummary& run);
QString firmwareStep(const QString& before, const QString& after);

}  // namespace vek::app
