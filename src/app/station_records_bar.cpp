#include "app/station_records_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "app/pgpass.h"
#include "records/database_url.h"
#include "station/records_link.h"
#include "text/language.h"

namespace vek::app {

namespace {

QString qs(vek::Text text) { return vek::translated(text); }

const QString kRed = QStringLiteral("color: #d00000;");

StationRecordsBar::PasswordPrompt& passwordPrompt() {
    static StationRecordsBar::PasswordPrompt prompt;
    return prompt;
}

}  // namespace

StationRecordsBar::StationRecordsBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StationRecordsBar"));
    auto* where = new QHBoxLayout;
    auto* databaseLabel = new QLabel(qs(texts::kStationDatabase), this);
    destination_ = new QComboBox(this);
    destination_->setObjectName(QStringLiteral("StationDatabase"));
    destination_->addItems({qs(texts::kStationDatabaseLocal), qs(texts::kStationDatabaseShared)});
    destination_->setAccessibleName(databaseLabel->text());
    databaseLabel->setBuddy(destination_);
    // Chosen only in a window that opens its own records.
    destination_->setEnabled(false);
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("StationDatabaseUrl"));
    address_->setPlaceholderText(qs(texts::kStationDatabaseUrlHint));
    address_->setAccessibleName(qs(texts::kStationDatabaseUrlName));
    address_->setEnabled(false);
    auto* recordsButton = new QPushButton(qs(texts::kStationOpenRecords), this);
    recordsButton->setObjectName(QStringLiteral("B_Records"));
    recordsButton->setToolTip(qs(texts::kStationOpenRecordsHint));
    recordsButton->setAccessibleName(qs(texts::kStationOpenRecordsHint));
    connect(recordsButton, &QPushButton::clicked, this, &StationRecordsBar::recordsWanted);
    where->addWidget(databaseLabel);
    where->addWidget(destination_);
    where->addWidget(address_, 1);
    where->addWidget(recordsButton);

    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("StationRecords"));
    state_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    state_->setWordWrap(true);
    // The queue goes on its own every second; this is for the operator who
    // wants it gone before unplugging the machine.
    sendNow_ = new QPushButton(qs(texts::kStationSendNow), this);
    sendNow_->setObjectName(QStringLiteral("B_SendNow"));
    sendNow_->setToolTip(qs(texts::kStationSendNowHint));
    sendNow_->setAccessibleName(qs(texts::kStationSendNowHint));
    sendNow_->setVisible(false);
    connect(sendNow_, &QPushButton::clicked, this, [this] {
        if (link_) link_->sendNow();
    });
    auto* recordsLine = new QHBoxLayout;
    recordsLine->addWidget(state_, 1);
    recordsLine->addWidget(sendNow_);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(where);
    rows->addLayout(recordsLine);
}

void StationRecordsBar::setLink(station::RecordsLink* link, bool own, const QString& url) {
    if (link_) disconnect(link_.get(), nullptr, this, nullptr);
    link_ = link;
    own_ = own;
    url_ = url;
    passwordDeclined_ = false;
    if (link_) connect(link_.get(), &station::RecordsLink::stateChanged, this, &StationRecordsBar::showState);
}

void StationRecordsBar::showState() {
    if (!link_) {
        state_->setText(qs(texts::kStationNoRecords));
        state_->setStyleSheet(kRed);
        return;
    }
    const station::RecordsState& s = link_->state();
    state_->setText(station::describe(s));
    sendNow_->setVisible(s.shared);
    sendNow_->setEnabled(s.open && s.queued > 0);
    // Why the server is away is too long for the line; it is one look away.
    state_->setToolTip(s.problem);
    const bool bad = !s.open || !s.storing || (s.shared && !s.connected && s.awaySince.isValid());
    state_->setStyleSheet(bad ? kRed : QString());
    if (s.shared && !s.connected && own_ && asksForPassword(s.problem)) askPassword();
}

void StationRecordsBar::setPasswordPrompt(PasswordPrompt prompt) { passwordPrompt() = std::move(prompt); }

void StationRecordsBar::askPassword() {
    if (passwordAsked_ || passwordDeclined_) return;
    // A try that began before the password was kept fails with the old news.
    if (passwordGiven_.isValid() && passwordGiven_.elapsed() < 2 * station::RecordsLink::kSendMs + 500) return;
    QString error;
    const auto url = records::parseDatabaseUrl(url_, &error);
    if (!url) return;
    passwordAsked_ = true;
    const QString server = url->display();
    const QString user = pgpassUser(*url);
    if (passwordPrompt()) {
        passwordAnswered(passwordPrompt()(server, user));
        return;
    }
    // Not modal to the loop: the units keep running while it is on view.
    auto* dialog = new QInputDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(qs(texts::kStationPasswordTitle));
    dialog->setLabelText(qs(texts::kStationPasswordAsk).arg(server, user, pgpassPath()));
    dialog->setTextEchoMode(QLineEdit::Password);
    connect(dialog, &QInputDialog::finished, this, [this, dialog](int result) {
        passwordAnswered(result == QDialog::Accepted ? std::optional<QString>(dialog->textValue()) : std::nullopt);
    });
    dialog->open();
}

void StationRecordsBar::passwordAnswered(std::optional<QString> password) {
    passwordAsked_ = false;
    if (!password) {
        passwordDeclined_ = true;
        return;
    }
    QString error;
    const auto url = records::parseDatabaseUrl(url_, &error);
    if (!url) return;
    if (!storePgpassPassword(*url, *password, &error)) {
        emit said(qs(texts::kStationPasswordNotKept).arg(pgpassPath(), error), true);
        return;
    }
    passwordGiven_.start();
    emit said(qs(texts::kStationPasswordKept).arg(pgpassPath()), false);
}

}  // namespace vek::app
