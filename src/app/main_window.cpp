#include "app/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "app/accessible_names.h"
#include "app/app_texts.h"
#include "words/notes.h"
#include "words/words.h"
#include "app/click_filter.h"
#include "app/configuration_menu.h"
#include "app/form_binding.h"
#include "app/form_footer.h"
#include "app/glyphs.h"
#include "app/leave_question.h"
#include "app/leave_texts.h"
#include "app/log_pane.h"
#include "app/message_box.h"
#include "app/port_list.h"
#include "app/production_list.h"
#include "app/production_panel.h"
#include "app/qr_capture.h"
#include "app/records_viewer.h"
#include "app/screen_fit.h"
#include "app/settings.h"
#include "app/state_texts.h"
#include "app/older_executables.h"
#include "app/station_window.h"
#include "app/status_line.h"
#include "app/trace_setting.h"
#include "app/up_down.h"
#include "app/update_labels.h"
#include "config/config_image.h"
#include "ui_main_window.h"
#include "update/update_checker.h"
#include "text/language.h"

namespace vek::app {

namespace {


QFont logFont() {
    QFont f;
    f.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                   QStringLiteral("monospace")});
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(12);
    f.setBold(true);
    return f;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::MainWindow>()), settings_(std::make_unique<Settings>()) {
    setObjectName(QStringLiteral("Form1"));
    // The form keeps its size and layout; on a screen too small for it at
    // the current scale the window shows it in a scroll area.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("FormContent"));
    ui_->setupUi(content_);
    content_->setFixedSize(kNormalWidth, kHeight);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("FormScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(content_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    layout->setMenuBar(menuBar_);
    layout->addWidget(scroll_);
    footer_ = new FormFooter(this, content_, scroll_, menuBar_,
                             {{ui_->ProgressBar1, ui_->StatusLine},
                              {ui_->B_SetConfig, ui_->B_SetDefaults, ui_->B_RemConfig, ui_->B_SetNorvale},
                              ui_->Label0,
                              kWideWidth});
    layout->addWidget(footer_);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(app::windowIcon());

    QFont formFont;
    formFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("sans-serif")});
    formFont.setPixelSize(11);
    setFont(formFont);

    ui_->Log->setFont(logFont());
    ui_->LogIdList->setFont(logFont());
    ui_->Log->setTextColor(Qt::black);
    QFont msgFont;
    msgFont.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    msgFont.setPixelSize(11);
    msgFont.setUnderline(true);
    ui_->L_Msg->setFont(msgFont);
    // Palette, not a style sheet: the update check turns it into a blue link.
    QPalette msgPalette = ui_->L_Msg->palette();
    msgPalette.setColor(QPalette::WindowText, Qt::gray);
    ui_->L_Msg->setPalette(msgPalette);

    ui_->ButtonVCP->setFocusPolicy(Qt::StrongFocus);
    // An opaque bar repaints itself alone; a see-through one drags the whole
    // header behind it into every step of a transfer.
    ui_->ProgressBar1->setAutoFillBackground(true);

    Timer5 = new QTimer(this);
    Timer5->setObjectName(QStringLiteral("Timer5"));
    Timer5->setInterval(10);
    connect(Timer5, &QTimer::timeout, this, &MainWindow::Timer5Timer);

    updateChecker_ = new update::UpdateChecker(this);
    new UpdateLabels(ui_->L_Msg, ui_->L_Site, updateChecker_, this);

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    log_ = new LogPane(ui_->Log, QDir(dataFolder).filePath(QStringLiteral("logs")), this);
    status_ = new StatusLine(ui_->StatusLine, this);
    ports_ = new PortList(ui_->ComboBox1, this);
    panel_ = new ProductionPanel(*ui_, controller_, content_);
    production_ = panel_->list();
    leave_ = new LeaveGuard(this, controller_, *log_);
    qr_ = new QrCapture([this](const QString& digits) { ui_->Edit2->setText(digits); }, this);
    form_ = new FormBinding(*ui_, this);
    files_ = new ConfigurationMenu(this, menuBar_, controller_, [this] { return form_->form(); });
    connect(files_, &ConfigurationMenu::formLoaded, this, [this](const config::FormModel& form) {
        form_->show(form);
        controller_.setForm(form);
    });
    connect(files_, &ConfigurationMenu::logLine, this, [this](const QString& line, bool warning) {
        log_->append(line, warning, controller_.portName());
    });
    connect(files_, &ConfigurationMenu::refused, this, &MainWindow::refused);
    new TraceSetting(menuBar_->findChild<QMenu*>(QStringLiteral("MenuUnit")), *settings_,
                     [this](const QString& line, bool warning) { log_->append(line, warning, QString()); }, this);
    nameControls(*ui_);
    connect(form_, &FormBinding::edited, this, [this] { controller_.setForm(form_->form()); });
    wireController();
    updateSetConfig();

    connect(ui_->ComboBox1, &PortComboBox::aboutToDropDown, this, &MainWindow::ComboBox1DropDown);
    // A wider port list takes its room from the Log beside it.
    connect(ui_->ComboBox1, &PortComboBox::widthFitted, this, [this] {
        ui_->Log->setFixedWidth(ui_->ComboBox1->x() - 6 - ui_->Log->x());
    });
    // The button's state is the connection's. Whatever presses it (mouse,
    // keyboard, an assistive tool's "Toggle") goes through ButtonVCPClick,
    // and only the controller's answer latches it.
    connect(ui_->ButtonVCP, &QToolButton::toggled, this, [this] {
        if (showingConnection_) return;
        updateConnectButton(controller_.isOpen());
        ButtonVCPClick();
    });
    connect(ui_->Log, &QTextEdit::textChanged, this, &MainWindow::LogChange);
    connect(ui_->LogIdList, &QTextEdit::textChanged, this, &MainWindow::LogChange);
    connect(ui_->B_SetConfig, &QPushButton::clicked, this, &MainWindow::B_SetConfigClick);
    connect(ui_->B_SetDefaults, &QPushButton::clicked, this, &MainWindow::B_SetDefaultsClick);
    connect(ui_->B_SetNorvale, &QPushButton::clicked, this, &MainWindow::B_SetNorvaleClick);
    connect(ui_->B_RemConfig, &QPushButton::clicked, this, &MainWindow::B_RemConfigClick);
    connect(ui_->Cb_Norvale, &QCheckBox::toggled, this, &MainWindow::optionsEdited);
    connect(ui_->Cb_COMAutoClose, &QCheckBox::toggled, this, &MainWindow::optionsEdited);
    // FwUpload, FwJump and GetConfig lie outside the window and stay unwired:
    // those operations start from the unit's identification only.

    qApp->installEventFilter(this);
    optionsEdited();
    FormCreate();
    restoreSettings();
    ports_->setWatching(true);

    footer_->fit();
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QString MainWindow::keyCapture() const { return qr_->pending(); }

