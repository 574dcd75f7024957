#include "app/station_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <variant>

#include "app/app_texts.h"
#include "app/shown_locale.h"
#include "app/station_records_bar.h"
#include "app/station_table.h"
#include "app/state_texts.h"
#include "app/glyphs.h"
#include "app/leave_question.h"
#include "app/leave_texts.h"
#include "app/message_box.h"
#include "app/qr_capture.h"
#include "app/records_viewer.h"
#include "app/save_dialog.h"
#include "config/config_file.h"
#include "config/config_image.h"
#include "records/database_url.h"
#include "station/station.h"
#include "station/records_link.h"
#include "station/station_texts.h"
#include "text/language.h"

namespace vek::app {

namespace {

QString qs(vek::Text text) { return vek::translated(text); }

const QString kRed = QStringLiteral("color: #d00000;");
// Passed, failed, interrupted, unrecorded.
const QColor kCounterColours[] = {QColor(0x00, 0x80, 0x00), QColor(0xd0, 0x00, 0x00), QColor(0xb0, 0x60, 0x00),
                                  QColor(0x80, 0x00, 0x00)};

// Under the application's name, beside the main window's settings. Only the
// address: the password lives in the file libpq reads.
const QString kDatabaseKey = QStringLiteral("station/database");

// A file chosen is looked at this often during a run: a change is said
// within it.
constexpr int kFileWatchMs = 1000;
// Shown of a SHA-256 on the line at the top; the whole one in its tip.
constexpr int kShortSha = 12;

}  // namespace

QString rememberedStationDatabase() {
    return QSettings(QCoreApplication::applicationName()).value(kDatabaseKey).toString();
}

StationWindow::StationWindow(QStringList ports, records::StoreOptions base, QWidget* parent)
    : StationWindow(nullptr, std::move(ports), parent) {
    base_ = std::move(base);
    databaseUrl_ = rememberedStationDatabase();
    QString error;
    if (!databaseUrl_.isEmpty() && !records::parseDatabaseUrl(databaseUrl_, &error)) {
        // Hand-edited settings: the station says so and records locally.
        say(error, true);
        databaseUrl_.clear();
    }
    databaseCombo_->setEnabled(true);
    databaseCombo_->setCurrentIndex(databaseUrl_.isEmpty() ? 0 : 1);
    databaseEdit_->setText(databaseUrl_);
    databaseEdit_->setEnabled(!databaseUrl_.isEmpty());
    openLink();
}

StationWindow::StationWindow(station::RecordsLink* link, QStringList ports, QWidget* parent)
    : QWidget(parent), link_(link), ports_(std::move(ports)) {
    setObjectName(QStringLiteral("StationWindow"));
    setWindowTitle(qs(texts::kStationTitle));
    setWindowIcon(windowIcon());
    config::applyDefaults(form_);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(qs(texts::kStationConfiguration), this);
    configCombo_ = new QComboBox(this);
    configCombo_->setObjectName(QStringLiteral("StationConfig"));
    configCombo_->addItems({qs(texts::kStationDefault), qs(texts::kStationNorvale), qs(texts::kStationFromFile)});
    label->setBuddy(configCombo_);
    configCombo_->setAccessibleName(label->text());
    configLabel_ = new QLabel(this);
    configLabel_->setObjectName(QStringLiteral("StationConfigFile"));
    top->addWidget(label);
    top->addWidget(configCombo_);
    top->addWidget(configLabel_, 1);

    // The one thing an operator does once the configuration is chosen,
    // large, with where the station stands beside it.
    auto* control = new QHBoxLayout;
    startButton_ = new QPushButton(qs(texts::kStationStart), this);
    startButton_->setObjectName(QStringLiteral("StationStart"));
    QFont large = startButton_->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    startButton_->setFont(large);
    startButton_->setMinimumHeight(QFontMetrics(large).height() * 2);
    int wordWidth = 0;
    for (vek::Text word : {texts::kStationStart, texts::kStationStop, texts::kStationStopNow})
        wordWidth = std::max(wordWidth, QFontMetrics(large).horizontalAdvance(qs(word)));
    startButton_->setMinimumWidth(wordWidth + 48);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("StationState"));
    state_->setFont(large);
    control->addWidget(startButton_);
    control->addSpacing(12);
    control->addWidget(state_, 1);

