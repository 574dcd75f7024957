#include "app/records_charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFont>
#include <QHorizontalBarSeries>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>
#include <iterator>

#include "app/records_shown.h"
#include "app/records_viewer_texts.h"
#include "text/language.h"
#include "words/words.h"

namespace vek::app {

namespace {

QString qs(vek::Text utf8) { return vek::translated(utf8); }

constexpr int kReasonsShown = 8;
constexpr int kReasonWidth = 38;

QString elided(const QString& text, int width) {
    return text.size() <= width ? text : text.left(width - 1) + QChar(0x2026);
}

QChart* newChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setBold(true);
    chart->setTitleFont(font);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // An entry the width cuts short shows its whole name on hover.
    chart->legend()->setShowToolTips(true);
    return chart;
}

void replaceChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

// An integer axis from 0 with a tick per whole unit or per round step.
QValueAxis* countAxis(int highest) {
    auto* axis = new QValueAxis;
    axis->setLabelFormat(QStringLiteral("%d"));
    const int top = qMax(1, highest);
    int step = 1;
    // 1, 2, 5, 10, 20, 50, …
    for (int k = 0; top / step > 8; ++k) step = k % 3 == 1 ? step * 5 / 2 : step * 2;
    const int rounded = ((top + step - 1) / step) * step;
    axis->setRange(0, rounded);
    axis->setTickCount(rounded / step + 1);
    return axis;
}

}  // namespace

RecordsCharts::RecordsCharts(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    hourly_ = new QChartView(newChart(qs(texts::kChartPerHour)));
    hourly_->setObjectName(QStringLiteral("RecordsHourlyChart"));
    hourly_->setRenderHint(QPainter::Antialiasing);
    reasons_ = new QChartView(newChart(qs(texts::kChartReasons)));
    reasons_->setObjectName(QStringLiteral("RecordsReasonsChart"));
    reasons_->setRenderHint(QPainter::Antialiasing);
    addWidget(hourly_);
    addWidget(reasons_);
    // As the table and the details below: the hours' legend names five
    // verdicts on one line, cut short on a laptop's screen at half the width.
    setStretchFactor(0, 3);
    setStretchFactor(1, 2);
    setChildrenCollapsible(false);
    for (QChartView* view : {hourly_, reasons_}) view->setMinimumSize(320, 260);
}

void RecordsCharts::showHourly(const ViewerResult& result, records::Bucket bucketSize, const QDateTime& from, const QDateTime& to) {
    const bool hourly = bucketSize == records::Bucket::Hour;
    QChart* chart = newChart(qs(hourly ? texts::kChartPerHour : texts::kChartPerDay));
    // Passed first time and after rework, failed, interrupted, without news:
    // every unit of the hour in its one bar.
    struct Part {
        QBarSet* set;
        int (*of)(const records::VerdictCounts&);
    };
    const Part parts[] = {
        {new QBarSet(qs(texts::kVerdictsFirstPass)), [](const records::VerdictCounts& c) { return c.firstPass; }},
        {new QBarSet(qs(texts::kVerdictsReworked)),
         [](const records::VerdictCounts& c) { return c.passed - c.firstPass; }},
        {new QBarSet(qs(texts::kVerdictsFailed)), [](const records::VerdictCounts& c) { return c.failed; }},
        {new QBarSet(qs(texts::kVerdictsInterrupted)), [](const records::VerdictCounts& c) { return c.interrupted; }},
        {new QBarSet(qs(texts::kVerdictsWithoutNews)), [](const records::VerdictCounts& c) { return c.withoutNews; }},
    };
    const QColor colors[] = {kPassedColor, kPassedColor.lighter(150), kFailedColor, kInterruptedColor,
                             QColor(0x75, 0x75, 0x75)};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        parts[i].set->setColor(colors[i]);
        parts[i].set->setBorderColor(colors[i]);
    }
    QStringList categories;
    // Every hour or day of the period gets its bar, empty ones too, so the
    // axis reads as time.
    auto bucket = result.buckets.begin();
    int highest = 0;
    for (QDateTime at = from; at.isValid() && at < to; at = hourly ? at.addSecs(3600) : at.addDays(1)) {
        const QDateTime next = hourly ? at.addSecs(3600) : at.addDays(1);
        records::VerdictCounts in;
        while (bucket != result.buckets.end() && bucket->start < next) {
            if (bucket->start >= at) in += bucket->units;
            ++bucket;
        }
        int height = 0;
        for (const Part& part : parts) {
            *part.set << part.of(in);
            height += part.of(in);
        }
        highest = qMax(highest, height);
        categories << (hourly ? qs(texts::kHourLabel).arg(at.time().hour())
                              : at.date().toString(QStringLiteral("dd/MM")));
        if (categories.size() > 400) break;  // a custom year reads by the day: enough
    }
    auto* series = new QStackedBarSeries;
    for (const Part& part : parts) series->append(part.set);
    series->setBarWidth(0.8);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    if (categories.size() > 16) x->setLabelsAngle(-90);
    QFont small = x->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    x->setLabelsFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y = countAxis(highest);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    replaceChart(hourly_, chart);
}

void RecordsCharts::showReasons(const ViewerResult& result) {
    QChart* chart =
        newChart(result.reasons.empty() && result.ok ? qs(texts::kChartNoReasons) : qs(texts::kChartReasons));
    chart->legend()->setVisible(false);
    auto* set = new QBarSet(qs(texts::kChartUnits));
    set->setColor(kFailedColor);
    set->setBorderColor(kFailedColor);
    QStringList categories;
    QStringList whole;
    int highest = 0;
    // The axis runs bottom-up: the most frequent reason goes in last, on top.
    const int count = qMin<int>(kReasonsShown, static_cast<int>(result.reasons.size()));
    for (int i = count - 1; i >= 0; --i) {
        const records::ReasonCount& r = result.reasons[static_cast<std::size_t>(i)];
        const QString title = r.kind.isEmpty() && r.reason.isEmpty() ? qs(texts::kNoReason) : words::title(r.kind, r.reason);
        QString label = elided(title.simplified(), kReasonWidth);
        // Categories must be unique; two reasons alike up to the cut are told apart.
        while (categories.contains(label)) label += QLatin1Char(' ');
        categories << label;
        whole << title;
        *set << r.units;
        highest = qMax(highest, r.units);
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    set->setLabelColor(Qt::white);
    // A reason cut to fit is read whole by pointing at its bar.
    connect(series, &QAbstractBarSeries::hovered, reasons_, [whole](bool on, int index, QBarSet*) {
        if (on && index >= 0 && index < whole.size())
            QToolTip::showText(QCursor::pos(), whole[index]);
        else
            QToolTip::hideText();
    });
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis;
    y->append(categories);
    QFont small = y->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    y->setLabelsFont(small);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    QValueAxis* x = countAxis(highest);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    replaceChart(reasons_, chart);
}

}  // namespace vek::app
