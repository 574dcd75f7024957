#pragma once
// The records viewer's two charts: units per hour (or per day) by verdict,
// and the failure reasons ranked.

#include <QDateTime>
#include <QSplitter>

#include "app/records_viewer_worker.h"

class QChartView;

namespace vek::app {

class RecordsCharts : public QSplitter {
    Q_OBJECT
public:
    explicit RecordsCharts(QWidget* parent = nullptr);

    // Every hour or day from `from` to `to` gets its bar, empty ones too.
    void showHourly(const ViewerResult& result, records::Bucket bucketSize, const QDateTime& from, const QDateTime& to);
    void showReasons(const ViewerResult& result);

private:
    QChartView* hourly_ = nullptr;
    QChartView* reasons_ = nullptr;
};

}  // namespace vek::app
