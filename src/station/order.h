#pragma once
// A production order: which units a line makes and with which files, released
// once by a production engineer and never rewritten by the tool. The file is
// plain JSON a person can keep under version control:
//
//   {
//     "format": "vektool-order",
//     "version": 1,
//     "order": "OP-0412",
//     "quantity": 500,
//     "configuration": { "file": "frota.json", "sha256": "<64 hex>" },
//                   (or { "preset": "norvale", "sha256": "<64 hex>" })
//     "firmware": { "version": "4.0.2.47", "sha256": "<64 hex>" },
//     "retest_limit": 3,
//     "released_by": "ana",
//     "released_at": "2026-12-11T15:00:00Z"
//   }
//
// The configuration's SHA-256 is that of its 2,032-byte image, the bytes a
// unit receives: a file re-indented still matches, a value changed does not;
// a preset is named by its image too, so a tool whose preset differs from the
// released one is refused as well. The configuration file sits beside the
// order file (its name has no folder). The firmware is the image this program
// carries, by version and SHA-256.
//
// Every run made under an order names the order file's own SHA-256, so a
// file edited after release shows in the records.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

#include "config/config_file.h"
#include "config/form_model.h"

namespace vek::station {

struct Order {
    static constexpr char kFormat[] = "vektool-order";
    static constexpr int kVersion = 1;
    static constexpr int kDefaultRetestLimit = 3;

    QString id;
    int quantity = 0;
    // One of the two: the configuration file's name (beside the order file),
    // or the preset's stored name ("default", "norvale").
    QString configFile;
    QString preset;
    QString configSha256;  // of the image, hex
    QString firmwareVersion;
    QString firmwareSha256;
    int retestLimit = kDefaultRetestLimit;
    QString releasedBy;
    QDateTime releasedAt;  // UTC

    // Where it was read from, and the SHA-256 of its bytes (hex): not part
    // of the document.
    QString path{};
    QString fileSha256{};
};

// The image's SHA-256 (hex) of a form, or nothing when the form is not one a
// unit could be written with.
std::optional<QString> imageSha256(const config::FormModel& form);
// The firmware this program carries.
QString carriedFirmwareVersion();
QString carriedFirmwareSha256();

// The document, keys in the order above, ending in "\n".
QByteArray orderJson(const Order& order);
// Read with the configuration file's own strictness: a key twice, a key
// unknown, a value of the wrong type, a format or version not this one.
std::variant<Order, config::FileError> parseOrder(const QByteArray& bytes);
// parseOrder on the file's bytes, with path and fileSha256 set; an error
// that is not about the text (missing, unreadable) comes with line 0 and no
// field.
std::variant<Order, config::FileError> loadOrder(const QString& path);

// Why the files at hand are not the released ones.
struct BundleFault {
    enum class Kind {
        ConfigMissing,     // file: the configuration file cannot be read
        ConfigRefused,     // file, found: it does not load (found: why)
        ConfigChanged,     // file, expected, found: its image differs
        PresetChanged,     // file (the preset), expected, found
        FirmwareDiffers,   // file (the version carried), expected, found
    };
    Kind kind;
    QString file;
    QString expected;
    QString found;
};

// What a station configures units with under `order`.
struct Bundle {
    config::FormModel form;
    // Where the configuration came from, and its file's bytes and their
    // SHA-256 (the records' own column); empty for a preset.
    QString source;
    QString path;
    QByteArray bytes;
    QString fileSha256;
};

// Checks the configuration named by `order` (the file beside it, or
// `configOverride` when given) and this program's firmware against the
// order, before anything is opened.
std::variant<Bundle, BundleFault> checkBundle(const Order& order, const QString& configOverride = {});

// Its stable key, for --json and the records ("config-changed").
const char* faultKey(BundleFault::Kind kind);
// The fault in the chosen language, one line; the next step apart.
QString describe(const BundleFault& fault);
QString bundleNextStep();

}  // namespace vek::station
