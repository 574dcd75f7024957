#include "station/order.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>

#include "config/config_image.h"
#include "config/json_reader.h"
#include "station/order_texts.h"
#include "text/language.h"
#include "transfer/firmware.h"
#include "unit/unit_types.h"

namespace vek::station {

namespace {

using config::json::Json;

constexpr const char* kFormatKey = "format";
constexpr const char* kVersionKey = "version";
constexpr const char* kOrderKey = "order";
constexpr const char* kQuantityKey = "quantity";
constexpr const char* kConfigurationKey = "configuration";
constexpr const char* kFileKey = "file";
constexpr const char* kPresetKey = "preset";
constexpr const char* kShaKey = "sha256";
constexpr const char* kFirmwareKey = "firmware";
constexpr const char* kFirmwareVersionKey = "version";
constexpr const char* kRetestKey = "retest_limit";
constexpr const char* kByKey = "released_by";
constexpr const char* kAtKey = "released_at";

// A released order, its configuration and its own bytes are small: anything
// far larger is not one, and is not read into memory whole.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

QString hex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex()); }

QString sha256Of(const QByteArray& bytes) { return hex(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)); }

std::string utf8(const QString& s) { return s.toStdString(); }

[[noreturn]] void refuse(const Json& v, const std::string& path, vek::Text message, std::initializer_list<std::string> values = {}) {
    config::json::refuse(v.line, path, config::json::quoted(message, values));
}

int positive(const Json& v, const std::string& path, int max) {
    const std::string& literal = config::json::integer(v, path);
    bool ok = false;
    const long long n = QString::fromStdString(literal).toLongLong(&ok);
    if (!ok || n < 1 || n > max) refuse(v, path, texts::kOrderOutOfRange, {literal, std::to_string(max)});
    return static_cast<int>(n);
}

QString sha(const Json& v, const std::string& path) {
    static const QRegularExpression kHex(QStringLiteral("^[0-9a-f]{64}$"));
    const QString s = QString::fromStdString(config::json::string(v, path));
    if (!kHex.match(s).hasMatch()) refuse(v, path, texts::kOrderBadSha, {s.toStdString()});
    return s;
}

QString nonEmpty(const Json& v, const std::string& path) {
    const QString s = QString::fromStdString(config::json::string(v, path)).trimmed();
    if (s.isEmpty()) refuse(v, path, texts::kOrderEmptyText);
    return s;
}

// An order's id goes on every row, event line and page: a short printable
// name, nothing a terminal or a page would act on.
QString identifier(const Json& v, const std::string& path) {
    const QString s = nonEmpty(v, path);
    const bool printable = std::all_of(s.begin(), s.end(), [](QChar c) { return c.isPrint(); });
    if (s.size() > 64 || !printable) refuse(v, path, texts::kOrderBadId, {s.left(64).toStdString()});
    return s;
}

// A file beside the order: a plain name, nothing that leads out of its folder.
QString fileName(const Json& v, const std::string& path) {
    const QString s = nonEmpty(v, path);
    if (s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('\\')) || s == QLatin1String("..") ||
        s == QLatin1String("."))
        refuse(v, path, texts::kOrderFileHasFolder, {s.toStdString()});
    return s;
}

bool knownPreset(const QString& name) { return name == QLatin1String("default") || name == QLatin1String("norvale"); }

config::FormModel presetForm(const QString& name) {
    config::FormModel form;
    if (name == QLatin1String("norvale")) config::applyNorvale(form);
    else config::applyDefaults(form);
    return form;
}

