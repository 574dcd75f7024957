#include "app/station_table.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QProgressBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/app_texts.h"
#include "app/shown_locale.h"
#include "station/station.h"
#include "station/station_texts.h"
#include "text/language.h"

namespace vek::app {

namespace {

QString qs(const char* text) { return QString::fromUtf8(text); }
QString qs(vek::Text text) { return vek::translated(text); }

const QColor kPassedColour(0xC8, 0xF0, 0xC8);
const QColor kFailedColour(0xF8, 0xC8, 0xC8);
// Amber, as the interrupted counter: stopped by the operator, not failed.
const QColor kInterruptedColour(0xF8, 0xDC, 0xB0);
const QColor kRunningColour(0xFF, 0xF4, 0xC0);
QString duration(qint64 seconds) {
    if (seconds < 60) return qs(texts::kSeconds).arg(seconds);
    return qs(texts::kMinutes).arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The controller's estimate, the one every view shows.
QString progressFormat(const station::UnitRow& r) {
    if (!r.running || r.maximum <= 0) return QStringLiteral("%p%");
    const QLocale locale = shownLocale();
    const QString rate = r.bytesPerSecond >= 0
                             ? qs(station::texts::kRowRate).arg(locale.toString(r.bytesPerSecond / 1000.0, 'f', 1))
                             : qs(station::texts::kRowRateUnknown);
    const QString left =
        r.secondsLeft >= 0 ? qs(texts::kTimeLeft).arg(duration(r.secondsLeft)) : qs(texts::kStationTimeLeftUnknown);
    return qs(station::texts::kRowProgress).arg(rate, left);
}

// The bar's texts at their widest in a station's usual run: a full bar, a
// fast link, and each way the time left is said (seconds, minutes, not
// yet known).
QStringList widestProgress() {
    const QLocale locale = shownLocale();
    const QString rate = qs(station::texts::kRowRate).arg(locale.toString(888.8, 'f', 1));
    QStringList shown;
    for (const QString& left : {qs(texts::kTimeLeft).arg(duration(58)), qs(texts::kTimeLeft).arg(duration(59 * 60 + 58)),
                                qs(texts::kStationTimeLeftUnknown)})
        shown << qs(station::texts::kRowProgress).replace(QStringLiteral("%p"), QStringLiteral("100")).arg(rate, left);
    return shown;
}

QString elapsedText(qint64 ms) {
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// A cell cut at its end ("falhou: o Vek parou de…"), where the table cuts
// in the middle for the labels' digits.
class ElidedAtTheEnd : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideRight;
        option->features &= ~QStyleOptionViewItem::WrapText;
    }
};

}  // namespace

StationTable::StationTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent) {
    setObjectName(QStringLiteral("StationTable"));
    QStringList headers;
    for (const char* h : texts::kStationHeaders) headers << qs(h);
    setHorizontalHeaderLabels(headers);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(ColStep, QHeaderView::Stretch);
    // The bar's text is drawn, not laid out: its column is made as wide as
    // the text at its widest, or it is cut.
    const QFontMetrics metrics(font());
    const int barMargins = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 12;
    horizontalHeader()->setSectionResizeMode(ColProgress, QHeaderView::Fixed);
    int barText = 0;
    for (const QString& text : widestProgress()) barText = std::max(barText, metrics.horizontalAdvance(text));
    setColumnWidth(ColProgress, barText + barMargins);
    // So that a row fits a 900 px window on one line with room left for the
    // step: the firmware's "before → after", and a scanned label (24 digits)
    // shown by its ends, whole in its tip.
    const auto fixedWidth = [&](int column, const QString& widest) {
        const int header = metrics.horizontalAdvance(horizontalHeaderItem(column)->text());
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        setColumnWidth(column, std::max(header, metrics.horizontalAdvance(widest)) + 14);
    };
    fixedWidth(ColFirmware, QStringLiteral("4.0.2.46 → 4.0.2.47"));
    fixedWidth(ColQr, QStringLiteral("33…1002 ✔"));
    setTextElideMode(Qt::ElideMiddle);
    // One line a unit, so a line's worth of units is seen at once: a long
    // reason is cut at its end, whole in its tip.
    setWordWrap(false);
    setItemDelegateForColumn(ColStep, new ElidedAtTheEnd(this));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(
        std::max(metrics.height() + 8, QProgressBar().sizeHint().height() + 4));
    setAccessibleName(qs(texts::kStationTitle));
}

void StationTable::addUnit(station::StationUnit* unit) {
    const int row = rowCount();
    insertRow(row);
    rows_.insert(unit, row);
    for (int c = 0; c < ColumnCount; ++c)
        if (c != ColProgress) setItem(row, c, new QTableWidgetItem);
    auto* bar = new QProgressBar(this);
    bar->setTextVisible(true);
    bar->setMaximum(1);
    bar->setValue(0);
    setCellWidget(row, ColProgress, bar);
    showRow(unit);
}

void StationTable::showRow(station::StationUnit* unit) {
    const auto found = rows_.constFind(unit);
    if (found == rows_.constEnd()) return;
    const int row = *found;
    const station::UnitRow& r = unit->row();
    const bool passed = r.verdict == records::Verdict::Passed;
    const bool interrupted = r.verdict == records::Verdict::Interrupted;
    QString verdict;
    if (r.verdict) verdict = qs(passed ? texts::kStationPassed : interrupted ? texts::kStationInterrupted : texts::kStationFailed);
    QString firmware = r.firmwareBefore;
    if (!r.firmwareAfter.isEmpty() && r.firmwareAfter != r.firmwareBefore)
        firmware += QStringLiteral(" → ") + r.firmwareAfter;
    QString step = r.stepText;
    if (!r.reason.isEmpty()) step += QStringLiteral(": ") + r.reason;
    QString qr = r.qrLabel;
    if (r.qrMatch) qr += *r.qrMatch ? QStringLiteral(" ✔") : QStringLiteral(" ✘");
    const QString cells[] = {r.port, r.unitId, firmware, step, {}, verdict,
                             r.elapsedMs > 0 ? elapsedText(r.elapsedMs) : QString(), qr};
    QColor colour;
    if (r.running) colour = kRunningColour;
    else if (r.verdict) colour = passed ? kPassedColour : interrupted ? kInterruptedColour : kFailedColour;
    for (int c = 0; c < ColumnCount; ++c) {
        if (c == ColProgress) continue;
        QTableWidgetItem* cell = item(row, c);
        cell->setText(cells[c]);
        cell->setToolTip(cells[c]);
        cell->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
    }
    if (r.qrMatch && !*r.qrMatch) item(row, ColQr)->setForeground(QColor(0xD0, 0, 0));
    auto* bar = static_cast<QProgressBar*>(cellWidget(row, ColProgress));
    bar->setMaximum(std::max(r.maximum, 1));
    // A row that ended short keeps where it stopped.
    bar->setValue(passed ? bar->maximum() : std::min(r.position, bar->maximum()));
    bar->setFormat(progressFormat(r));
}

void StationTable::tick(const QList<station::StationUnit*>& units) {
    for (station::StationUnit* unit : units)
        if (unit->running()) showRow(unit);
}

void StationTable::restart() {
    setRowCount(0);
    rows_.clear();
}

}  // namespace vek::app
