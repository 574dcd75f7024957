#include "serve/line_server.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QUrlQuery>
#include <condition_variable>
#include <deque>
#include <functional>
#include <httplib.h>
#include <sys/socket.h>
#include <vector>

#include "serve/page_texts.h"
#include "session/outcome.h"
#include "text/language.h"
#include "words/failure.h"
#include "words/words.h"

namespace vek::serve {

namespace {

// A fixed set of workers and a bounded queue: past the bound the connection
// is served by the thread that accepts, which stops accepting meanwhile, so
// a flood of connections waits in the system's backlog instead of growing
// threads or memory here.
class BoundedPool : public httplib::TaskQueue {
public:
    BoundedPool(std::size_t workers, std::size_t queued) : limit_(queued) {
        for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }
    void enqueue(std::function<void()> fn) override {
        {
            std::unique_lock lock(mutex_);
            if (jobs_.size() < limit_) {
                jobs_.push_back(std::move(fn));
                cond_.notify_one();
                return;
            }
        }
        fn();
    }
    void shutdown() override {
        {
            std::unique_lock lock(mutex_);
            down_ = true;
        }
        cond_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                cond_.wait(lock, [this] { return down_ || !jobs_.empty(); });
                if (down_ && jobs_.empty()) return;
                fn = std::move(jobs_.front());
                jobs_.pop_front();
            }
            fn();
        }
    }
    std::size_t limit_;
    std::vector<std::thread> threads_;
    std::deque<std::function<void()>> jobs_;
    std::mutex mutex_;
    std::condition_variable cond_;
    bool down_ = false;
};

constexpr std::size_t kWorkers = 32;
constexpr std::size_t kQueued = 64;
constexpr time_t kIdleSeconds = 2;

QByteArray resource(const char* name) {
    QFile f(QStringLiteral(":/serve/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string str(const QByteArray& b) { return std::string(b.constData(), static_cast<std::size_t>(b.size())); }

QJsonValue timeJson(const QDateTime& t) { return t.isValid() ? QJsonValue(t.toUTC().toString(Qt::ISODate)) : QJsonValue(); }

// JSON inside an HTML element: nothing in it can close the element.
QByteArray embeddable(QByteArray json) {
    return json.replace('<', "\\u003c").replace('>', "\\u003e").replace('&', "\\u0026");
}

// en for ?lang=en, else for a browser whose first language of ours is
// English; Portuguese otherwise.
int languageOf(const httplib::Request& req) {
    if (req.has_param("lang")) return req.get_param_value("lang") == "en" ? 1 : 0;
    const QString accepted = QString::fromStdString(req.get_header_value("Accept-Language")).toLower();
    double best = -1;
    int chosen = 0;
    for (const QString& part : accepted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList fields = part.trimmed().split(QLatin1Char(';'));
        const QString tag = fields.value(0).trimmed();
        double q = 1;
        for (const QString& f : fields.mid(1))
            if (f.trimmed().startsWith(QLatin1String("q="))) q = f.trimmed().mid(2).toDouble();
        const bool en = tag == QLatin1String("en") || tag.startsWith(QLatin1String("en-"));
        const bool pt = tag == QLatin1String("pt") || tag.startsWith(QLatin1String("pt-"));
        if ((en || pt) && q > best) {
            best = q;
            chosen = en ? 1 : 0;
        }
    }
    return chosen;
}

}  // namespace

QByteArray pageWordsJson() {
    QJsonObject words;
    for (const texts::PageWord& w : texts::kPageWords) words[QLatin1String(w.key)] = vek::translated(w.text);
    QJsonObject kinds;
    std::vector<QString> keys{QLatin1String(words::kDuplicateId), QLatin1String(words::kNotRecorded)};
    for (int k = static_cast<int>(session::Kind::NoUnit); k <= static_cast<int>(session::Kind::InvalidCopy); ++k)
        keys.push_back(words::kindKey(static_cast<session::Kind>(k)));
    for (const QString& key : keys) {
        words::Failure f;
        f.kind = key;
        kinds[key] = QJsonObject{{QStringLiteral("title"), words::title(key)}, {QStringLiteral("next"), words::nextStep(f)}};
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("lang"), languageName(currentLanguage())},
                                     {QStringLiteral("words"), words},
                                     {QStringLiteral("kinds"), kinds}})
        .toJson(QJsonDocument::Compact);
}

LineServer::LineServer(ServeOptions options, SnapshotStore* store) : options_(std::move(options)), store_(store) {
    // Both languages' words are made now, before any other thread runs:
    // the language in use is the application's.
    const Language was = currentLanguage();
    useLanguage(Language::Portuguese);
    words_[0] = pageWordsJson();
    useLanguage(Language::English);
    words_[1] = pageWordsJson();
    useLanguage(was);
}

LineServer::~LineServer() { stop(); }

