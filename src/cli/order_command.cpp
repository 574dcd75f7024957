#include "cli/order_command.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <variant>

#include "cli/unit_job.h"
#include "config/config_file.h"
#include "station/order.h"
#include "station/order_texts.h"
#include "text/language.h"
#include "unit/whole_file.h"

namespace vek::cli {

namespace {

using station::Order;
namespace texts = station::texts;

QString qs(vek::Text text) { return vek::translated(text); }

int refused(const QString& message, bool json, int code = ExitUsage) {
    print(stderr, QStringLiteral("vektool-cli: %1\n").arg(message));
    if (json) {
        QJsonObject o;
        o[QStringLiteral("error")] = code == ExitUsage ? QStringLiteral("usage") : QStringLiteral("failed");
        o[QStringLiteral("message")] = message;
        printJson(o);
    }
    return code;
}

std::optional<int> number(const QString& typed) {
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString loginName() {
    for (const char* variable : {"USER", "USERNAME", "LOGNAME"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty()) return name;
    return QDir::home().dirName();
}

}  // namespace

int newOrder(const NewOrderArgs& args) {
    if (args.output.isEmpty()) return refused(qs(texts::kOrderNeedsOutput), args.json);
    if (args.file.isEmpty() == args.preset.isEmpty()) return refused(qs(texts::kOrderFileOrPreset), args.json);
    const auto quantity = number(args.quantity);
    if (!quantity) return refused(qs(texts::kOrderNotNumber).arg(QStringLiteral("--quantity"), args.quantity), args.json);
    const auto retest = args.retestLimit.isEmpty() ? std::optional<int>(Order::kDefaultRetestLimit) : number(args.retestLimit);
    if (!retest) return refused(qs(texts::kOrderNotNumber).arg(QStringLiteral("--retest-limit"), args.retestLimit), args.json);
    if (QFileInfo::exists(args.output)) return refused(qs(texts::kOrderExists).arg(args.output), args.json);

    Order order;
    order.id = args.id.trimmed();
    order.quantity = *quantity;
    order.retestLimit = *retest;
    order.releasedBy = (args.releasedBy.isEmpty() ? loginName() : args.releasedBy).trimmed();
    if (order.releasedBy.isEmpty()) return refused(qs(texts::kOrderNeedsBy), args.json);
    // Whole seconds: the file says what a person reads.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    order.releasedAt = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch(), Qt::UTC);
    order.firmwareVersion = station::carriedFirmwareVersion();
    order.firmwareSha256 = station::carriedFirmwareSha256();
    config::FormModel form;
    if (!args.preset.isEmpty()) {
        order.preset = args.preset;
        if (args.preset == QLatin1String("default")) config::applyDefaults(form);
        else if (args.preset == QLatin1String("norvale")) config::applyNorvale(form);
        else return refused(qs(texts::kOrderUnknownPreset).arg(args.preset), args.json);
    } else {
        // The order names its configuration by name alone, so both live in
        // one folder and travel together.
        const QFileInfo config(args.file), output(args.output);
        if (config.absoluteDir() != output.absoluteDir())
            return refused(qs(texts::kOrderConfigNotBeside).arg(args.file, output.absolutePath()), args.json);
        order.configFile = config.fileName();
        // Read as every station will read it: the bundle check against a
        // hash nobody has gives the form, or why the file is refused.
        Order probe = order;
        probe.path = output.absoluteFilePath();
        auto bundle = station::checkBundle(probe);
        const auto* fault = std::get_if<station::BundleFault>(&bundle);
        if (fault && fault->kind != station::BundleFault::Kind::ConfigChanged)
            return refused(station::describe(*fault), args.json);
    }
    if (!args.file.isEmpty()) {
        QFile file(args.file);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.read(1024 * 1024) : QByteArray();
        auto loaded = config::fromJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        if (auto* error = std::get_if<config::FileError>(&loaded))
            return refused(qs(texts::kOrderConfigNotWritable).arg(args.file, QString::fromStdString(config::describe(*error))), args.json);
        form = std::get<config::FormModel>(loaded);
    }
    const auto sha = station::imageSha256(form);
    if (!sha) return refused(qs(texts::kOrderNoImage).arg(args.file.isEmpty() ? args.preset : args.file), args.json);
    order.configSha256 = *sha;
    // What is written is checked by the reader every station uses, so a
    // released order is one a station accepts (an id, a quantity in range).
    if (auto parsed = station::parseOrder(station::orderJson(order)); auto* error = std::get_if<config::FileError>(&parsed))
        return refused(QString::fromStdString(config::describe(*error)), args.json);

    const QByteArray document = station::orderJson(order);
    // Whole or not at all: a released order half on disk would refuse every
    // station that opens it, or read as another one.
    if (const QString why = unit::writeWhole(args.output, document); !why.isEmpty())
        return refused(qs(texts::kOrderNotWritten).arg(args.output, why), args.json, ExitFailed);
    const auto kept = station::loadOrder(args.output);
    const QString fileSha = std::holds_alternative<Order>(kept) ? std::get<Order>(kept).fileSha256 : QString();
    if (args.json) {
        QJsonObject o;
        o[QStringLiteral("order")] = order.id;
        o[QStringLiteral("file")] = QFileInfo(args.output).absoluteFilePath();
        o[QStringLiteral("sha256")] = fileSha;
        o[QStringLiteral("quantity")] = order.quantity;
        o[QStringLiteral("configuration_sha256")] = order.configSha256;
        o[QStringLiteral("firmware")] = order.firmwareVersion;
        o[QStringLiteral("retest_limit")] = order.retestLimit;
        printJson(o);
    } else if (!args.quiet) {
        print(stderr, qs(texts::kOrderReleased)
                          .arg(order.id, args.output)
                          .arg(order.quantity)
                          .arg(order.preset.isEmpty() ? order.configFile : order.preset, order.firmwareVersion) +
                          QLatin1Char('\n'));
    }
    return ExitOk;
}

int checkOrder(const CheckOrderArgs& args) {
    auto loaded = station::loadOrder(args.order);
    if (auto* error = std::get_if<config::FileError>(&loaded))
        return refused(qs(texts::kOrderNotRead).arg(args.order, QString::fromStdString(config::describe(*error))), args.json);
    const Order& order = std::get<Order>(loaded);
    const auto bundle = station::checkBundle(order, args.file);
    const auto* fault = std::get_if<station::BundleFault>(&bundle);
    const QString source = order.preset.isEmpty() ? order.configFile : order.preset;
    if (args.json) {
        QJsonObject o;
        o[QStringLiteral("order")] = order.id;
        o[QStringLiteral("sha256")] = order.fileSha256;
        o[QStringLiteral("same")] = fault == nullptr;
        if (fault) {
            o[QStringLiteral("fault")] = QString::fromLatin1(station::faultKey(fault->kind));
            o[QStringLiteral("file")] = fault->file;
            o[QStringLiteral("expected")] = fault->expected;
            o[QStringLiteral("found")] = fault->found;
        }
        printJson(o);
    }
    if (fault) {
        print(stderr, QStringLiteral("vektool-cli: %1\n%2\n").arg(station::describe(*fault), station::bundleNextStep()));
        return ExitFailed;
    }
    if (!args.json && !args.quiet)
        print(stdout, qs(texts::kBundleSame).arg(order.id, source, order.firmwareVersion) + QLatin1Char('\n'));
    return ExitOk;
}

}  // namespace vek::cli