    records_ = new StationRecordsBar(this);
    databaseCombo_ = records_->destination();
    databaseEdit_ = records_->address();
    connect(records_, &StationRecordsBar::said, this, &StationWindow::say);
    connect(records_, &StationRecordsBar::recordsWanted, this, &StationWindow::openRecords);

    table_ = new StationTable(this);

    message_ = new QLabel(qs(texts::kStationIdleHint), this);
    message_->setObjectName(QStringLiteral("StationMessage"));
    QFont big = message_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    message_->setFont(big);

    // The line's counters, large enough to read from a step back: a number
    // two and a half times the table's text over its name.
    auto* counters = new QHBoxLayout;
    const struct {
        const char* name;
        vek::Text caption;
        QColor colour;
    } counterOf[] = {
        {"StationCountPassed", texts::kStationCountPassed, kCounterColours[0]},
        {"StationCountFailed", texts::kStationCountFailed, kCounterColours[1]},
        {"StationCountInterrupted", texts::kStationCountInterrupted, kCounterColours[2]},
        {"StationCountUnrecorded", texts::kStationCountUnrecorded, kCounterColours[3]},
    };
    QFont number = table_->font();
    number.setPointSizeF(number.pointSizeF() * 2.5);
    number.setBold(true);
    for (std::size_t i = 0; i < counts_.size(); ++i) {
        auto* box = new QVBoxLayout;
        counts_[i] = new QLabel(QStringLiteral("0"), this);
        counts_[i]->setObjectName(QLatin1String(counterOf[i].name));
        counts_[i]->setFont(number);
        counts_[i]->setAlignment(Qt::AlignCenter);
        QPalette palette = counts_[i]->palette();
        palette.setColor(QPalette::WindowText, counterOf[i].colour);
        counts_[i]->setPalette(palette);
        counts_[i]->setAccessibleName(qs(counterOf[i].caption));
        auto* caption = new QLabel(qs(counterOf[i].caption), this);
        caption->setAlignment(Qt::AlignCenter);
        box->addWidget(counts_[i]);
        box->addWidget(caption);
        counters->addLayout(box, 1);
    }

    sourceLabel_ = new QLabel(this);
    sourceLabel_->setObjectName(QStringLiteral("StationSource"));
    sourceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sourceLabel_->setWordWrap(true);
    sourceLabel_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(control);
    layout->addWidget(records_);
    layout->addWidget(sourceLabel_);
    layout->addWidget(table_, 1);
    layout->addLayout(counters);
    layout->addWidget(message_);
    const QScreen* screen = QGuiApplication::primaryScreen();
    fitTo(screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800));

    clock_ = new QTimer(this);
    clock_->setInterval(500);
    connect(clock_, &QTimer::timeout, this, [this] {
        if (station_) table_->tick(station_->units());
    });
    connect(configCombo_, &QComboBox::activated, this, [this](int index) {
        if (index < 2) {
            choosePreset(index);
            return;
        }
        const QString path = app::chooseFile(this, false, qs(texts::kStationChooseFile), {}, qs(texts::kStationFileFilter));
        if (path.isEmpty() || !chooseFile(path)) choosePreset(0);
    });
    connect(startButton_, &QPushButton::clicked, this, [this] { station_ ? requestStop() : void(startStation()); });
    connect(databaseCombo_, &QComboBox::activated, this, [this](int index) {
        databaseEdit_->setEnabled(index == 1);
        if (index == 0) {
            chooseDatabase({});
        } else if (databaseEdit_->text().trimmed().isEmpty()) {
            say(qs(texts::kStationDatabaseNoUrl), false);
            databaseEdit_->setFocus();
        } else {
            chooseDatabase(databaseEdit_->text());
        }
    });
    connect(databaseEdit_, &QLineEdit::returnPressed, this, [this] { chooseDatabase(databaseEdit_->text()); });
    fileWatch_ = new QTimer(this);
    fileWatch_->setInterval(kFileWatchMs);
    connect(fileWatch_, &QTimer::timeout, this, &StationWindow::checkFile);
    qr_ = new QrCapture([this](const QString& digits) { scanned(digits); }, this);
    qApp->installEventFilter(this);
    // Space starts the station: the one thing to do once the configuration is chosen.
    startButton_->setFocus();
    showState(State::Idle);
    records_->setLink(link_, false, {});
    records_->showState();
}

