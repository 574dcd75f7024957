#include "app/run_details_pane.h"

#include <QFont>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>
#include <vector>

#include "app/records_shown.h"
#include "app/records_viewer_texts.h"
#include "config/config_texts.h"
#include "config/record_layout.h"
#include "records/run.h"
#include "text/language.h"

namespace vek::app {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(vek::Text utf8) { return vek::translated(utf8); }

// The stored configuration as the form shows it: the form's labels with their
// units, values as typed, boxes as sim/não. Read from the JSON as it is, so a
// configuration the form would refuse is still shown whole.
std::vector<std::pair<QString, QString>> configRows(const QString& json) {
    std::vector<std::pair<QString, QString>> rows;
    const QJsonObject doc = QJsonDocument::fromJson(json.toUtf8()).object();
    auto value = [](const QJsonValue& v) {
        if (v.isBool()) return qs(v.toBool() ? config::text::kYes : config::text::kNo);
        if (v.isDouble()) return QString::number(v.toInteger());
        if (v.isString()) return v.toString().isEmpty() ? qs(config::text::kNone) : v.toString();
        return qs(config::text::kNone);
    };
    auto add = [&](const QString& label, const QJsonValue& v) {
        if (!v.isUndefined()) rows.emplace_back(label, value(v));
    };
    add(qs(config::text::kLabelPing), doc.value(QLatin1String("ping_s")));
    add(qs(config::text::kLabelA232), doc.value(QLatin1String("rs232_a_baud")));
    add(qs(config::text::kLabelB232), doc.value(QLatin1String("rs232_b_baud")));
    for (const config::layout::FieldRule& rule : config::layout::kRules)
        add(QStringLiteral("%1 (%2)").arg(qs(rule.writeName), qs(rule.unit)), doc.value(QLatin1String(rule.key)));
    const QJsonObject alerts = doc.value(QLatin1String("alerts")).toObject();
    struct Group {
        const char* key;
        const char* name;
    };
    for (const Group g : {Group{"ACP", config::text::kAcp}, Group{"ACN", config::text::kAcn}}) {
        const QJsonObject o = alerts.value(QLatin1String(g.key)).toObject();
        add(qs(config::text::kLabelRegister).arg(qs(g.name)),
            o.value(QLatin1String("register")));
        add(qs(config::text::kLabelBuzzer).arg(qs(g.name)), o.value(QLatin1String("buzzer")));
    }
    const Group groups[] = {{"VMX", config::text::kVmx},
                            {"VCH", config::text::kVch},
                            {"RPX", config::text::kRpx},
                            {"OSC", config::text::kRemoteOsc},
                            {"BGL", config::text::kRemoteBgl}};
    for (const Group& g : groups) {
        const QJsonObject o = alerts.value(QLatin1String(g.key)).toObject();
        const QJsonObject reg = o.value(QLatin1String("register")).toObject();
        const QJsonObject buz = o.value(QLatin1String("buzzer")).toObject();
        auto label = [&](const char* pattern) { return qs(pattern).arg(qs(g.name)); };
        add(label(config::text::kLabelRegisterIn), reg.value(QLatin1String("entry")));
        add(label(config::text::kLabelRegisterOut), reg.value(QLatin1String("exit")));
        add(label(config::text::kLabelBuzzerIn), buz.value(QLatin1String("entry")));
        add(label(config::text::kLabelBuzzerOut), buz.value(QLatin1String("exit")));
        add(label(config::text::kLabelBuzzerDuring), buz.value(QLatin1String("during")));
    }
    return rows;
}

}  // namespace

RunDetailsPane::RunDetailsPane(QWidget* parent) : QTableWidget(0, 2, parent) {
    setObjectName(QStringLiteral("RecordsDetails"));
    setHorizontalHeaderLabels({qs(texts::kDetailsHeaders[0]), qs(texts::kDetailsHeaders[1])});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(true);
    setMinimumWidth(360);
}

bool RunDetailsPane::show(const ViewerDetails& details) {
    setRowCount(0);
    auto add = [this](const QString& label, const QString& value, bool heading = false) {
        const int row = rowCount();
        insertRow(row);
        auto* l = new QTableWidgetItem(label);
        auto* v = new QTableWidgetItem(value);
        if (heading) {
            QFont bold = l->font();
            bold.setBold(true);
            l->setFont(bold);
            setSpan(row, 0, 1, 2);
        }
        setItem(row, 0, l);
        setItem(row, 1, v);
        return v;
    };
    if (details.serial == 0 || details.run.summary.id.isEmpty()) {
        clearSpans();
        if (!details.error.isEmpty())
            add(details.error, QString(), true)->setForeground(kFailedColor);
        else
            add(qs(texts::kDetailsNone), QString(), true);
        resizeRowsToContents();
        return details.serial != 0;
    }
    clearSpans();
    const records::RunDetails& d = details.run;
    const records::RunSummary& r = d.summary;
    add(qs(texts::kDetailsVerdict), r.stale ? qs(texts::kDetailsStale) : verdictShown(r))
        ->setForeground(verdictColor(r).isValid() ? verdictColor(r) : palette().text().color());
    if (!r.failureReason.isEmpty()) add(qs(texts::kDetailsReason), reasonShown(r));
    add(qs(texts::kDetailsUnit), orDash(r.unitId));
    if (d.unitType >= 0) add(qs(texts::kDetailsType), QString::number(d.unitType));
    add(qs(texts::kDetailsFirmware), firmwareStep(r.firmwareBefore, r.firmwareAfter));
    if (!d.firmwareTarget.isEmpty()) add(qs(texts::kDetailsFirmwareTarget), d.firmwareTarget);
    QString verify = qs(texts::kVerifyNotDone);
    if (d.verify == records::verifyText(records::Verify::Result::Match)) verify = qs(texts::kVerifyMatch);
    if (d.verify == records::verifyText(records::Verify::Result::Mismatch))
        verify = qs(texts::kVerifyMismatch).arg(d.verifyOffset);
    add(qs(texts::kDetailsVerify), verify);
    QString qr = qs(texts::kQrNone);
    if (d.qrMatch) qr = qs(*d.qrMatch ? texts::kQrMatch : texts::kQrMismatch).arg(orDash(d.qrLabel));
    add(qs(texts::kDetailsQr), qr);
    add(qs(texts::kDetailsStarted), localTime(r.startedAt));
    add(qs(texts::kDetailsEnded), localTime(r.endedAt));
    add(qs(texts::kDetailsStation), r.station);
    add(qs(texts::kDetailsPort), r.port);
    add(qs(texts::kDetailsRun), r.id);
    if (!d.configSource.isEmpty()) add(qs(texts::kDetailsConfigSource), d.configSource);
    if (!d.configSha256.isEmpty()) add(qs(texts::kDetailsConfigSha), d.configSha256);
    if (d.beforeImageKept)
        add(qs(texts::kDetailsBeforeImage), qs(*d.beforeImageKept ? texts::kBeforeKept : texts::kBeforeNotKept));
    add(qs(texts::kDetailsConfig), QString(), true);
    if (d.configJson.isEmpty()) {
        add(qs(texts::kConfigNone), QString(), true);
    } else {
        const auto rows = configRows(d.configJson);
        if (rows.empty()) add(qs(texts::kConfigUnreadable), QString(), true);
        for (const auto& [label, value] : rows) add(label, value);
    }
    resizeColumnToContents(0);
    // Headings span both columns and would otherwise widen the first.
    setColumnWidth(0, qMin(columnWidth(0), viewport()->width() / 2));
    resizeRowsToContents();
    return true;
}

}  // namespace vek::app
