// The records viewer, offscreen, over a real SQLite file of ten days of a
// two-station line (some six hundred runs): the pictures count what the rows
// say, units by their last run; the filters narrow the table; a run left
// running by a station that died reads "interrompido" and the file is not
// touched; a database that does not answer leaves the window usable.
//
// The expected figures come from a plain model of the counting rules over
// the same runs the file holds, not from SQL.
#include "app/records_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/file.h>
#include <fcntl.h>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QDir>
#include <QHeaderView>
#include <QFileInfo>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "records/legacy_reasons.h"
#include "records/record_store.h"
#include "records/run.h"
#include "records/run_row.h"
#include "records/schema.h"
#include "wait_for.h"
#include "words/words.h"

std::ostream& operator<<(std::ostream& os, const QString& text) { return os << '"' << text.toStdString() << '"'; }

namespace vek::app {
namespace {

using records::Run;
using records::Verdict;

const QStringList kReasons{QStringLiteral("o Vek não respondeu à identificação"),
                           QStringLiteral("a leitura de volta difere do gravado no byte 14"),
                           QStringLiteral("o novo firmware não foi aceito: o Vek voltou com a versão 4.0.2.46")};
const QString kConfig = QStringLiteral(
    R"({"format": "vektool-configuration", "version": 1, "ping_s": 180, "rs232_a_baud": 115200,)"
    R"( "rs232_b_baud": 19200, "vmx_kmh": 120, "tvmx_s": 5, "alerts": {"ACP": {"register": true, "buzzer": false}}})");

QString unitText(int n) { return QStringLiteral("0BADF00D 12345678 %1").arg(n, 8, 16, QLatin1Char('0')).toUpper(); }

Run makeRun(const QDateTime& localStart, int n, const QString& station, Verdict verdict, const QString& reason = {}) {
    Run run;
    run.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    run.startedAt = localStart.toUTC();
    if (verdict != Verdict::Running) run.endedAt = run.startedAt.addSecs(95);
    run.station = station;
    run.port = QStringLiteral("/dev/ttyACM%1").arg(n % 4);
    run.unitId = unitText(n);
    run.unitType = 4;
    run.firmwareBefore = QStringLiteral("4.0.2.46");
    run.firmwareAfter = QStringLiteral("4.0.2.47");
    run.configJson = kConfig;
    run.verify.result = verdict == Verdict::Passed ? records::Verify::Result::Match : records::Verify::Result::NotDone;
    run.qr = records::QrScan{unitText(n).remove(QLatin1Char(' ')), true};
    run.verdict = verdict;
    run.failureReason = reason;
    return run;
}

// Ten days, 08h to 17h, four units an hour across two stations. Of every 20
// units 3 fail for the first reason, 2 for the second, 1 for the third; the
// second of each 20 is run again 20 minutes later and passes. Then one run
// left running three days ago by a station that died, one running now, and
// one ended interrupted.
// A reason as the chart ranks it: by its kind, in the reader's words; a
// sentence of no known kind stands for itself.
QString causeShown(const QString& reason) {
    const vek::words::Failure f = vek::records::failureOfSentence(reason);
    return vek::words::title(f.kind, f.kind == QLatin1String(vek::words::kOther) ? reason : QString());
}

std::vector<Run> lineRuns(const QDate& today) {
    std::vector<records::Run> runs;
    int n = 0;
    for (int daysAgo = 9; daysAgo >= 0; --daysAgo) {
        const QDate day = today.addDays(-daysAgo);
        for (int hour = 8; hour <= 17; ++hour) {
            for (int k = 0; k < 4; ++k, ++n) {
                const QDateTime at(day, QTime(hour, k * 12 + 3));
                const QString station = n % 2 ? QStringLiteral("linha-2") : QStringLiteral("linha-1");
                const int r = n % 20;
                if (r <= 2)
                    runs.push_back(makeRun(at, n, station, Verdict::Failed, kReasons[0]));
                else if (r <= 4)
                    runs.push_back(makeRun(at, n, station, Verdict::Failed, kReasons[1]));
                else if (r == 5)
                    runs.push_back(makeRun(at, n, station, Verdict::Failed, kReasons[2]));
                else
                    runs.push_back(makeRun(at, n, station, Verdict::Passed));
                if (r == 1) runs.push_back(makeRun(at.addSecs(20 * 60), n, station, Verdict::Passed));
            }
        }
    }
    runs.push_back(
        makeRun(QDateTime(today.addDays(-3), QTime(10, 5)), 0xDEAD, QStringLiteral("linha-2"), Verdict::Running));
    runs.push_back(
        makeRun(QDateTime::currentDateTime().addSecs(-60), 0xBEEF, QStringLiteral("linha-1"), Verdict::Running));
    runs.push_back(makeRun(QDateTime(today.addDays(-1), QTime(19, 0)), 0xCAFE, QStringLiteral("linha-1"),
                           Verdict::Interrupted,
                           QStringLiteral("Interrompida: a estação parou antes do fim da execução.")));
    return runs;
}

void writeFile(const QString& path, const std::vector<Run>& runs) {
    const QString name = QStringLiteral("viewer-test-writer");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QString error;
        ASSERT_EQ(records::ensureSchema(db, path, &error), records::SchemaCheck::Ready) << error;
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        QStringList marks;
        for (int i = 0; i < records::runColumns().size(); ++i) marks << QStringLiteral("?");
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO runs (%1) VALUES (%2)")
                                  .arg(records::runColumnList(), marks.join(QLatin1Char(',')))));
        for (const Run& run : runs) {
            const QVariantList values = records::runValues(run);
            for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The counting rules, plainly: each unit's last run in the period, a running
// run older than an hour counted interrupted.
struct Expected {
    std::map<QDateTime, std::pair<int, int>> passedFailed;  // by local bucket start
    std::vector<std::pair<QString, int>> reasons;           // ranked
    int passed = 0, failed = 0, interrupted = 0, running = 0;
};

Expected expect(const std::vector<Run>& runs, const QDateTime& from, const QDateTime& to, bool hourly,
                const QString& station = {}) {
    std::map<QString, const Run*> last;
    for (const Run& run : runs) {
        if (run.startedAt < from || run.startedAt >= to) continue;
        if (!station.isEmpty() && run.station != station) continue;
        const Run*& seen = last[run.unitId.isEmpty() ? run.id : run.unitId];
        if (!seen || seen->startedAt < run.startedAt) seen = &run;
    }
    Expected e;
    std::map<QString, int> reasons;
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const auto& [unit, run] : last) {
        const QDateTime local = run->startedAt.toLocalTime();
        const QDateTime bucket =
            hourly ? QDateTime(local.date(), QTime(local.time().hour(), 0)) : local.date().startOfDay();
        Verdict v = run->verdict;
        if (v == Verdict::Running && run->startedAt < staleBefore) v = Verdict::Interrupted;
        switch (v) {
            case Verdict::Passed:
                ++e.passed;
                ++e.passedFailed[bucket].first;
                break;
            case Verdict::Failed:
                ++e.failed;
                ++e.passedFailed[bucket].second;
                ++reasons[causeShown(run->failureReason)];
                break;
            case Verdict::Interrupted:
                ++e.interrupted;
                break;
            case Verdict::Running:
                ++e.running;
                break;
        }
    }
    for (const auto& [reason, count] : reasons) e.reasons.emplace_back(reason, count);
    std::stable_sort(e.reasons.begin(), e.reasons.end(), [](auto& a, auto& b) { return a.second > b.second; });
    return e;
}

// What the charts show: bars by category label, and reasons top to bottom.
struct Shown {
    std::map<QString, std::pair<int, int>> bars;
    std::vector<std::pair<QString, int>> reasons;
};

Shown chartsOf(RecordsViewer& viewer) {
    Shown shown;
    auto* hourly = viewer.findChild<QChartView*>(QStringLiteral("RecordsHourlyChart"));
    auto* stacked = qobject_cast<QStackedBarSeries*>(hourly->chart()->series().value(0));
    auto* x = qobject_cast<QBarCategoryAxis*>(hourly->chart()->axes(Qt::Horizontal).value(0));
    if (stacked && x) {
        for (int i = 0; i < x->count(); ++i)
            // Passed first time and after rework, then failed.
            shown.bars[x->at(i)] = {int(stacked->barSets()[0]->at(i) + stacked->barSets()[1]->at(i)),
                                    int(stacked->barSets()[2]->at(i))};
    }
    auto* reasons = viewer.findChild<QChartView*>(QStringLiteral("RecordsReasonsChart"));
    auto* bars = qobject_cast<QHorizontalBarSeries*>(reasons->chart()->series().value(0));
    auto* y = qobject_cast<QBarCategoryAxis*>(reasons->chart()->axes(Qt::Vertical).value(0));
    if (bars && y) {
        for (int i = y->count() - 1; i >= 0; --i) shown.reasons.emplace_back(y->at(i), int(bars->barSets()[0]->at(i)));
    }
    return shown;
}

QString cell(QTableWidget* table, int row, int column) {
    QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class RecordsViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("records.sqlite"));
        today = QDate::currentDate();
        runs = lineRuns(today);
        writeFile(path, runs);
    }

    std::unique_ptr<RecordsViewer> open(const QString& url = {}) {
        auto viewer = std::make_unique<RecordsViewer>(records::RecordsSource{url, path});
        viewer->show();
        EXPECT_TRUE(settle(*viewer));
        return viewer;
    }
    bool settle(RecordsViewer& viewer) {
        return testing::waitUntil([&] { return !viewer.loading(); });
    }

    QTableWidget* table(RecordsViewer& v) { return v.findChild<QTableWidget*>(QStringLiteral("RecordsTable")); }
    QString label(RecordsViewer& v, const char* name) { return v.findChild<QLabel*>(QLatin1String(name))->text(); }

    QTemporaryDir dir;
    QString path;
    QDate today;
    std::vector<records::Run> runs;
};

