#pragma once
// `records serve`: the line's page and its API, until Ctrl+C.

#include <QString>
#include <QStringList>

namespace vek::cli {

struct ServeArgs {
    QString listen;   // ADDRESS:PORT; empty: 127.0.0.1:8080
    QString db;       // empty: the local records
    QString refresh;  // seconds, as typed; empty: 10
    QStringList hosts;
};

int serveRecords(const ServeArgs& args);

}  // namespace vek::cli
