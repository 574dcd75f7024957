#pragma once
// The line's page and its API over HTTP, read-only, answered from the
// snapshot. GET and HEAD on the page's own routes only; a request naming
// another host is refused (a name that points a browser elsewhere at this
// server gets nothing); requests are small and idle connections are closed
// after a few seconds. The database's address never appears in an answer.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <thread>

#include "serve/line_snapshot.h"

namespace httplib {
class Server;
}

namespace vek::serve {

struct ServeOptions {
    QString address = QStringLiteral("127.0.0.1");
    int port = 8080;
    QStringList hosts;     // further names the page may be asked by (--host)
    int refreshSeconds = 10;
    qint64 boundSeconds = 10;  // a read of the database takes at most this before the page says so
};

class LineServer {
public:
    LineServer(ServeOptions options, SnapshotStore* store);
    ~LineServer();

    // Binds now; empty, or why not. The port is the one bound (0 asks for a free one).
    QString listen();
    int port() const { return port_; }
    void stop();

private:
    ServeOptions options_;
    SnapshotStore* store_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    QByteArray words_[2];  // pt, en: the page's words and the kinds'
};

// The page's words and every failure kind's title and next step, in the
// language in use, as the page reads them.
QByteArray pageWordsJson();

}  // namespace vek::serve