TEST_F(RecordsViewerTest, TodayHourByHourAndTheReasonsCountUnitsByTheirLastRun) {
    auto viewer = open();
    const Expected e = expect(runs, today.startOfDay().toUTC(), today.addDays(1).startOfDay().toUTC(), true);
    const Shown shown = chartsOf(*viewer);

    ASSERT_EQ(shown.bars.size(), 24u) << "every hour of the day has its bar";
    for (int h = 0; h < 24; ++h) {
        const auto it = e.passedFailed.find(QDateTime(today, QTime(h, 0)));
        const std::pair<int, int> want = it == e.passedFailed.end() ? std::pair{0, 0} : it->second;
        EXPECT_EQ(shown.bars.at(QStringLiteral("%1h").arg(h)), want) << "hour " << h;
    }
    // Two of today's units failed and passed 20 minutes later: one passed unit each.
    EXPECT_EQ(e.passed + e.failed, 40) << "the model itself: 40 units today, each once";

    ASSERT_EQ(shown.reasons.size(), e.reasons.size());
    for (std::size_t i = 0; i < e.reasons.size(); ++i) {
        EXPECT_TRUE(e.reasons[i].first.startsWith(shown.reasons[i].first.chopped(1)) ||
                    e.reasons[i].first == shown.reasons[i].first)
            << shown.reasons[i].first;
        EXPECT_EQ(shown.reasons[i].second, e.reasons[i].second) << e.reasons[i].first;
    }
    const QLocale locale;
    EXPECT_TRUE(label(*viewer, "RecordsYield")
                    .startsWith(QStringLiteral("Rendimento hoje: %1 % (primeira passagem ")
                                    .arg(locale.toString(100.0 * e.passed / (e.passed + e.failed), 'f', 1))))
        << label(*viewer, "RecordsYield");
    EXPECT_TRUE(label(*viewer, "RecordsYield")
                    .contains(QStringLiteral(" — %1 aprovadas, %2 reprovadas, ").arg(e.passed).arg(e.failed)))
        << label(*viewer, "RecordsYield");
    // Each station's on its own line below, and no line of them widens the
    // window past a laptop's screen.
    const QStringList stationLines = label(*viewer, "RecordsStationYields").split(u'\n');
    ASSERT_EQ(stationLines.size(), 2) << label(*viewer, "RecordsStationYields");
    EXPECT_TRUE(stationLines[0].startsWith(QStringLiteral("linha-1: "))) << stationLines[0];
    EXPECT_TRUE(stationLines[1].startsWith(QStringLiteral("linha-2: "))) << stationLines[1];
    EXPECT_LE(viewer->minimumSizeHint().width(), 1280);
    // Today's table lists runs, not units: the retried unit's two runs, and the live one.
    EXPECT_EQ(label(*viewer, "RecordsShown"), QStringLiteral("43 de 43 execuções."));
}