void MainWindow::wireController() {
    using unit::UnitController;
    controller_.setPlan(unit::Plan::window());
    connect(&controller_, &UnitController::stageChanged, this, &MainWindow::updateSetConfig);
    connect(&controller_, &UnitController::logLine, this, [this](const QString& line, unit::Tone tone) {
        log_->append(line, tone == unit::Tone::Warning, controller_.portName());
    });
    connect(&controller_, &UnitController::logCleared, log_, &LogPane::clear);
    connect(&controller_, &UnitController::logNote, this, [this](unit::Note note, const unit::NoteValues& values) {
        for (const words::LogLine& line : words::logLines(note, values))
            log_->append(QString::fromStdString(line.text), line.red, controller_.portName());
    });
    connect(&controller_, &UnitController::progressChanged, this, [this](const unit::Progress& p) {
        ui_->ProgressBar1->setMaximum(p.maximum);
        ui_->ProgressBar1->setValue(p.position);
        status_->progress(p);
    });
    connect(&controller_, &UnitController::operationFinished, this, &MainWindow::outcomeReached);
    connect(&controller_, &UnitController::formShown, form_, &FormBinding::show);
    connect(&controller_, &UnitController::unitIdentified, this, &MainWindow::unitIdentified);
    connect(&controller_, &UnitController::connectionChanged, this, &MainWindow::connectionChanged);
    // A pulled cable closes as the button would, and the list is free again.
    connect(&controller_, &UnitController::portLost, ui_->ComboBox1, [this] { ui_->ComboBox1->setEnabled(true); });
}

void MainWindow::unitIdentified(const unit::Identification& unit, bool listed) {
    // The unit on the port now, whatever the list held before.
    ui_->Edit1->setText(unit::idDigits(unit.id));
    if (listed) production_->listed(unit::idText(unit.id));
}

void MainWindow::outcomeReached(const unit::Outcome& outcome) {
    status_->finished(outcome);
    if (words::saidInTheLog(outcome.kind)) {
        // What broke and what to do now, in red, as the status line says it.
        QString line = words::sentence(words::failureOf(outcome, controller_.portName()));
        if (!line.isEmpty()) line[0] = line[0].toUpper();
        log_->append(line + QLatin1Char('.'), true, controller_.portName());
    }
    if (outcome.kind == unit::Kind::OperationMode) {
        ui_->Edit1->clear();
        const QString port = controller_.portName();
        log_->append(vek::translated(texts::kOperationModeSeen), false, port);
        for (const vek::Text& step : texts::kOperationModeSteps) log_->append(vek::translated(step).arg(port), false, port);
    }
    if (outcome.kind == unit::Kind::CopyNotKept) {
        askWithoutCopy(outcome);
        return;
    }
    // The close after a write frees the port list; the one after an
    // operation-mode notice does not.
    if (outcome.closesPort) ui_->ComboBox1->setEnabled(true);
    if (const auto box = words::box(outcome)) showBox(*box);
}

