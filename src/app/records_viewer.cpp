#include "app/records_viewer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "app/records_charts.h"
#include "app/records_shown.h"
#include "app/records_viewer_texts.h"
#include "app/run_details_pane.h"
#include "records/run.h"
#include "text/language.h"
#include "words/words.h"

namespace vek::app {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(vek::Text utf8) { return vek::translated(utf8); }

// A request is this slow before the window says it is still waiting.
constexpr int kSlowMs = 1500;
constexpr int kPageSize = 200;
// The reason column's width in characters: room for a reason's gist.
constexpr int kReasonChars = 48;

}  // namespace

RecordsViewer::RecordsViewer(records::RecordsSource source, QWidget* parent, qint64 staleAfterSeconds)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("RecordsViewer"));
    setWindowTitle(qs(texts::kViewerTitle));

    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("RecordsViewerQueries"));
    worker_ = new RecordsViewerWorker(std::move(source), staleAfterSeconds);
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(worker_, &RecordsViewerWorker::loaded, this, &RecordsViewer::showResult);
    connect(worker_, &RecordsViewerWorker::detailsLoaded, this, &RecordsViewer::showDetails);
    thread_->start();

    // Filters
    period_ = new QComboBox;
    period_->setObjectName(QStringLiteral("RecordsPeriod"));
    period_->addItem(qs(texts::kViewerToday), Today);
    period_->addItem(qs(texts::kViewerWeek), Week);
    period_->addItem(qs(texts::kViewerMonth), Month);
    period_->addItem(qs(texts::kViewerCustom), Custom);
    const QDate today = QDate::currentDate();
    fromEdit_ = new QDateEdit(today.addDays(-6));
    fromEdit_->setObjectName(QStringLiteral("RecordsFrom"));
    toEdit_ = new QDateEdit(today);
    toEdit_->setObjectName(QStringLiteral("RecordsTo"));
    for (QDateEdit* edit : {fromEdit_, toEdit_}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    fromLabel_ = new QLabel(qs(texts::kViewerFrom));
    toLabel_ = new QLabel(qs(texts::kViewerTo));
    verdict_ = new QComboBox;
    verdict_->setObjectName(QStringLiteral("RecordsVerdict"));
    verdict_->addItem(qs(texts::kViewerAnyVerdict), QString());
    verdict_->addItem(qs(texts::kVerdictsPassed), records::verdictText(records::Verdict::Passed));
    verdict_->addItem(qs(texts::kVerdictsFailed), records::verdictText(records::Verdict::Failed));
    verdict_->addItem(qs(texts::kVerdictsInterrupted), records::verdictText(records::Verdict::Interrupted));
    verdict_->addItem(qs(texts::kVerdictsRunning), records::verdictText(records::Verdict::Running));
    unit_ = new QLineEdit;
    unit_->setObjectName(QStringLiteral("RecordsUnit"));
    unit_->setPlaceholderText(qs(texts::kViewerUnitHint));
    unit_->setClearButtonEnabled(true);
    unit_->setMinimumWidth(200);
    station_ = new QComboBox;
    station_->setObjectName(QStringLiteral("RecordsStation"));
    station_->addItem(qs(texts::kViewerAnyStation), QString());
    station_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    refresh_ = new QPushButton(qs(texts::kViewerRefresh));
    refresh_->setObjectName(QStringLiteral("RecordsRefresh"));

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(qs(texts::kViewerPeriod)));
    filters->addWidget(period_);
    filters->addWidget(fromLabel_);
    filters->addWidget(fromEdit_);
    filters->addWidget(toLabel_);
    filters->addWidget(toEdit_);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(qs(texts::kViewerVerdict)));
    filters->addWidget(verdict_);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(qs(texts::kViewerUnit)));
    filters->addWidget(unit_, 1);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(qs(texts::kViewerStation)));
    filters->addWidget(station_);
    filters->addSpacing(12);
    filters->addWidget(refresh_);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("RecordsStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The figures
    yield_ = new QLabel;
    yield_->setObjectName(QStringLiteral("RecordsYield"));
    QFont big = yield_->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    yield_->setFont(big);
    // Wrapped, here and below: a long line (a station's, a language's longer
    // words) takes another line instead of widening the window past the screen.
    yield_->setWordWrap(true);
    // Each station's on a line of its own, at the text's size: a line of
    // several stations reads its headline first.
    stationYields_ = new QLabel;
    stationYields_->setObjectName(QStringLiteral("RecordsStationYields"));
    stationYields_->setWordWrap(true);
    QFont bold = stationYields_->font();
    bold.setBold(true);
    stationYields_->setFont(bold);
    stationYields_->hide();
    periodUnits_ = new QLabel;
    periodUnits_->setObjectName(QStringLiteral("RecordsPeriodUnits"));
    periodUnits_->setWordWrap(true);

    charts_ = new RecordsCharts;

    // The table and the chosen run
    table_ = new QTableWidget(0, ColumnCount);
    table_->setObjectName(QStringLiteral("RecordsTable"));
    QStringList headers;
    for (const char* header : texts::kRunHeaders) headers << qs(header);
    table_->setHorizontalHeaderLabels(headers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setAlternatingRowColors(true);
    // One line a run, a long reason cut with "…" and shown last, so the
    // short columns stay in view beside it.
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->horizontalHeader()->moveSection(ColReason, ColumnCount - 1);
    shown_ = new QLabel;
    shown_->setObjectName(QStringLiteral("RecordsShown"));
    more_ = new QPushButton(qs(texts::kRunsMore));
    more_->setObjectName(QStringLiteral("RecordsMore"));
    more_->setEnabled(false);
    auto* tableFooter = new QHBoxLayout;
    tableFooter->addWidget(shown_, 1);
    tableFooter->addWidget(more_);
    auto* tableBox = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableBox);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(table_, 1);
    tableLayout->addLayout(tableFooter);

    details_ = new RunDetailsPane;

    auto* lower = new QSplitter(Qt::Horizontal);
    lower->addWidget(tableBox);
    lower->addWidget(details_);
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 2);
    lower->setChildrenCollapsible(false);

    auto* figures = new QWidget;
    auto* figuresLayout = new QVBoxLayout(figures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    figuresLayout->addWidget(yield_);
    figuresLayout->addWidget(stationYields_);
    figuresLayout->addWidget(periodUnits_);
    figuresLayout->addWidget(charts_, 1);
    auto* body = new QSplitter(Qt::Vertical);
    body->addWidget(figures);
    body->addWidget(lower);
    body->setStretchFactor(0, 1);
    body->setStretchFactor(1, 1);
    body->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(status_);
    layout->addWidget(body, 1);

    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(300);
    connect(debounce_, &QTimer::timeout, this, &RecordsViewer::refresh);
    slow_ = new QTimer(this);
    slow_->setSingleShot(true);
    slow_->setInterval(kSlowMs);
    connect(slow_, &QTimer::timeout, this, [this] {
        if (loading()) setStatus(qs(texts::kViewerStillLoading), false);
    });

    auto customShown = [this] {
        const bool custom = period_->currentData().toInt() == Custom;
        for (QWidget* w : std::initializer_list<QWidget*>{fromLabel_, fromEdit_, toLabel_, toEdit_})
            w->setVisible(custom);
    };
    customShown();
    connect(period_, &QComboBox::currentIndexChanged, this, [this, customShown] {
        customShown();
        refresh();
    });
    connect(verdict_, &QComboBox::currentIndexChanged, this, &RecordsViewer::refresh);
    connect(station_, &QComboBox::currentIndexChanged, this, &RecordsViewer::refresh);
    connect(fromEdit_, &QDateEdit::dateChanged, debounce_, qOverload<>(&QTimer::start));
    connect(toEdit_, &QDateEdit::dateChanged, debounce_, qOverload<>(&QTimer::start));
    connect(unit_, &QLineEdit::textChanged, debounce_, qOverload<>(&QTimer::start));
    connect(refresh_, &QPushButton::clicked, this, &RecordsViewer::refresh);
    connect(more_, &QPushButton::clicked, this, [this] { post(request(shownRuns_, false)); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, &RecordsViewer::selectionChanged);

    showDetails({});
    resize(1280, 860);
    refresh();
}

RecordsViewer::~RecordsViewer() {
    // Nothing waits for a hung database here: the thread ends when its
    // statement does and then cleans up after itself.
    worker_->latest = std::numeric_limits<quint64>::max();
    QThread* thread = thread_;
    RecordsViewerWorker* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker] {
        worker->close();
        QThread::currentThread()->quit();
    });
    if (thread->wait(100)) {
        delete thread;
    } else {
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
}