TEST_F(RecordsViewerTest, LongerPeriodsReadByTheDayAndAStationNarrowsThePictures) {
    auto viewer = open();
    viewer->setPeriod(RecordsViewer::Week);
    ASSERT_TRUE(settle(*viewer));
    auto* station = viewer->findChild<QComboBox*>(QStringLiteral("RecordsStation"));
    EXPECT_EQ(station->count(), 3) << "Todas, linha-1, linha-2";

    for (const QString& only : {QString(), QStringLiteral("linha-2")}) {
        station->setCurrentIndex(qMax(0, station->findData(only)));
        ASSERT_TRUE(settle(*viewer));
        const Expected e =
            expect(runs, today.addDays(-6).startOfDay().toUTC(), today.addDays(1).startOfDay().toUTC(), false, only);
        const Shown shown = chartsOf(*viewer);
        ASSERT_EQ(shown.bars.size(), 7u);
        for (int d = -6; d <= 0; ++d) {
            const QDate day = today.addDays(d);
            EXPECT_EQ(shown.bars.at(day.toString(QStringLiteral("dd/MM"))), e.passedFailed.at(day.startOfDay()))
                << only << " " << day.toString(Qt::ISODate);
        }
        EXPECT_TRUE(
            label(*viewer, "RecordsPeriodUnits")
                .startsWith(QStringLiteral("No período: %1 unidades — %2 aprovadas, %3 reprovadas, %4 interrompidas")
                                .arg(QLocale().toString(e.passed + e.failed + e.interrupted + e.running))
                                .arg(e.passed)
                                .arg(e.failed)
                                .arg(e.interrupted)))
            << label(*viewer, "RecordsPeriodUnits");
    }
}

