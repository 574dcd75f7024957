#pragma once
// The strict JSON reader under the configuration file: it keeps the line on
// which every value starts, so that a refusal can name it, and refuses what
// a lenient reader lets through (a key twice, text after the document, bad
// UTF-8, control characters, nesting past any real document's).

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"

namespace vek::config::json {

// Thrown by the reader and by whoever reads the document it made: the first
// thing wrong, where it is.
struct Refusal {
    FileError error;
};

[[noreturn]] void refuse(int line, std::string field, std::string message);
[[noreturn]] void refuseUnknownKey(int line, std::string field);
[[noreturn]] void refuseMissingKey(int line, std::string field);

// `pattern`'s placeholders take `values` in turn, each shortened when long:
// a file may hold a megabyte in one string or number, and a refusal that
// quotes it must stay a line a person reads.
std::string quoted(const char* pattern, std::initializer_list<std::string> values);

struct Member;

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    int line = 0;
    bool boolean = false;
    std::string text;  // a string's content, or a number as written
    std::vector<Json> items;
    std::vector<Member> members;
};

struct Member {
    std::string key;
    int line = 0;
    Json value;
};

// The document `text` holds; throws Refusal.
Json parse(std::string_view text);

// Reading the document: each refuses, naming the key's path
// ("alerts.VMX.buzzer") and the line, what is not as the document needs it.
std::string pathOf(const std::string& outer, const char* key);
void requireObject(const Json& v, const std::string& path);
const Member* find(const Json& object, const char* key);
const Json& require(const Json& object, const std::string& outer, const char* key);
bool boolean(const Json& v, const std::string& path);
// A number with no fraction or exponent, as written.
const std::string& integer(const Json& v, const std::string& path);
const std::string& string(const Json& v, const std::string& path);
// A document's version: `current`, or refused as newer or unknown.
void checkVersion(const Json& v, const char* key, int current);

// Walks an object whose keys are exactly `keys`: the first unknown key in
// document order is refused, `each(index, value, path)` runs for every
// member in document order, then the first missing key is refused.
template <typename Each>
void exactlyOf(const Json& object, const std::string& outer, const std::vector<const char*>& keys, Each each) {
    requireObject(object, outer);
    std::vector<bool> present(keys.size(), false);
    for (const Member& m : object.members) {
        const auto it = std::find_if(keys.begin(), keys.end(), [&](const char* k) { return m.key == k; });
        const std::string path = pathOf(outer, m.key.c_str());
        if (it == keys.end()) refuseUnknownKey(m.line, path);
        const auto index = static_cast<std::size_t>(it - keys.begin());
        present[index] = true;
        each(index, m.value, path);
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!present[i]) refuseMissingKey(object.line, pathOf(outer, keys[i]));
}

}  // namespace vek::config::json