bool RecordsViewer::loading() const { return pending_ != 0 || debounce_->isActive(); }

void RecordsViewer::setPeriod(Period period) { period_->setCurrentIndex(period_->findData(period)); }

void RecordsViewer::setCustomPeriod(const QDate& from, const QDate& to) {
    const QSignalBlocker a(fromEdit_), b(toEdit_), c(period_);
    fromEdit_->setDate(from);
    toEdit_->setDate(to);
    period_->setCurrentIndex(period_->findData(Custom));
    for (QWidget* w : std::initializer_list<QWidget*>{fromLabel_, fromEdit_, toLabel_, toEdit_}) w->setVisible(true);
    refresh();
}

ViewerRequest RecordsViewer::request(int offset, bool figures) {
    ViewerRequest r;
    r.query.from = from_;
    r.query.to = to_;
    r.query.verdict = verdict_->currentData().toString();
    r.query.unitContains = unit_->text().trimmed();
    r.query.station = station_->currentData().toString();
    r.bucket = bucket_;
    const QDate today = QDate::currentDate();
    r.todayFrom = today.startOfDay();
    r.todayTo = today.addDays(1).startOfDay();
    r.limit = kPageSize;
    r.offset = offset;
    r.figures = figures;
    return r;
}

void RecordsViewer::refresh() {
    debounce_->stop();
    const QDate today = QDate::currentDate();
    QDate first = today;
    QDate last = today;
    switch (period_->currentData().toInt()) {
        case Today:
            break;
        case Week:
            first = today.addDays(-6);
            break;
        case Month:
            first = today.addDays(-29);
            break;
        case Custom:
            first = qMin(fromEdit_->date(), toEdit_->date());
            last = qMax(fromEdit_->date(), toEdit_->date());
            break;
    }
    from_ = first.startOfDay();
    to_ = last.addDays(1).startOfDay();
    // One day reads by the hour; longer periods by the day, or the bars get
    // too thin to read.
    bucket_ = first == last ? records::Bucket::Hour : records::Bucket::Day;
    post(request(0, true));
}