QString LineServer::listen() {
    server_ = std::make_unique<httplib::Server>();
    httplib::Server& s = *server_;
    s.new_task_queue = [] { return new BoundedPool(kWorkers, kQueued); };
    s.set_keep_alive_timeout(kIdleSeconds);
    s.set_read_timeout(kIdleSeconds, 0);
    s.set_write_timeout(kIdleSeconds, 0);
    s.set_payload_max_length(1024);
    // The library listens with a backlog of five: a few clients connecting
    // at once would see their first attempt dropped and retried a second
    // later. Its socket is taken here and given a line's backlog once bound.
    int bound = -1;
    s.set_socket_options([&bound](socket_t sock) {
        httplib::default_socket_options(sock);
        bound = sock;
    });

    // The names this server answers to: its listening address, loopback's
    // names when it listens there, every address of this machine when it
    // listens on all of them, and the names given.
    const QHostAddress listening(options_.address);
    QStringList names{options_.address};
    if (listening.isLoopback()) names << QStringLiteral("localhost") << QStringLiteral("127.0.0.1") << QStringLiteral("[::1]");
    if (listening == QHostAddress::AnyIPv4 || listening == QHostAddress::Any || listening == QHostAddress::AnyIPv6) {
        for (const QHostAddress& a : QNetworkInterface::allAddresses())
            names << (a.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + a.toString() + QLatin1Char(']') : a.toString());
        names << QHostInfo::localHostName() << QStringLiteral("localhost");
    }
    names << options_.hosts;
    for (QString& n : names) n = n.toLower();

    s.set_pre_routing_handler([this, names](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "GET" && req.method != "HEAD") {
            res.status = 405;
            res.set_header("Allow", "GET, HEAD");
            res.set_content("405 method not allowed\n", "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        QString host = QString::fromStdString(req.get_header_value("Host")).toLower();
        const QString port = QStringLiteral(":%1").arg(port_);
        if (host.endsWith(port)) host.chop(port.size());
        if (!names.contains(host)) {
            res.status = 421;
            res.set_content("421 this server does not answer to that name\n", "text/plain; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Security-Policy", "default-src 'self'");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("X-Frame-Options", "DENY");
        res.set_header("Cache-Control", "no-store");
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", "text/plain; charset=utf-8");
    });

    const QByteArray page = resource("index.html");
    s.Get("/", [this, page](const httplib::Request& req, httplib::Response& res) {
        const int lang = languageOf(req);
        const QJsonObject words = QJsonDocument::fromJson(words_[lang]).object()[QStringLiteral("words")].toObject();
        QByteArray html = page;
        html.replace("{{lang}}", lang ? "en" : "pt-BR");
        html.replace("{{title}}", words[QStringLiteral("title")].toString().toHtmlEscaped().toUtf8());
        html.replace("{{words}}", embeddable(words_[lang]));
        res.set_content(str(html), "text/html; charset=utf-8");
    });
    for (const auto& [route, file, type] : {std::tuple{"/page.js", "page.js", "text/javascript; charset=utf-8"},
                                            std::tuple{"/page.css", "page.css", "text/css; charset=utf-8"},
                                            std::tuple{"/icon.svg", "icon.svg", "image/svg+xml"}}) {
        const std::string body = str(resource(file));
        const std::string contentType = type;
        s.Get(route, [body, contentType](const httplib::Request&, httplib::Response& res) { res.set_content(body, contentType.c_str()); });
    }
    const auto answer = [this](QJsonObject o, httplib::Response& res) {
        const std::shared_ptr<const Snapshot> now = store_->current();
        const QDateTime stale = store_->staleSince(options_.boundSeconds);
        o[QStringLiteral("taken_at")] = timeJson(now->takenAt);
        o[QStringLiteral("stale_since")] = timeJson(stale);
        o[QStringLiteral("refresh_seconds")] = options_.refreshSeconds;
        res.set_content(str(QJsonDocument(o).toJson(QJsonDocument::Compact)), "application/json");
    };
    s.Get("/api/summary", [this, answer](const httplib::Request&, httplib::Response& res) { answer(store_->current()->summary, res); });
    s.Get("/api/stations", [this, answer](const httplib::Request&, httplib::Response& res) { answer(store_->current()->stations, res); });
    s.Get("/healthz", [this, answer](const httplib::Request&, httplib::Response& res) {
        const bool fresh = store_->current()->takenAt.isValid() && !store_->staleSince(options_.boundSeconds).isValid();
        answer(QJsonObject{{QStringLiteral("ok"), fresh}}, res);
        if (!fresh) res.status = 503;
    });

    if (options_.port == 0) {
        port_ = s.bind_to_any_port(options_.address.toStdString());
        if (port_ < 0) return QStringLiteral("bind");
    } else {
        if (!s.bind_to_port(options_.address.toStdString(), options_.port)) return qt_error_string(errno);
        port_ = options_.port;
    }
    if (bound >= 0) ::listen(bound, 128);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    return {};
}

void LineServer::stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

}  // namespace vek::serve