// A reason of several sentences: cut in a column of its own width, so the
// columns after it stay in view; whole in its tip.
TEST_F(RecordsViewerTest, ALongReasonIsCutAndTheOtherColumnsStayInView) {
    QStringList sentences;
    for (int i = 1; i <= 8; ++i) sentences << QStringLiteral("o Vek parou de responder no passo %1 da gravação").arg(i);
    const QString reason = sentences.join(QStringLiteral("; "));
    path = dir.filePath(QStringLiteral("long-reason.sqlite"));
    writeFile(path, {makeRun(QDateTime::currentDateTime().addSecs(-120), 0xF00D, QStringLiteral("linha-1"),
                             Verdict::Failed, reason)});
    auto viewer = open();
    QTableWidget* t = table(*viewer);
    ASSERT_EQ(t->rowCount(), 1);
    QTableWidgetItem* item = t->item(0, RecordsViewer::ColReason);
    EXPECT_EQ(item->text(), reason);
    EXPECT_EQ(item->toolTip(), reason);
    EXPECT_LT(t->columnWidth(RecordsViewer::ColReason), t->fontMetrics().horizontalAdvance(reason) / 2);
    for (int column = 0; column < RecordsViewer::ColumnCount; ++column) {
        if (column == RecordsViewer::ColReason) continue;
        EXPECT_LE(t->columnViewportPosition(column) + t->columnWidth(column), t->viewport()->width())
            << t->horizontalHeaderItem(column)->text().toStdString() << " without scrolling";
    }
    if (const QString pictures = qEnvironmentVariable("VEK_SCREENSHOTS"); !pictures.isEmpty())
        viewer->grab().save(QDir(pictures).filePath(QStringLiteral("records-viewer-long-reason.png")));
}