void RecordsViewer::post(const ViewerRequest& base) {
    ViewerRequest r = base;
    r.serial = ++serial_;
    pending_ = r.serial;
    worker_->latest = r.serial;
    more_->setEnabled(false);
    if (!slow_->isActive()) setStatus(qs(texts::kViewerLoading), false);
    slow_->start();
    RecordsViewerWorker* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker, r] { worker->load(r); });
}

void RecordsViewer::setStatus(const QString& text, bool error) {
    status_->setText(text);
    status_->setStyleSheet(error ? QStringLiteral("color: #c62828;") : QString());
}

void RecordsViewer::showResult(const ViewerResult& result) {
    if (result.serial != pending_) return;
    pending_ = 0;
    slow_->stop();
    if (!result.ok) {
        setStatus(result.error, true);
        if (result.figures) {
            // Nothing old stays on view as if it were the answer.
            ViewerResult empty;
            showFigures(empty);
            // Hidden, not only emptied: its large line would stay as a gap.
            yield_->clear();
            yield_->hide();
            stationYields_->clear();
            stationYields_->hide();
            periodUnits_->clear();
            table_->setRowCount(0);
            shownRuns_ = totalRuns_ = 0;
            shown_->clear();
            showDetails({});
        }
        more_->setEnabled(shownRuns_ < totalRuns_);
        emit loaded();
        return;
    }
    setStatus(qs(texts::kViewerSource).arg(result.source) + QStringLiteral("  ·  ") +
                  qs(texts::kViewerUpdated).arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))),
              false);
    if (result.figures) showFigures(result);
    appendRuns(result);
    emit loaded();
}