// ---------------------------------------------------------------- start-up

void MainWindow::FormCreate() {
    updateConnectButton(false);
    ports_->fill();
    const update::Release& release = update::toolVersion;
    setWindowTitle(QStringLiteral("VekTool v%1.%2.%3").arg(release.major).arg(release.minor).arg(QChar(release.revision)));
    for (std::uint16_t v : config::kPingTable) ui_->CB_PING->addItem(QString::number(v));
    for (QComboBox* cb : {ui_->CB_A232, ui_->CB_B232})
        for (std::uint16_t v : config::kBaudTable) cb->addItem(QString::number(v * 100));
    // Like the rest of the form, no value until a read or a preset gives one.
    for (QComboBox* cb : {ui_->CB_PING, ui_->CB_A232, ui_->CB_B232}) cb->setCurrentIndex(-1);
    updateChecker_->start();
    ui_->L_Msg->setText(QString());
    // Executables of earlier releases beside this one, never this one itself.
    removeOlderExecutables(QCoreApplication::applicationFilePath());
    Timer5->start();
    panel_->clearList();
}

void MainWindow::restoreSettings() {
    // Read before anything is saved: start-up itself empties the list. The
    // list comes back as history: the first unit of this run is listed
    // again, and Edit1 waits for the unit on the port.
    ui_->Cb_COMAutoClose->setChecked(settings_->closeAfterConfigure());
    if (settings_->productionPanel()) setProductionPanel(true);
    production_->restore(settings_->idList());
    ports_->select(settings_->lastPort());

    connect(production_, &ProductionList::changed, this, [this] { settings_->setIdList(production_->entries()); });
    connect(ui_->Cb_COMAutoClose, &QCheckBox::toggled, this, [this](bool on) { settings_->setCloseAfterConfigure(on); });
}

void MainWindow::Timer5Timer() {
    Timer5->stop();
    for (QLineEdit* e : form_->fieldEdits()) e->clear();
    for (QLineEdit* e : {ui_->ED_VEBK, ui_->ED_TEBK, ui_->ED_REBK}) e->clear();
    // The arrows are laid 3 pixels low so that, moved up here, they line up
    // with their edit boxes.
    for (UpDown* ud : form_->upDowns()) ud->move(ud->x(), ud->y() - 3);
}

// ---------------------------------------------------------------- leaving

void MainWindow::closeEvent(QCloseEvent* event) {
    if (leave_->mayClose())
        QWidget::closeEvent(event);
    else
        event->ignore();
}

// ---------------------------------------------------------------- screen

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    footer_->watchScreen();
    footer_->fit();
}

void MainWindow::setProductionPanel(bool shown) {
    // The footer is laid anew for the new width (with or without the verdict).
    footer_->undock();
    content_->setFixedWidth(shown ? kWideWidth : kNormalWidth);
    footer_->fit();
    settings_->setProductionPanel(shown);
}

// ---------------------------------------------------------------- log

void MainWindow::LogChange() {
    QTextCursor end = ui_->Log->textCursor();
    end.movePosition(QTextCursor::End);
    ui_->Log->setTextCursor(end);
    ui_->Log->ensureCursorVisible();
}

void MainWindow::showBox(const words::Box& box) {
    const QMessageBox::Icon shown = box.icon == words::BoxIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon;
    openBox({box.text, box.caption, shown, QMessageBox::Ok});
}

// ---------------------------------------------------------------- connection

void MainWindow::ComboBox1DropDown() { ports_->fill(); }

void MainWindow::ButtonVCPClick() {
    if (ui_->ComboBox1->currentIndex() < 0) {
        updateConnectButton(false);
        return;
    }
    if (controller_.isOpen()) {
        controller_.close();
        ui_->ComboBox1->setEnabled(true);
        return;
    }
    const QString port = ports_->selectedPort();
    if (controller_.open(port))
        settings_->setLastPort(port);
    else
        updateConnectButton(false);
}

void MainWindow::updateConnectButton(bool open) {
    showingConnection_ = true;
    ui_->ButtonVCP->setIcon(QIcon(connectGlyph(open ? 0 : 1)));
    ui_->ButtonVCP->setChecked(open);
    const QString hint = vek::translated(open ? texts::kDisconnectHint : texts::kConnectHint);
    ui_->ButtonVCP->setToolTip(hint);
    ui_->ButtonVCP->setAccessibleName(hint);
    showingConnection_ = false;
}

