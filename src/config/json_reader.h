#pragma once
// The strict JSON reader under the configuration file: it keeps the line on
// which every value starts, so that a refusal can name it, and refuses what
// a lenient reader lets through (a key twice, text after the document, bad
// UTF-8, control characters, nesting past any real document's).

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

}  // namespace vek::config::json
