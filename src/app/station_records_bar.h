#pragma once
// The station's records at the top of its window: where they go (the local
// file or a PostgreSQL address, chosen only in a window that opens its own
// records), how they stand, a "send now" for a shared database's queue, and
// the password asked for when the server wants one.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vek::station {
class RecordsLink;
}

namespace vek::app {

class StationRecordsBar : public QWidget {
    Q_OBJECT
public:
    // Asked for the password of the server named (without one); none: the
    // person declined.
    using PasswordPrompt = std::function<std::optional<QString>(const QString& server, const QString& user)>;

    explicit StationRecordsBar(QWidget* parent = nullptr);

    // The destination's choice: local file (0) or shared database (1), and
    // the shared one's address.
    QComboBox* destination() const { return destination_; }
    QLineEdit* address() const { return address_; }

    // The records shown from now on: `link` may be null (nothing recorded);
    // `own` when the window opened it at `url`, and may ask for its password.
    void setLink(station::RecordsLink* link, bool own, const QString& url);
    void showState();

    // Replaces the password dialog (tests); empty: the dialog again.
    static void setPasswordPrompt(PasswordPrompt prompt);

signals:
    void recordsWanted();
    // What the window's message line says of the password.
    void said(const QString& text, bool warning);

private:
    void askPassword();
    void passwordAnswered(std::optional<QString> password);

    QComboBox* destination_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLabel* state_ = nullptr;
    QPushButton* sendNow_ = nullptr;
    // Null once the window has let the link go.
    QPointer<station::RecordsLink> link_;
    bool own_ = false;
    QString url_;
    // The password dialog is on view; the person declined it for this database;
    // when the last password was given (failures from before it are old news).
    bool passwordAsked_ = false;
    bool passwordDeclined_ = false;
    QElapsedTimer passwordGiven_;
};

}  // namespace vek::app