void StationWindow::openLink() {
    if (ownLink_) {
        disconnect(ownLink_.get(), nullptr, this, nullptr);
        records_->setLink(nullptr, false, {});
        ownLink_->close();
    }
    records::StoreOptions options = base_;
    options.url = databaseUrl_;
    ownLink_ = std::make_unique<station::RecordsLink>(options);
    link_ = ownLink_.get();
    linkOpening_ = true;
    connect(link_, &station::RecordsLink::opened, this, [this](bool ok, const QString& error) {
        linkOpening_ = false;
        if (!ok) say(error, true);
        if (!std::exchange(startWhenOpen_, false) || !ok) return;
        startStation();
    });
    records_->setLink(link_, true, databaseUrl_);
    link_->open();
    records_->showState();
}

bool StationWindow::chooseDatabase(const QString& url) {
    if (!ownLink_ || station_) {
        if (station_) say(qs(texts::kStationDatabaseWhileRunning), true);
        databaseCombo_->setCurrentIndex(databaseUrl_.isEmpty() ? 0 : 1);
        return false;
    }
    const QString text = url.trimmed();
    QString error;
    if (!text.isEmpty() && !records::parseDatabaseUrl(text, &error)) {
        // Said without the password, and the password leaves the field too:
        // it is asked for when the server wants it, and kept in ~/.pgpass.
        say(error, true);
        databaseEdit_->setText(records::withoutPassword(text));
        databaseCombo_->setCurrentIndex(1);
        databaseEdit_->setEnabled(true);
        return false;
    }
    databaseCombo_->setCurrentIndex(text.isEmpty() ? 0 : 1);
    databaseEdit_->setEnabled(!text.isEmpty());
    if (!text.isEmpty()) databaseEdit_->setText(text);
    QSettings(QCoreApplication::applicationName()).setValue(kDatabaseKey, text);
    if (text == databaseUrl_) return true;
    databaseUrl_ = text;
    say(qs(texts::kStationWaiting), false);
    openLink();
    return true;
}

void StationWindow::setPasswordPrompt(PasswordPrompt prompt) { StationRecordsBar::setPasswordPrompt(std::move(prompt)); }

void StationWindow::openRecords() { openRecordsViewer(this, databaseUrl_); }