Order read(const Json& root) {
    Order order;
    config::json::exactlyOf(
        root, "",
        {kFormatKey, kVersionKey, kOrderKey, kQuantityKey, kConfigurationKey, kFirmwareKey, kRetestKey, kByKey, kAtKey},
        [&](std::size_t i, const Json& v, const std::string& path) {
            switch (i) {
                case 0:
                    if (config::json::string(v, path) != Order::kFormat)
                        refuse(v, path, texts::kOrderWrongFormat, {v.text, Order::kFormat});
                    break;
                case 1: config::json::checkVersion(v, kVersionKey, Order::kVersion); break;
                case 2: order.id = identifier(v, path); break;
                case 3: order.quantity = positive(v, path, 10'000'000); break;
                case 4: {
                    config::json::requireObject(v, path);
                    const bool preset = config::json::find(v, kPresetKey) != nullptr;
                    config::json::exactlyOf(v, path, {preset ? kPresetKey : kFileKey, kShaKey},
                                            [&](std::size_t j, const Json& w, const std::string& p) {
                                                if (j == 1) order.configSha256 = sha(w, p);
                                                else if (!preset) order.configFile = fileName(w, p);
                                                else {
                                                    order.preset = nonEmpty(w, p);
                                                    if (!knownPreset(order.preset))
                                                        refuse(w, p, texts::kOrderUnknownPreset, {utf8(order.preset)});
                                                }
                                            });
                    break;
                }
                case 5:
                    config::json::exactlyOf(v, path, {kFirmwareVersionKey, kShaKey},
                                            [&](std::size_t j, const Json& w, const std::string& p) {
                                                if (j == 0) order.firmwareVersion = nonEmpty(w, p);
                                                else order.firmwareSha256 = sha(w, p);
                                            });
                    break;
                case 6: order.retestLimit = positive(v, path, 1000); break;
                case 7: order.releasedBy = nonEmpty(v, path); break;
                case 8: {
                    order.releasedAt = QDateTime::fromString(nonEmpty(v, path), Qt::ISODate);
                    if (!order.releasedAt.isValid()) refuse(v, path, texts::kOrderBadTime, {v.text});
                    order.releasedAt = order.releasedAt.toUTC();
                    break;
                }
            }
        });
    return order;
}

// A JSON string, escaped as the format needs.
QByteArray quotedJson(const QString& s) {
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

config::FileError notRead(const QString& why) { return config::FileError{0, {}, why.toStdString()}; }

// The file's bytes, or why they cannot be had.
std::variant<QByteArray, QString> readSmall(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    if (file.size() > kMaxFileBytes)
        return vek::translated(texts::kOrderFileTooLarge).arg(kMaxFileBytes / 1024);
    // A pipe or a device has no size to ask: one byte past the bound says it.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return file.errorString();
    if (bytes.size() > kMaxFileBytes) return vek::translated(texts::kOrderFileTooLarge).arg(kMaxFileBytes / 1024);
    return bytes;
}

}  // namespace

std::optional<QString> imageSha256(const config::FormModel& form) {
    config::Image image{};
    if (config::encode(form, image)) return std::nullopt;
    return sha256Of(QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())));
}

QString carriedFirmwareVersion() { return unit::carriedFirmware(); }

QString carriedFirmwareSha256() {
    const auto image = transfer::firmwareImage();
    return sha256Of(QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())));
}

QByteArray orderJson(const Order& order) {
    QByteArray out = "{\n";
    auto line = [&](const char* key, const QByteArray& value, bool last = false) {
        out += "  \"" + QByteArray(key) + "\": " + value + (last ? "\n" : ",\n");
    };
    line(kFormatKey, quotedJson(QString::fromLatin1(Order::kFormat)));
    line(kVersionKey, QByteArray::number(Order::kVersion));
    line(kOrderKey, quotedJson(order.id));
    line(kQuantityKey, QByteArray::number(order.quantity));
    const QByteArray source = order.preset.isEmpty() ? "\"" + QByteArray(kFileKey) + "\": " + quotedJson(order.configFile)
                                                     : "\"" + QByteArray(kPresetKey) + "\": " + quotedJson(order.preset);
    line(kConfigurationKey, "{ " + source + ", \"" + kShaKey + "\": " + quotedJson(order.configSha256) + " }");
    line(kFirmwareKey, "{ \"" + QByteArray(kFirmwareVersionKey) + "\": " + quotedJson(order.firmwareVersion) + ", \"" +
                           kShaKey + "\": " + quotedJson(order.firmwareSha256) + " }");
    line(kRetestKey, QByteArray::number(order.retestLimit));
    line(kByKey, quotedJson(order.releasedBy));
    line(kAtKey, quotedJson(order.releasedAt.toUTC().toString(Qt::ISODate)), true);
    out += "}\n";
    return out;
}