TEST_F(RecordsViewerTest, FiltersNarrowTheTable) {
    auto viewer = open();
    viewer->setPeriod(RecordsViewer::Month);
    ASSERT_TRUE(settle(*viewer));
    QTableWidget* t = table(*viewer);
    const int all = static_cast<int>(runs.size());
    EXPECT_EQ(label(*viewer, "RecordsShown"), QStringLiteral("200 de %1 execuções.").arg(all));
    EXPECT_EQ(t->rowCount(), 200) << "one page at a time";

    auto* verdict = viewer->findChild<QComboBox*>(QStringLiteral("RecordsVerdict"));
    verdict->setCurrentIndex(verdict->findData(QStringLiteral("failed")));
    ASSERT_TRUE(settle(*viewer));
    const int failedRuns = static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const records::Run& r) { return r.verdict == Verdict::Failed; }));
    ASSERT_LT(failedRuns, 200);
    EXPECT_EQ(label(*viewer, "RecordsShown"), QStringLiteral("%1 de %1 execuções.").arg(failedRuns));
    for (int row = 0; row < t->rowCount(); ++row)
        ASSERT_EQ(cell(t, row, RecordsViewer::ColVerdict), QStringLiteral("reprovada"));

    // Part of the identifier, typed in lower case and with the space where the
    // label has none: the unit run twice, both of its runs, newest first.
    verdict->setCurrentIndex(0);
    auto* unit = viewer->findChild<QLineEdit*>(QStringLiteral("RecordsUnit"));
    unit->setText(QStringLiteral("0000 0015"));
    ASSERT_TRUE(testing::waitUntil([&] { return t->rowCount() == 2 && !viewer->loading(); }));
    EXPECT_EQ(cell(t, 0, RecordsViewer::ColUnit), QStringLiteral("0BADF00D 12345678 00000015"));
    EXPECT_EQ(cell(t, 0, RecordsViewer::ColVerdict), QStringLiteral("aprovada"));
    EXPECT_EQ(cell(t, 1, RecordsViewer::ColVerdict), QStringLiteral("reprovada"));
    EXPECT_EQ(cell(t, 1, RecordsViewer::ColReason), kReasons[0]);
    EXPECT_TRUE(label(*viewer, "RecordsPeriodUnits")
                    .startsWith(QStringLiteral("No período: 1 unidades — 1 aprovadas, 0 reprovadas")))
        << "the unit run twice counts once, by its last run";

    // A part that is in no identifier, and wildcards taken as text.
    for (const QString& none : {QStringLiteral("FFFF9999"), QStringLiteral("%"), QStringLiteral("_")}) {
        unit->setText(none);
        ASSERT_TRUE(testing::waitUntil([&] { return t->rowCount() == 0 && !viewer->loading(); })) << none;
    }
}