StationWindow* StationWindow::withRememberedRecords(QStringList ports) {
    auto* window = new StationWindow(std::move(ports), records::StoreOptions{});
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

void addStationButton(QWidget* parent, const QRect& geometry) {
    auto* button = new QPushButton(vek::translated(texts::kOpenStation), parent);
    button->setObjectName(QStringLiteral("B_Station"));
    button->setToolTip(vek::translated(texts::kOpenStationHint));
    button->setGeometry(geometry);
    QObject::connect(button, &QPushButton::clicked, button, [window = QPointer<StationWindow>()]() mutable {
        if (!window) window = StationWindow::withRememberedRecords();
        window->show();
        window->raise();
        window->activateWindow();
    });
}

StationWindow::~StationWindow() {
    qApp->removeEventFilter(this);
    stopStation();
    // The rows of the units just stopped are answered before the station goes.
    if (ownLink_) ownLink_->close();
    station_.reset();
}

QString StationWindow::message() const { return message_->text(); }

void StationWindow::fitTo(const QRect& available) {
    // What the window decorations take above the client area.
    constexpr int kFrameAllowance = 40;
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    const int tableHeight =
        table_->horizontalHeader()->sizeHint().height() + kLineUnits * rowHeight + 2 * table_->frameWidth();
    const int width = std::clamp(available.width() * 3 / 4, std::min(900, available.width()), available.width());
    table_->setMinimumHeight(tableHeight);
    layout()->activate();
    int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
    table_->setMinimumHeight(0);
    // The configuration's line, shown while the station runs, and a second
    // one when its file changes.
    if (!sourceLabel_->isVisible()) height += 2 * sourceLabel_->fontMetrics().height() + layout()->spacing();
    resize(width, std::min(height, available.height() - kFrameAllowance));
    move(available.center() - rect().center());
}

void StationWindow::say(const QString& text, bool warning) {
    message_->setText(text);
    message_->setStyleSheet(warning ? QStringLiteral("color: #d00000;") : QString());
}

void StationWindow::choosePreset(int index) {
    form_ = config::FormModel{};
    index == 1 ? config::applyNorvale(form_) : config::applyDefaults(form_);
    configCombo_->setCurrentIndex(index == 1 ? 1 : 0);
    configLabel_->clear();
    // The names the command line's --preset takes, stored in every run.
    preset_ = index == 1 ? QStringLiteral("norvale") : QStringLiteral("default");
    filePath_.clear();
    fileHash_.clear();
}

bool StationWindow::chooseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(file.errorString(), true);
        return false;
    }
    const QByteArray text = file.readAll();
    auto loaded = config::fromJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (auto* error = std::get_if<config::FileError>(&loaded)) {
        say(path + QStringLiteral(": ") + QString::fromStdString(config::describe(*error)), true);
        return false;
    }
    // Read once: these bytes are what every unit gets and what the records name.
    form_ = std::get<config::FormModel>(loaded);
    filePath_ = path;
    fileHash_ = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    configCombo_->setCurrentIndex(2);
    configLabel_->setText(path);
    configLabel_->setToolTip(qs(texts::kStationSourceSha).arg(QString::fromLatin1(fileHash_.toHex())));
    return true;
}

bool StationWindow::applyShownDatabase() {
    if (!ownLink_) return true;
    const bool shared = databaseCombo_->currentIndex() == 1;
    const QString typed = databaseEdit_->text().trimmed();
    if (shared && typed.isEmpty()) {
        say(qs(texts::kStationDatabaseNoUrl), true);
        databaseEdit_->setFocus();
        return false;
    }
    const QString shown = shared ? typed : QString();
    return shown == databaseUrl_ || chooseDatabase(shown);
}

bool StationWindow::startStation() {
    if (station_) return true;
    // Never on another destination than the one on view: an address typed
    // and not yet confirmed is taken now, and one that is no address stops here.
    if (!applyShownDatabase()) return false;
    if (ownLink_ && linkOpening_) {
        startWhenOpen_ = true;
        say(qs(texts::kStationOpeningRecords), false);
        return true;
    }
    if (link_ && !link_->state().open) {
        say(qs(texts::kStationRecordsClosed).arg(station::describe(link_->state())), true);
        return false;
    }
    station_ = std::make_unique<station::Station>(form_, ports_, link_);
    station_->setSource(filePath_.isEmpty()
                            ? station::RunSource{preset_, {}}
                            : station::RunSource{QFileInfo(filePath_).fileName(), QString::fromLatin1(fileHash_.toHex())});
    stopping_ = false;
    answerHeld_ = false;
    table_->restart();
    for (QLabel* count : counts_) count->setText(QStringLiteral("0"));
    connect(station_.get(), &station::Station::unitAdded, table_, &StationTable::addUnit);
    connect(station_.get(), &station::Station::unitChanged, table_, &StationTable::showRow);
    connect(station_.get(), &station::Station::summaryChanged, this, [this] {
        const station::Summary& s = station_->summary();
        // The counters below take the figures; an operator's answer that
        // ends the run stays on the line.
        if (!answerHeld_)
            say(qs(texts::kStationSummary).arg(s.passed).arg(s.failed).arg(s.interrupted).arg(s.unrecorded),
                s.unrecorded > 0);
        const int counted[] = {s.passed, s.failed, s.interrupted, s.unrecorded};
        for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i]->setText(shownLocale().toString(counted[i]));
    });
    connect(station_.get(), &station::Station::finished, this, &StationWindow::stationFinished);
    setIdle(false);
    fileChangeSaid_ = false;
    showSource();
    if (!filePath_.isEmpty()) fileWatch_->start();
    say(qs(texts::kStationWaiting), false);
    station_->start();
    clock_->start();
    return true;
}