void RecordsViewer::showFigures(const ViewerResult& result) {
    const QLocale locale;
    auto percent = [&](std::optional<double> value) { return value ? locale.toString(*value, 'f', 1) : QStringLiteral("—"); };
    const records::VerdictCounts& t = result.today;
    QString headline;
    if (t.yieldPercent()) {
        headline = qs(texts::kYield)
                       .arg(percent(t.yieldPercent()), percent(t.firstPassPercent()), locale.toString(t.passed),
                            locale.toString(t.failed), locale.toString(t.rework), locale.toString(t.interrupted),
                            locale.toString(t.withoutNews));
    } else {
        headline = qs(texts::kYieldNone).arg(locale.toString(t.interrupted), locale.toString(t.withoutNews));
    }
    QStringList perStation;
    for (const auto& [name, c] : result.todayPerStation)
        perStation << qs(texts::kYieldStation)
                        .arg(name, percent(c.yieldPercent()), percent(c.firstPassPercent()), locale.toString(c.passed),
                             locale.toString(c.failed), locale.toString(c.rework), locale.toString(c.interrupted),
                             locale.toString(c.withoutNews));
    yield_->setText(headline);
    yield_->show();
    stationYields_->setText(perStation.join(u'\n'));
    stationYields_->setVisible(!perStation.isEmpty());
    const records::VerdictCounts& p = result.period;
    periodUnits_->setText(qs(texts::kPeriodUnits)
                              .arg(locale.toString(p.total()), locale.toString(p.passed), locale.toString(p.failed),
                                   locale.toString(p.interrupted), locale.toString(p.running),
                                   locale.toString(p.withoutNews), locale.toString(p.firstPass),
                                   locale.toString(p.rework)));

    // The stations of the period, keeping the one chosen.
    const QString chosen = station_->currentData().toString();
    {
        const QSignalBlocker block(station_);
        station_->clear();
        station_->addItem(qs(texts::kViewerAnyStation), QString());
        QStringList stations = result.stations;
        if (!chosen.isEmpty() && !stations.contains(chosen)) stations << chosen;
        for (const QString& s : stations) station_->addItem(s, s);
        station_->setCurrentIndex(qMax(0, station_->findData(chosen)));
    }
    charts_->showHourly(result, bucket_, from_, to_);
    charts_->showReasons(result);
    table_->setRowCount(0);
    shownRuns_ = 0;
    showDetails({});
}

void RecordsViewer::appendRuns(const ViewerResult& result) {
    const QLocale locale;
    totalRuns_ = result.totalRuns;
    int row = table_->rowCount();
    table_->setRowCount(row + static_cast<int>(result.runs.size()));
    for (const records::RunSummary& run : result.runs) {
        auto set = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setData(Qt::UserRole, run.id);
            table_->setItem(row, column, item);
            return item;
        };
        set(ColStarted, localTime(run.startedAt));
        set(ColUnit, orDash(run.unitId));
        set(ColStation, run.station);
        set(ColPort, run.port);
        set(ColFirmware, firmwareStep(run.firmwareBefore, run.firmwareAfter));
        QTableWidgetItem* verdict = set(ColVerdict, verdictShown(run));
        if (const QColor color = verdictColor(run); color.isValid()) verdict->setForeground(color);
        // Cut at the column's end; whole in its tip and in the details.
        set(ColReason, reasonShown(run))->setToolTip(reasonShown(run));
        ++row;
    }
    shownRuns_ = row;
    if (result.offset == 0) {
        table_->resizeColumnsToContents();
        // A long reason would make the table wider than any screen.
        const int reason = table_->fontMetrics().averageCharWidth() * kReasonChars;
        table_->setColumnWidth(ColReason, std::min(table_->columnWidth(ColReason), reason));
    }
    shown_->setText(qs(texts::kRunsShown).arg(locale.toString(shownRuns_), locale.toString(totalRuns_)));
    more_->setEnabled(shownRuns_ < totalRuns_);
}

void RecordsViewer::selectionChanged() {
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    if (items.isEmpty()) {
        showDetails({});
        return;
    }
    const QString id = items.front()->data(Qt::UserRole).toString();
    const quint64 serial = ++detailsSerial_;
    RecordsViewerWorker* worker = worker_;
    QMetaObject::invokeMethod(worker, [worker, serial, id] { worker->loadDetails(serial, id); });
}

void RecordsViewer::showDetails(const ViewerDetails& details) {
    if (details.serial != detailsSerial_ && details.serial != 0) return;
    if (details_->show(details)) emit detailsShown();
}

void openRecordsViewer(QWidget* parent, const QString& url) {
    auto* viewer = new RecordsViewer(records::RecordsSource{url, {}}, parent);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace vek::app
