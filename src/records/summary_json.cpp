#include "records/summary_json.h"

#include <QJsonArray>

#include "words/words.h"

namespace vek::records {

std::optional<SummaryFigures> readSummary(RecordsQuery& query, const RunQuery& which, int reasons) {
    const auto units = query.units(which);
    const auto runs = query.countRuns(which);
    const auto ranked = query.failureReasons(which, reasons);
    const auto perStation = query.unitsPerStation(which);
    if (!units || !runs || !ranked || !perStation) return std::nullopt;
    return SummaryFigures{*runs, *units, *ranked, *perStation};
}

QJsonObject countsJson(const VerdictCounts& c) {
    auto ratio = [](std::optional<double> v) { return v ? QJsonValue(*v) : QJsonValue(); };
    return QJsonObject{{QStringLiteral("passed"), c.passed},
                       {QStringLiteral("failed"), c.failed},
                       {QStringLiteral("interrupted"), c.interrupted},
                       {QStringLiteral("running"), c.running},
                       {QStringLiteral("without_news"), c.withoutNews},
                       {QStringLiteral("first_pass"), c.firstPass},
                       {QStringLiteral("rework"), c.rework},
                       {QStringLiteral("yield_percent"), ratio(c.yieldPercent())},
                       {QStringLiteral("first_pass_yield_percent"), ratio(c.firstPassPercent())}};
}

QJsonObject summaryJson(const SummaryFigures& f) {
    QJsonArray ranked;
    for (const ReasonCount& r : f.reasons)
        ranked.append(QJsonObject{{QStringLiteral("kind"), r.kind.isEmpty() ? QJsonValue() : QJsonValue(r.kind)},
                                  {QStringLiteral("reason"), words::title(r.kind, r.reason)},
                                  {QStringLiteral("units"), r.units}});
    QJsonObject o{{QStringLiteral("runs"), f.runs}, {QStringLiteral("units"), countsJson(f.units)}, {QStringLiteral("reasons"), ranked}};
    if (!f.perStation.empty()) {
        QJsonObject stations;
        for (const auto& [name, counts] : f.perStation) stations[name] = countsJson(counts);
        o[QStringLiteral("stations")] = stations;
    }
    return o;
}

}  // namespace vek::records
