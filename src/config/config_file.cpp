#include "config/config_file.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "config/config_image.h"
#include "config/config_texts.h"
#include "config/json_reader.h"
#include "config/record_layout.h"

namespace vek::config {

namespace {

using json::Json;
using json::Member;
using json::quoted;
using json::refuse;
using json::pathOf;
using json::requireObject;
using json::find;
using json::require;
using json::boolean;
using json::integer;
using json::exactlyOf;
using json::Refusal;

// ---------------------------------------------------------------------------
// Names of the document

constexpr const char* kFormatKey = "format";
constexpr const char* kVersionKey = "version";
constexpr const char* kPingKey = "ping_s";
constexpr const char* kA232Key = "rs232_a_baud";
constexpr const char* kB232Key = "rs232_b_baud";
constexpr const char* kAlertsKey = "alerts";
constexpr const char* kRegisterKey = "register";
constexpr const char* kBuzzerKey = "buzzer";
constexpr const char* kEntryKey = "entry";
constexpr const char* kExitKey = "exit";
constexpr const char* kDuringKey = "during";
constexpr const char* kAcpBlock = "ACP";
constexpr const char* kAcnBlock = "ACN";

// In Field order, from the rule table.
constexpr std::array<const char*, FieldCount> kFieldKeys = [] {
    std::array<const char*, FieldCount> keys{};
    for (std::size_t f = 0; f < FieldCount; ++f) keys[f] = layout::kRules[f].key;
    return keys;
}();

// In Group order.
constexpr std::array<const char*, GroupCount> kGroupKeys{"VMX", "VCH", "RPX", "OSC", "BGL"};

template <std::size_t N>
std::string listOf(const std::array<std::uint16_t, N>& table, unsigned factor) {
    std::string out;
    for (std::uint16_t v : table) {
        if (!out.empty()) out += ", ";
        out += std::to_string(v * factor);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Writing

void appendQuoted(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += kHex[u >> 4];
                out += kHex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// A box holding a plain number is saved as that number; anything else is
// kept as the text it was, quoted, so the file shows what the form held.
void appendFieldValue(std::string& out, const std::string& text) {
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!digits) {
        appendQuoted(out, text);
        return;
    }
    const std::size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
    out += text.substr(first);
}

template <std::size_t N>
std::string comboValue(int index, const std::array<std::uint16_t, N>& table, unsigned factor) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) return "null";
    return std::to_string(table[static_cast<std::size_t>(index)] * factor);
}

const char* flag(bool ticked) { return ticked ? "true" : "false"; }

// ---------------------------------------------------------------------------
// Reading: from the parsed document to the form

// The combo index whose table value, times `factor`, is written as `literal`.
template <std::size_t N>
int tableIndex(const Json& v, const std::string& path, const std::array<std::uint16_t, N>& table, unsigned factor) {
    const std::string& literal = integer(v, path);
    for (std::size_t i = 0; i < N; ++i)
        if (std::to_string(table[i] * factor) == literal) return static_cast<int>(i);
    refuse(v.line, path, quoted(text::kFileNotOneOf, {literal, listOf(table, factor)}));
}

class Reader {
public:
    FormModel read(const Json& root) {
        requireObject(root, "");
        // The format and its version come first: a newer document may hold
        // keys this one does not know, and that is the better message.
        checkFormat(require(root, "", kFormatKey));
        json::checkVersion(require(root, "", kVersionKey), kVersionKey, kFormatVersion);

        std::initializer_list<const char*> keys = {kFormatKey, kVersionKey, kPingKey, kA232Key, kB232Key, kAlertsKey};
        std::vector<const char*> all(keys);
        all.insert(all.end(), kFieldKeys.begin(), kFieldKeys.end());
        exactlyOf(root, "", all, [&](std::size_t i, const Json& v, const std::string& path) {
            switch (i) {
            case 0:
            case 1: break;  // checked above
            case 2: form_.ping = tableIndex(v, path, kPingTable, 1); break;
            case 3: form_.a232 = tableIndex(v, path, kBaudTable, 100); break;
            case 4: form_.b232 = tableIndex(v, path, kBaudTable, 100); break;
            case 5: alerts(v, path); break;
            default: {
                const auto f = static_cast<Field>(i - keys.size());
                form_.text[f] = integer(v, path);
                lines_[f] = v.line;
            }
            }
        });
        return form_;
    }

    int lineOf(Field f) const { return lines_[f]; }

private:
    FormModel form_;
    std::array<int, FieldCount> lines_{};

    static void checkFormat(const Json& v) {
        json::string(v, kFormatKey);
        if (v.text != kFormatName) refuse(v.line, kFormatKey, quoted(text::kFileWrongFormat, {v.text, kFormatName}));
    }

    void alerts(const Json& v, const std::string& path) {
        std::vector<const char*> keys{kAcpBlock, kAcnBlock};
        keys.insert(keys.end(), kGroupKeys.begin(), kGroupKeys.end());
        exactlyOf(v, path, keys, [&](std::size_t i, const Json& block, const std::string& blockPath) {
            if (i == 0) pair(block, blockPath, form_.evAcp, form_.bzAcp);
            else if (i == 1) pair(block, blockPath, form_.evAcn, form_.bzAcn);
            else group(block, blockPath, static_cast<Group>(i - 2));
        });
    }