void StationWindow::setIdle(bool idle) {
    configCombo_->setEnabled(idle);
    databaseCombo_->setEnabled(idle && ownLink_);
    databaseEdit_->setEnabled(idle && ownLink_ && databaseCombo_->currentIndex() == 1);
    startButton_->setEnabled(true);
    startButton_->setText(qs(idle ? texts::kStationStart : texts::kStationStop));
    showState(idle ? State::Idle : State::Running);
}

void StationWindow::showState(State state) {
    // Each in the colour of the counter it fills: running units pass,
    // stopped ones are interrupted.
    const struct {
        vek::Text text;
        QColor colour;
    } shown[] = {{texts::kStationStateIdle, QColor(0x60, 0x60, 0x60)},
                 {texts::kStationStateRunning, kCounterColours[0]},
                 {texts::kStationStateStopping, kCounterColours[2]}};
    const auto& s = shown[static_cast<int>(state)];
    state_->setText(qs(s.text));
    QPalette palette = state_->palette();
    palette.setColor(QPalette::WindowText, s.colour);
    state_->setPalette(palette);
}

void StationWindow::showSource() {
    const QString target = station::StationUnit::firmwareTarget();
    if (filePath_.isEmpty()) {
        sourceLabel_->setText(qs(texts::kStationSourcePreset).arg(configCombo_->itemText(preset_ == QLatin1String("norvale") ? 1 : 0), target));
        sourceLabel_->setToolTip({});
    } else {
        const QString sha = QString::fromLatin1(fileHash_.toHex());
        sourceLabel_->setText(
            qs(texts::kStationSourceFile).arg(QFileInfo(filePath_).fileName(), sha.left(kShortSha), target));
        sourceLabel_->setToolTip(filePath_ + u'\n' + qs(texts::kStationSourceSha).arg(sha));
    }
    sourceLabel_->setStyleSheet({});
    sourceLabel_->show();
}

void StationWindow::checkFile() {
    if (fileChangeSaid_ || filePath_.isEmpty()) return;
    QFile file(filePath_);
    // Gone for a moment (an editor saving) is not yet a change.
    if (!file.open(QIODevice::ReadOnly)) return;
    if (QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) == fileHash_) return;
    fileChangeSaid_ = true;
    fileWatch_->stop();
    sourceLabel_->setText(sourceLabel_->text() + u'\n' +
                          qs(texts::kStationFileChanged)
                              .arg(QFileInfo(filePath_).fileName(), QString::fromLatin1(fileHash_.toHex()).left(kShortSha)));
    sourceLabel_->setStyleSheet(kRed);
}