void MainWindow::connectionChanged(bool open) {
    ui_->B_RemConfig->setEnabled(!open);
    ui_->B_RemConfig->setToolTip(open ? vek::translated(texts::kRemConfigWhyPortOpen) : QString());
    if (open) {
        ui_->ComboBox1->setEnabled(false);
        status_->connectionOpened();
        // Nothing is known yet of the unit on this port.
        ui_->Edit1->clear();
    }
    updateSetConfig();
    ports_->setWatching(!open);
    updateConnectButton(open);
}

// ---------------------------------------------------------------- production panel

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !qr_->replaying()) {
        // Every key meant for this window passes here first, once: at the
        // widget that has the focus (or the window itself).
        auto* w = qobject_cast<QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        if (w && w->window() == this && (w == focus || (!focus && w == this))) {
            auto* key = static_cast<QKeyEvent*>(event);
            const qint64 ms = qr_->timeOf(key);
            FormKeyDown(key->key(), key->modifiers(), ms);
            if (qr_->filter(w, key, ms)) return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, qint64 ms) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (ctrl && (modifiers & Qt::AltModifier) && (modifiers & Qt::ShiftModifier) && key == Qt::Key_F12)
        setProductionPanel(content_->width() != kWideWidth);
    if (QrCapture::takes(key, modifiers)) qr_->key(key, ms);
}

// ---------------------------------------------------------------- configuration

void MainWindow::B_SetConfigClick() {
    const std::optional<unit::Identification> unit = controller_.unitHere();
    const unit::Kind kind = unit ? controller_.setConfig(unit->id, form_->form()) : unit::Kind::NotIdentified;
    if (kind != unit::Kind::Ok) refused(kind);
}

void MainWindow::refused(unit::Kind kind) {
    // Said where it stays: a running operation's progress soon takes the
    // status line back.
    status_->refused(kind);
    log_->append(status_->text(), true, controller_.portName());
}

void MainWindow::updateSetConfig() {
    // What the unit holds is known (a read that ended well, or a write that
    // went in, also one whose read-back differs: writing it again is what
    // the technician is told to do), and nothing runs on it.
    const bool idle = controller_.idle();
    const bool known = controller_.configurationKnown();
    ui_->B_SetConfig->setEnabled(known && idle);
    ui_->B_SetConfig->setToolTip(known && idle ? QString()
                                               : vek::translated(idle ? texts::kSetConfigWhyNotRead : texts::kSetConfigWhyBusy));
}

void MainWindow::askWithoutCopy(const unit::Outcome& outcome) {
    unit::Plan plan = controller_.lastRoad();
    plan.withoutCopy = true;
    const unit::UnitId id = outcome.unit.id;
    const QString why = outcome.copy ? QString::fromStdString(outcome.copy->why) : QString();
    openBox({vek::translated(texts::kCopyNotKeptAsk).arg(why), windowTitle(), QMessageBox::Warning,
             QMessageBox::Yes | QMessageBox::No},
            [this, plan, id](QMessageBox::StandardButton answer) {
                if (answer != QMessageBox::Yes) return;
                const unit::Kind kind = controller_.request(id, plan);
                if (kind != unit::Kind::Ok) {
                    refused(kind);
                    return;
                }
                log_->append(vek::translated(texts::kWithoutCopyLine), true, controller_.portName());
            });
}
// The list is the form's alone (the button is enabled only with the port
// closed): it replaces the Log, and a field it refuses is emptied.
void MainWindow::B_RemConfigClick() {
    config::FormModel listed = form_->form();
    const std::vector<std::string> lines = config::remoteCommands(listed);
    log_->clear();
    log_->append(vek::translated(config::kRemoteHeading), false, controller_.portName());
    for (const std::string& line : lines) log_->append(QString::fromStdString(line), false, controller_.portName());
    form_->show(listed);
    controller_.setForm(listed);
}

void MainWindow::B_SetDefaultsClick() { applyPreset(config::applyDefaults); }
void MainWindow::B_SetNorvaleClick() { applyPreset(config::applyNorvale); }

void MainWindow::applyPreset(void (*preset)(config::FormModel&)) {
    config::FormModel model = form_->form();
    preset(model);
    form_->show(model);
    controller_.setForm(model);
}

void MainWindow::optionsEdited() {
    unit::Options options = controller_.options();
    options.norvale = ui_->Cb_Norvale->isChecked();
    options.closeAfterConfigure = ui_->Cb_COMAutoClose->isChecked();
    controller_.setOptions(options);
}

}  // namespace vek::app