TEST_F(RecordsViewerTest, AStaleRunningRowReadsInterruptedAndTheFileIsNotTouched) {
    const QByteArray before = fileHash(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    {
        auto viewer = open();
        viewer->setPeriod(RecordsViewer::Week);
        ASSERT_TRUE(settle(*viewer));
        auto* unit = viewer->findChild<QLineEdit*>(QStringLiteral("RecordsUnit"));
        QTableWidget* t = table(*viewer);

        unit->setText(QStringLiteral("0000DEAD"));
        ASSERT_TRUE(testing::waitUntil([&] { return t->rowCount() == 1 && !viewer->loading(); }));
        EXPECT_EQ(cell(t, 0, RecordsViewer::ColVerdict), QStringLiteral("interrompido"));
        EXPECT_TRUE(label(*viewer, "RecordsPeriodUnits").contains(QStringLiteral("1 interrompidas, 0 em andamento")));

        // Chosen, it says why, and nothing is written.
        bool shown = false;
        QObject::connect(viewer.get(), &RecordsViewer::detailsShown, [&] { shown = true; });
        t->selectRow(0);
        ASSERT_TRUE(testing::waitUntil([&] { return shown; }));
        auto* details = viewer->findChild<QTableWidget*>(QStringLiteral("RecordsDetails"));
        EXPECT_EQ(cell(details, 0, 1), QStringLiteral("interrompido (a estação parou sem terminar a execução)"));

        // A run that started a minute ago is still running.
        unit->setText(QStringLiteral("0000BEEF"));
        ASSERT_TRUE(testing::waitUntil([&] { return t->rowCount() == 1 && !viewer->loading(); }));
        EXPECT_EQ(cell(t, 0, RecordsViewer::ColVerdict), QStringLiteral("em andamento"));

        // The interrupted filter finds both the stale row and the one ended interrupted.
        unit->clear();
        auto* verdict = viewer->findChild<QComboBox*>(QStringLiteral("RecordsVerdict"));
        verdict->setCurrentIndex(verdict->findData(QStringLiteral("interrupted")));
        ASSERT_TRUE(testing::waitUntil([&] { return t->rowCount() == 2 && !viewer->loading(); }));
    }
    EXPECT_EQ(fileHash(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
}

// A run that names its station instance is interrupted exactly when that
// instance holds no lock, however recent; one whose station holds its lock
// is running.
TEST_F(RecordsViewerTest, ARunningRowIsInterruptedWhenItsStationHoldsNoLock) {
    const auto nameInstance = [&](const QString& instance) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("instance"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE runs SET instance = '%1' WHERE unit_id LIKE '%%BEEF'").arg(instance)));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("instance"));
    };
    const auto shown = [&] {
        auto viewer = open();
        viewer->setPeriod(RecordsViewer::Week);
        EXPECT_TRUE(settle(*viewer));
        QTableWidget* t = table(*viewer);
        viewer->findChild<QLineEdit*>(QStringLiteral("RecordsUnit"))->setText(QStringLiteral("0000BEEF"));
        EXPECT_TRUE(testing::waitUntil([&] { return t->rowCount() == 1 && !viewer->loading(); }));
        return t->rowCount() == 1 ? cell(t, 0, RecordsViewer::ColVerdict) : QString();
    };

    nameInstance(QStringLiteral("gone:1:x"));
    EXPECT_EQ(shown(), QStringLiteral("interrompido"));

    nameInstance(QStringLiteral("alive:2:y"));
    const QString lockPath = records::instanceLockFile(path, QStringLiteral("alive:2:y"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath).absolutePath()));
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(shown(), QStringLiteral("em andamento"));
    ::close(fd);  // the station ends without finishing its run
    EXPECT_EQ(shown(), QStringLiteral("interrompido"));
}

TEST_F(RecordsViewerTest, TheChosenRunShowsItsConfigurationAsTheFormNamesIt) {
    // Where the configuration came from and the firmware the station brings.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alter"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(
            QStringLiteral("UPDATE runs SET config_source = 'predefinição Norvale', firmware_target = '4.0.2.47'")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alter"));

    auto viewer = open();
    QTableWidget* t = table(*viewer);
    auto* verdict = viewer->findChild<QComboBox*>(QStringLiteral("RecordsVerdict"));
    verdict->setCurrentIndex(verdict->findData(QStringLiteral("passed")));
    ASSERT_TRUE(settle(*viewer));
    ASSERT_GT(t->rowCount(), 0);
    EXPECT_EQ(cell(t, 0, RecordsViewer::ColFirmware), QStringLiteral("4.0.2.46 → 4.0.2.47"));
    bool shown = false;
    QObject::connect(viewer.get(), &RecordsViewer::detailsShown, [&] { shown = true; });
    t->selectRow(0);
    ASSERT_TRUE(testing::waitUntil([&] { return shown; }));

    auto* details = viewer->findChild<QTableWidget*>(QStringLiteral("RecordsDetails"));
    std::map<QString, QString> fields;
    for (int row = 0; row < details->rowCount(); ++row) fields[cell(details, row, 0)] = cell(details, row, 1);
    const std::map<QString, QString> want{
        {QStringLiteral("Resultado"), QStringLiteral("aprovada")},
        {QStringLiteral("Firmware (antes → depois)"), QStringLiteral("4.0.2.46 → 4.0.2.47")},
        {QStringLiteral("Firmware da estação"), QStringLiteral("4.0.2.47")},
        {QStringLiteral("Origem da configuração"), QStringLiteral("predefinição Norvale")},
        {QStringLiteral("Leitura de volta"), QStringLiteral("igual ao gravado")},
        {QStringLiteral("Etiqueta QR"),
         cell(t, 0, RecordsViewer::ColUnit).remove(QLatin1Char(' ')) + QStringLiteral(" (confere com o USB)")},
        {QStringLiteral("PING (s)"), QStringLiteral("180")},
        {QStringLiteral("RS232-A (baud)"), QStringLiteral("115200")},
        {QStringLiteral("Velocidade (km/h)"), QStringLiteral("120")},
        {QStringLiteral("Tempo validação Velocidade (s)"), QStringLiteral("5")},
        {QStringLiteral("Aceleração: registrar evento"), QStringLiteral("sim")},
        {QStringLiteral("Aceleração: alerta buzzer"), QStringLiteral("não")},
    };
    for (const auto& [name, value] : want) EXPECT_EQ(fields[name], value) << name;
    EXPECT_EQ(fields.count(QStringLiteral("SHA-256 da configuração")), 0u) << "no such column: not shown";
}

TEST_F(RecordsViewerTest, ADatabaseThatCannotBeReadIsSaidInTheWindow) {
    QFile junk(dir.filePath(QStringLiteral("other.sqlite")));
    // Made for the records, before any station wrote to it.
    QFile empty(dir.filePath(QStringLiteral("empty.sqlite")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(junk.fileName());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE notes (t TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const struct {
        QString url;
        QString local;
        QString says;
    } cases[] = {
        {{},
         dir.filePath(QStringLiteral("none.sqlite")),
         QStringLiteral("o arquivo %1 não existe").arg(dir.filePath(QStringLiteral("none.sqlite")))},
        {{}, junk.fileName(), QStringLiteral("não tem a tabela de execuções")},
        {{}, empty.fileName(), QString::fromUtf8("ainda não tem registros: nenhuma estação gravou nele")},
        {QStringLiteral("postgresql://vek:s3gredo@127.0.0.1:1/banco"), path, QStringLiteral("não pode conter senha")},
    };
    for (const auto& c : cases) {
        RecordsViewer viewer(records::RecordsSource{c.url, c.local});
        viewer.show();
        ASSERT_TRUE(settle(viewer));
        const QString status = label(viewer, "RecordsStatus");
        EXPECT_TRUE(status.contains(c.says)) << status;
        EXPECT_FALSE(status.contains(QStringLiteral("s3gredo"))) << status;
        EXPECT_EQ(table(viewer)->rowCount(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.sqlite")))) << "looking makes no file";
}

TEST_F(RecordsViewerTest, AServerThatNeverAnswersLeavesTheWindowUsable) {
    // Accepts the connection and says nothing, like a hung server.
    QTcpServer hung;
    ASSERT_TRUE(hung.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> held;
    QObject::connect(&hung, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = hung.nextPendingConnection()) held.push_back(s);
    });
    RecordsViewer viewer(
        records::RecordsSource{QStringLiteral("postgresql://vek@127.0.0.1:%1/banco").arg(hung.serverPort()), {}});
    viewer.show();
    // While the worker waits on the server, the window's loop keeps turning:
    // its own timer fires and a filter can be typed.
    ASSERT_TRUE(testing::waitUntil([&] { return !held.empty(); }, 5000));
    EXPECT_TRUE(viewer.loading());
    auto* unit = viewer.findChild<QLineEdit*>(QStringLiteral("RecordsUnit"));
    unit->setText(QStringLiteral("C0FFEE"));
    EXPECT_TRUE(testing::waitUntil(
        [&] { return label(viewer, "RecordsStatus").contains(QStringLiteral("ainda não respondeu")); }, 5000));
    EXPECT_TRUE(viewer.loading());
    // libpq gives up after its connect time-out; the window says so.
    ASSERT_TRUE(settle(viewer));
    EXPECT_TRUE(label(viewer, "RecordsStatus").contains(QStringLiteral("127.0.0.1"))) << label(viewer, "RecordsStatus");
}

}  // namespace
}  // namespace vek::app