    static void pair(const Json& v, const std::string& path, bool& reg, bool& buzzer) {
        exactlyOf(v, path, {kRegisterKey, kBuzzerKey}, [&](std::size_t i, const Json& b, const std::string& p) {
            (i == 0 ? reg : buzzer) = boolean(b, p);
        });
    }

    void group(const Json& v, const std::string& path, Group g) {
        bool evIn = false, evOut = false;
        std::array<bool, 3> buzzer{};  // entry, exit, during
        exactlyOf(v, path, {kRegisterKey, kBuzzerKey}, [&](std::size_t i, const Json& part, const std::string& p) {
            if (i == 0) {
                exactlyOf(part, p, {kEntryKey, kExitKey}, [&](std::size_t j, const Json& b, const std::string& q) {
                    (j == 0 ? evIn : evOut) = boolean(b, q);
                });
                return;
            }
            exactlyOf(part, p, {kEntryKey, kExitKey, kDuringKey},
                      [&](std::size_t j, const Json& b, const std::string& q) { buzzer[j] = boolean(b, q); });
            // The record's buzzer digit cannot say "during" with either of
            // the others; a form never shows it, so neither may a file.
            if (buzzer[2] && (buzzer[0] || buzzer[1])) refuse(part.line, p, text::kFileCoupling);
        });
        form_.setRegister(g, evIn, evOut);
        form_.setBuzzer(g, Buzzer::In, buzzer[0]);
        form_.setBuzzer(g, Buzzer::Out, buzzer[1]);
        form_.setBuzzer(g, Buzzer::During, buzzer[2]);
    }
};

}  // namespace

std::string toJson(const FormModel& form) {
    std::string out = "{\n";
    out += "  \"" + std::string(kFormatKey) + "\": ";
    appendQuoted(out, kFormatName);
    out += ",\n  \"" + std::string(kVersionKey) + "\": " + std::to_string(kFormatVersion) + ",\n";
    out += "  \"" + std::string(kPingKey) + "\": " + comboValue(form.ping, kPingTable, 1) + ",\n";
    out += "  \"" + std::string(kA232Key) + "\": " + comboValue(form.a232, kBaudTable, 100) + ",\n";
    out += "  \"" + std::string(kB232Key) + "\": " + comboValue(form.b232, kBaudTable, 100) + ",\n";
    for (int f = 0; f < FieldCount; ++f) {
        out += "  \"" + std::string(kFieldKeys[f]) + "\": ";
        appendFieldValue(out, form.text[f]);
        out += ",\n";
    }
    out += "  \"" + std::string(kAlertsKey) + "\": {\n";
    auto pairLine = [&](const char* block, bool reg, bool buzzer) {
        out += "    \"" + std::string(block) + "\": {\"" + kRegisterKey + "\": " + flag(reg) + ", \"" + kBuzzerKey +
               "\": " + flag(buzzer) + "},\n";
    };
    pairLine(kAcpBlock, form.evAcp, form.bzAcp);
    pairLine(kAcnBlock, form.evAcn, form.bzAcn);
    for (int i = 0; i < GroupCount; ++i) {
        const EventBoxes& b = form.group(Group(i));
        out += "    \"" + std::string(kGroupKeys[i]) + "\": {\n";
        out += "      \"" + std::string(kRegisterKey) + "\": {\"" + kEntryKey + "\": " + flag(b.evIn) + ", \"" +
               kExitKey + "\": " + flag(b.evOut) + "},\n";
        out += "      \"" + std::string(kBuzzerKey) + "\": {\"" + kEntryKey + "\": " + flag(b.bzIn) + ", \"" +
               kExitKey + "\": " + flag(b.bzOut) + ", \"" + kDuringKey + "\": " + flag(b.bzWh) + "}\n";
        out += i + 1 < GroupCount ? "    },\n" : "    }\n";
    }
    out += "  }\n}\n";
    return out;
}

std::variant<FormModel, FileError> fromJson(std::string_view text) {
    try {
        const Json root = json::parse(text);
        Reader reader;
        FormModel form = reader.read(root);
        // The same judgement as "CONFIGURAR": a file loads only as a form
        // that could be written.
        Image image{};
        if (const auto fault = encode(form, image)) {
            // The combos were already matched against their tables, so a
            // fault here is always about an edit box.
            const int line = fault->field < FieldCount ? reader.lineOf(fault->field) : 0;
            const std::string key = fault->field < FieldCount ? kFieldKeys[fault->field] : fault->name;
            std::string message = faultMessage(*fault);
            if (const std::string allowed = allowedText(*fault); !allowed.empty()) message += "\r\n" + allowed;
            return FileError{line, key, message, FileError::Kind::Refused, fault->value};
        }
        return form;
    } catch (const Refusal& r) {
        return r.error;
    }
}

std::string describe(const FileError& error) {
    std::string out;
    if (error.line > 0) out += quoted(text::kFileLine, {std::to_string(error.line)});
    if (!error.field.empty()) out += quoted(text::kFileField, {error.field});
    out += error.message;
    // One line: every run of line breaks or other control characters becomes
    // a single space.
    std::string line;
    line.reserve(out.size());
    bool gap = false;
    for (char c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            if (!gap) line += ' ';
            gap = true;
        } else {
            line += c;
            gap = false;
        }
    }
    return line;
}

}  // namespace vek::config
