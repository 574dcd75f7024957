#pragma once
// The figures of a period as `records --summary --json` gives them and the
// line's page serves them: the same keys in both, read in the same way.

#include <QJsonObject>
#include <optional>
#include <utility>
#include <vector>

#include "records/records_query.h"

namespace vek::records {

struct SummaryFigures {
    int runs = 0;
    VerdictCounts units;
    std::vector<ReasonCount> reasons;
    std::vector<std::pair<QString, VerdictCounts>> perStation;  // empty for one station
};

// Nothing, with the query's errorString(), when the database failed.
std::optional<SummaryFigures> readSummary(RecordsQuery& query, const RunQuery& which, int reasons = 20);

QJsonObject countsJson(const VerdictCounts& counts);
// "runs", "units", "reasons" (kind, reason in the chosen language, units)
// and, for more than one station, "stations".
QJsonObject summaryJson(const SummaryFigures& figures);

}  // namespace vek::records