void StationWindow::requestStop() {
    if (!station_ || stopping_) return;
    const int running = station_->runningUnits();
    // Pressed again while the running units finish: stop at once.
    if (running == 0 || station_->draining()) {
        stopStation();
        return;
    }
    // Closing words it with the window going too.
    const bool closing = closeWhenStopped_;
    LeaveQuestion question;
    question.caption = qs(texts::kStationStopCaption);
    question.situation = qs(texts::kStationLeaveUnits).arg(running);
    question.letFinish = qs(closing ? texts::kStationFinishClose : texts::kStationFinish);
    question.stopNow = qs(closing ? texts::kStationStopUnitsClose : texts::kStationStopUnits);
    question.goOn = qs(texts::kStationGoOn);
    askLeave(question, [self = QPointer<StationWindow>(this)](LeaveAnswer answer) {
        if (self && answer == LeaveAnswer::GoOn) self->closeWhenStopped_ = false;
        // The units may have ended while the question was on view.
        if (!self || !self->station_ || self->stopping_) return;
        const int under = self->station_->runningUnits();
        const QString line = leaveAnswerLine(
            answer, answer == LeaveAnswer::LetFinish ? qs(texts::kStationLeftToFinish).arg(under)
                    : answer == LeaveAnswer::StopNow ? qs(texts::kStationLeftStopped).arg(under)
                                                     : qs(texts::kStationLeftGoingOn));
        // Among the station's lines before what the answer sets going; one
        // that ends the run stays on view while the last units end.
        self->station_->note(line);
        self->answerHeld_ = answer != LeaveAnswer::GoOn;
        if (answer == LeaveAnswer::LetFinish) self->drainStation();
        else if (answer == LeaveAnswer::StopNow) self->stopStation();
        self->say(line, answer == LeaveAnswer::StopNow);
    });
}

void StationWindow::drainStation() {
    if (!station_ || stopping_ || station_->draining()) return;
    startButton_->setText(qs(texts::kStationStopNow));
    showState(State::Stopping);
    say(qs(texts::kStationDraining), false);
    station_->drain();
}

void StationWindow::stopStation() {
    if (!station_ || stopping_) return;
    stopping_ = true;
    startButton_->setEnabled(false);
    showState(State::Stopping);
    station_->stop();
}

void StationWindow::stationFinished() {
    stopping_ = true;
    clock_->stop();
    fileWatch_->stop();
    for (station::StationUnit* unit : station_->units()) table_->showRow(unit);
    // Not from inside the station's own signal.
    QTimer::singleShot(0, this, [this] {
        if (!station_) return;
        station_.reset();
        stopping_ = false;
        sourceLabel_->hide();
        setIdle(true);
        if (closeWhenStopped_) {
            closeWhenStopped_ = false;
            close();
        }
    });
}

void StationWindow::scanned(const QString& digits) {
    if (!station_ || !station_->scanQr(digits)) {
        say(qs(texts::kStationQrUnknown).arg(digits), true);
        return;
    }
    for (station::StationUnit* unit : station_->units())
        if (unit->idDigits() == digits) say(qs(texts::kStationQrRecorded).arg(digits, unit->row().port), false);
}

bool StationWindow::eventFilter(QObject* watched, QEvent* event) {
    // A held key delivered late was counted already.
    if (event->type() != QEvent::KeyPress || qr_->replaying()) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & Qt::AltModifier) return false;  // a mnemonic
    const qint64 ms = qr_->timeOf(key);
    // A label's digit is taken at the first widget of this window that sees
    // it, so it never goes on up to be counted twice: held back a moment
    // from a field that takes typing (a scan's digits never reach it, a
    // person's do), and eaten elsewhere. Other keys pass, once held digits
    // have gone before them.
    if (!QrCapture::takes(key->key(), key->modifiers())) return qr_->filter(w, key, ms);
    qr_->key(key->key(), ms);
    if (QrCapture::takesTyping(w)) return qr_->filter(w, key, ms);
    return true;
}

void StationWindow::closeEvent(QCloseEvent* event) {
    // Closing with units under way asks as "Parar estação" does; the window
    // goes once the station has stopped the way the operator chose.
    if (station_ && !stopping_ && station_->runningUnits() > 0 && !station_->draining()) {
        event->ignore();
        closeWhenStopped_ = true;
        requestStop();
        return;
    }
    if (station_ && !stopping_ && station_->draining()) {
        event->ignore();
        closeWhenStopped_ = true;
        return;
    }
    stopStation();
    QWidget::closeEvent(event);
}

}  // namespace vek::app
