#include "cli/serve_command.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/interrupt.h"
#include "cli/unit_job.h"
#include "records/server_watch.h"
#include "serve/line_server.h"
#include "serve/line_snapshot.h"
#include "serve/page_texts.h"
#include "text/language.h"

namespace vek::cli {

namespace {

QString qs(vek::Text text) { return vek::translated(text); }

int refused(const QString& message) {
    print(stderr, QStringLiteral("vektool-cli: %1\n").arg(message));
    return ExitUsage;
}

}  // namespace

int serveRecords(const ServeArgs& args) {
    serve::ServeOptions options;
    const QString listen = args.listen.isEmpty() ? QStringLiteral("127.0.0.1:8080") : args.listen;
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    options.port = colon > 0 ? listen.mid(colon + 1).toInt(&portOk) : 0;
    options.address = colon > 0 ? listen.left(colon) : QString();
    if (options.address.startsWith(QLatin1Char('[')) && options.address.endsWith(QLatin1Char(']')))
        options.address = options.address.mid(1, options.address.size() - 2);
    if (!portOk || options.port < 0 || options.port > 65535 || QHostAddress(options.address).isNull())
        return refused(qs(serve::texts::kBadListen).arg(listen));
    bool refreshOk = true;
    options.refreshSeconds = args.refresh.isEmpty() ? 10 : args.refresh.toInt(&refreshOk);
    if (!refreshOk || options.refreshSeconds < 1 || options.refreshSeconds > 3600)
        return refused(qs(serve::texts::kBadRefresh).arg(args.refresh));
    options.hosts = args.hosts;
    // A read that takes longer than the refresh, and than the bound every
    // wait on the server has (10 s, or VEKTOOL_SERVER_BOUND_MS), makes the
    // page say the database does not answer.
    options.boundSeconds = qMax(options.refreshSeconds, qMax(1, records::serverBoundMs() / 1000));

    serve::SnapshotStore store;
    serve::LineServer server(options, &store);
    if (const QString error = server.listen(); !error.isEmpty()) {
        print(stderr, QStringLiteral("vektool-cli: %1\n").arg(qs(serve::texts::kCannotListen).arg(listen, error)));
        return ExitFailed;
    }
    const QHostAddress address(options.address);
    const QString shown = (address.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + options.address + QLatin1Char(']')
                                                                             : options.address) +
                          QStringLiteral(":%1").arg(server.port());
    print(stderr, qs(address.isLoopback() ? serve::texts::kServing : serve::texts::kServingNetwork).arg(shown) + QLatin1Char('\n'));

    QThread thread;
    thread.setObjectName(QStringLiteral("LineFigures"));
    auto* worker = new serve::SnapshotWorker(records::RecordsSource{args.db, {}}, options.refreshSeconds, &store);
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, worker, &serve::SnapshotWorker::start);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    thread.start();

    Interrupts interrupts;
    QObject::connect(&interrupts, &Interrupts::first, &interrupts, [] { QCoreApplication::exit(0); });
    QObject::connect(&interrupts, &Interrupts::second, &interrupts, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();

    server.stop();
    QMetaObject::invokeMethod(worker, &serve::SnapshotWorker::stop);
    thread.quit();
    print(stderr, qs(serve::texts::kServeStopped) + QLatin1Char('\n'));
    // A read stuck on a database that does not answer is not waited for:
    // nothing is written anywhere, so the process may end under it.
    if (!thread.wait(3000)) {
        std::fflush(nullptr);
        std::_Exit(ExitOk);
    }
    return ExitOk;
}

}  // namespace vek::cli
