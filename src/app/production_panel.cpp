#include "app/production_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/app_texts.h"
#include "app/click_filter.h"
#include "app/production_list.h"
#include "app/records_viewer.h"
#include "app/station_window.h"
#include "text/language.h"
#include "ui_main_window.h"
#include "unit/unit_controller.h"

namespace vek::app {

namespace {

const QColor kWarningColour(0xFF, 0x00, 0x00);
const QColor kOkColour(0x00, 0x80, 0x00);
// Nothing compared yet: the "X" is only the panel's resting state.
const QColor kNeutralColour(0x80, 0x80, 0x80);

}  // namespace

ProductionPanel::ProductionPanel(Ui::MainWindow& ui, unit::UnitController& controller, QWidget* form)
    : QWidget(form), ui_(ui), controller_(controller) {
    setObjectName(QStringLiteral("ProductionPanel"));
    const QRect list = ui_.GB_ReleaseMode->geometry();
    const QRect compared = ui_.GroupBox2->geometry();
    const QRect area = list.united(compared);
    setGeometry(area);
    for (QGroupBox* box : {ui_.GB_ReleaseMode, ui_.GroupBox2}) {
        const QRect at = box->geometry().translated(-area.topLeft());
        box->setParent(this);
        box->setGeometry(at);
    }

    QFont verdict = ui_.Label0->font();
    verdict.setPixelSize(40);
    verdict.setBold(true);
    ui_.Label0->setFont(verdict);
    ui_.Label0->setStyleSheet(QStringLiteral("color: %1;").arg(kNeutralColour.name()));
    QFont clearFont = ui_.L_Clear->font();
    clearFont.setUnderline(true);
    ui_.L_Clear->setFont(clearFont);
    ui_.L_Clear->setStyleSheet(QStringLiteral("color: blue;"));
    ui_.L_Clear->setCursor(Qt::PointingHandCursor);
    ui_.Edit1->setReadOnly(true);
    ui_.Edit2->setReadOnly(true);
    onClick(ui_.Label0, [this] {
        ui_.Edit1->clear();
        ui_.Edit2->clear();
        compare();  // an already empty field emits no change, the verdict is still due
    });
    onClick(ui_.Label7, [this] { clearUsb(); });
    onClick(ui_.Label8, [this] { clearQr(); });
    onClick(ui_.L_Clear, [this] { clearList(); });
    // The production panel opens the station for several units at once.
    ui_.L_IdList->setFixedWidth(56);
    addStationButton(ui_.GB_ReleaseMode, {ui_.L_IdList->x() + 60, ui_.L_IdList->y() - 2, 132, 24});
    // And the records of every station, over the database the station is set to.
    ui_.B_Records->setText(vek::translated(texts::kStationOpenRecords));
    ui_.B_Records->setToolTip(vek::translated(texts::kStationOpenRecordsHint));
    connect(ui_.B_Records, &QPushButton::clicked, this, [this] { openRecordsViewer(window(), rememberedStationDatabase()); });

    list_ = new ProductionList(ui_.LogIdList, ui_.L_IdList, this);
    connect(ui_.Edit1, &QLineEdit::textChanged, this, &ProductionPanel::compare);
    connect(ui_.Edit2, &QLineEdit::textChanged, this, &ProductionPanel::compare);
    // A label scanned (or cleared) judges the unit shown; a new unit beside
    // an old label is not judged by it.
    connect(ui_.Edit2, &QLineEdit::textChanged, this, [this](const QString& qr) {
        const QString usb = ui_.Edit1->text();
        if (!usb.isEmpty() && !qr.isEmpty()) list_->compared(usb, usb == qr);
    });
}

void ProductionPanel::compare() {
    const QString usb = ui_.Edit1->text();
    const QString qr = ui_.Edit2->text();
    // Two empty fields compare nothing: that is no OK, but the "X" the
    // panel starts with.
    const bool same = !usb.isEmpty() && usb == qr;
    const bool compared = !usb.isEmpty() && !qr.isEmpty();
    ui_.Label0->setText(QString::fromUtf8(same ? texts::kVerdictOk : texts::kVerdictMismatch));
    const QColor colour = same ? kOkColour : compared ? kWarningColour : kNeutralColour;
    ui_.Label0->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void ProductionPanel::clearUsb() {
    ui_.Edit1->clear();
    compare();
}

void ProductionPanel::clearQr() {
    ui_.Edit2->clear();
    compare();
}

void ProductionPanel::clearList() {
    list_->clear();
    controller_.clearIdList();
}

}  // namespace vek::app