std::variant<Order, config::FileError> parseOrder(const QByteArray& bytes) {
    try {
        return read(config::json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    } catch (const config::json::Refusal& r) {
        return r.error;
    }
}

std::variant<Order, config::FileError> loadOrder(const QString& path) {
    auto bytes = readSmall(path);
    if (auto* why = std::get_if<QString>(&bytes)) return notRead(*why);
    const QByteArray& b = std::get<QByteArray>(bytes);
    auto parsed = parseOrder(b);
    if (auto* order = std::get_if<Order>(&parsed)) {
        order->path = QFileInfo(path).absoluteFilePath();
        order->fileSha256 = sha256Of(b);
    }
    return parsed;
}

std::variant<Bundle, BundleFault> checkBundle(const Order& order, const QString& configOverride) {
    Bundle bundle;
    if (!order.preset.isEmpty()) {
        bundle.form = presetForm(order.preset);
        bundle.source = order.preset;
        const QString found = imageSha256(bundle.form).value_or(QString());
        if (found != order.configSha256)
            return BundleFault{BundleFault::Kind::PresetChanged, order.preset, order.configSha256, found};
    } else {
        const QString path = !configOverride.isEmpty()
                                 ? configOverride
                                 : QFileInfo(order.path).absoluteDir().filePath(order.configFile);
        auto bytes = readSmall(path);
        if (auto* why = std::get_if<QString>(&bytes))
            return BundleFault{BundleFault::Kind::ConfigMissing, path, {}, *why};
        const QByteArray& b = std::get<QByteArray>(bytes);
        auto form = config::fromJson(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
        if (auto* error = std::get_if<config::FileError>(&form))
            return BundleFault{BundleFault::Kind::ConfigRefused, path, {},
                               QString::fromStdString(config::describe(*error))};
        bundle.form = std::get<config::FormModel>(form);
        const QString found = imageSha256(bundle.form).value_or(QString());
        if (found != order.configSha256)
            return BundleFault{BundleFault::Kind::ConfigChanged, path, order.configSha256, found};
        bundle.source = QFileInfo(path).fileName();
        bundle.path = path;
        bundle.bytes = b;
        bundle.fileSha256 = sha256Of(b);
    }
    const QString firmware = carriedFirmwareSha256();
    if (order.firmwareVersion != carriedFirmwareVersion() || order.firmwareSha256 != firmware)
        return BundleFault{BundleFault::Kind::FirmwareDiffers, carriedFirmwareVersion(),
                           order.firmwareVersion + QStringLiteral(" ") + order.firmwareSha256,
                           carriedFirmwareVersion() + QStringLiteral(" ") + firmware};
    return bundle;
}

const char* faultKey(BundleFault::Kind kind) {
    switch (kind) {
        case BundleFault::Kind::ConfigMissing: return "config-missing";
        case BundleFault::Kind::ConfigRefused: return "config-refused";
        case BundleFault::Kind::ConfigChanged: return "config-changed";
        case BundleFault::Kind::PresetChanged: return "preset-changed";
        case BundleFault::Kind::FirmwareDiffers: return "firmware-differs";
    }
    return "";
}

QString describe(const BundleFault& fault) {
    switch (fault.kind) {
        case BundleFault::Kind::ConfigMissing:
            return vek::translated(texts::kBundleConfigMissing).arg(fault.file, fault.found);
        case BundleFault::Kind::ConfigRefused:
            return vek::translated(texts::kBundleConfigRefused).arg(fault.file, fault.found);
        case BundleFault::Kind::ConfigChanged:
            return vek::translated(texts::kBundleConfigChanged).arg(fault.file, fault.expected, fault.found);
        case BundleFault::Kind::PresetChanged:
            return vek::translated(texts::kBundlePresetChanged).arg(fault.file, fault.expected, fault.found);
        case BundleFault::Kind::FirmwareDiffers:
            return vek::translated(texts::kBundleFirmwareDiffers).arg(fault.expected, fault.found);
    }
    return {};
}

QString bundleNextStep() { return vek::translated(texts::kBundleNextStep); }

}  // namespace vek::station
