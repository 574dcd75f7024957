#include "config/json_reader.h"

#include <unordered_map>
#include <utility>

#include "config/config_texts.h"
#include "text/text.h"

namespace vek::config::json {

void refuse(int line, std::string field, std::string message) {
    throw Refusal{FileError{line, std::move(field), std::move(message)}};
}

void refuseUnknownKey(int line, std::string field) { refuse(line, std::move(field), text::kFileUnknownKey); }
void refuseMissingKey(int line, std::string field) { refuse(line, std::move(field), text::kFileMissingKey); }

// Each placeholder of `pattern` takes the next value; inserted values are not scanned again.
constexpr std::size_t kQuotedMax = 60;
namespace {

std::string shortened(const std::string& value) {
    if (value.size() <= kQuotedMax) return value;
    std::size_t cut = kQuotedMax;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return value.substr(0, cut) + "… (" + std::to_string(value.size()) + " bytes)";
}

}  // namespace

std::string quoted(const char* pattern, std::initializer_list<std::string> values) {
    std::string v[2];
    std::size_t n = 0;
    for (const std::string& value : values)
        if (n < 2) v[n++] = shortened(value);
    return vek::fill(pattern, {v[0], v[1]});
}

namespace {

// Objects this deep are already far past anything the document holds; the
// bound keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 32;

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    Json document() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // the mark some editors put first
        skipSpace();
        if (atEnd()) refuse(line_, "", text::kFileEmpty);
        Json root = value(0);
        skipSpace();
        if (!atEnd()) fail(text::kFileTrailing);
        return root;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::string path_;  // the key whose value is being read

    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return s_[pos_]; }

    [[noreturn]] void fail(const char* message) { refuse(line_, path_, message); }

    [[noreturn]] void unexpected() {
        if (atEnd()) fail(text::kFileTruncated);
        const auto c = static_cast<unsigned char>(peek());
        std::string shown;
        if (c >= 0x21 && c < 0x7F) {
            shown = std::string("'") + static_cast<char>(c) + "'";
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            shown = std::string("0x") + kHex[c >> 4] + kHex[c & 0xF];
        }
        refuse(line_, path_, quoted(text::kFileUnexpected, {shown}));
    }

    void skipSpace() {
        while (!atEnd()) {
            const char c = peek();
            if (c == '\n') {
                ++line_;
            } else if (c == '\r') {
                // A lone CR ends a line too; CR LF counts once, at the LF.
                if (pos_ + 1 >= s_.size() || s_[pos_ + 1] != '\n') ++line_;
            } else if (c != ' ' && c != '\t') {
                return;
            }
            ++pos_;
        }
    }

    void expect(char c, const char* message) {
        skipSpace();
        if (atEnd()) fail(text::kFileTruncated);
        if (peek() != c) fail(message);
        ++pos_;
    }

    Json value(int depth) {
        skipSpace();
        if (atEnd()) fail(text::kFileTruncated);
        Json v;
        v.line = line_;
        switch (peek()) {
        case '{':
            if (depth >= kMaxDepth) fail(text::kFileTooDeep);
            v.kind = Json::Kind::Object;
            object(v, depth + 1);
            break;
        case '[':
            if (depth >= kMaxDepth) fail(text::kFileTooDeep);
            v.kind = Json::Kind::Array;
            array(v, depth + 1);
            break;
        case '"':
            v.kind = Json::Kind::String;
            v.text = string();
            break;
        case 't':
            v.kind = Json::Kind::Bool;
            v.boolean = true;
            word("true");
            break;
        case 'f':
            v.kind = Json::Kind::Bool;
            word("false");
            break;
        case 'n':
            word("null");
            break;
        default:
            v.kind = Json::Kind::Number;
            v.text = number();
        }
        return v;
    }

    void object(Json& v, int depth) {
        ++pos_;  // '{'
        const std::string outer = path_;
        std::unordered_map<std::string, int> seen;
        skipSpace();
        if (!atEnd() && peek() == '}') {
            ++pos_;
            return;
        }
        for (;;) {
            skipSpace();
            if (atEnd()) fail(text::kFileTruncated);
            if (peek() != '"') fail(text::kFileExpectedKey);
            Member m;
            m.line = line_;
            m.key = string();
            path_ = outer.empty() ? m.key : outer + "." + m.key;
            if (const auto [it, fresh] = seen.emplace(m.key, m.line); !fresh)
                refuse(m.line, path_, quoted(text::kFileDuplicate, {std::to_string(it->second)}));
            expect(':', text::kFileExpectedColon);
            m.value = value(depth);
            v.members.push_back(std::move(m));
            skipSpace();
            if (atEnd()) fail(text::kFileTruncated);
            if (peek() == ',') {
                ++pos_;
                path_ = outer;
                continue;
            }
            if (peek() != '}') fail(text::kFileExpectedObjectEnd);
            ++pos_;
            path_ = outer;
            return;
        }
    }

    void array(Json& v, int depth) {
        ++pos_;  // '['
        const std::string outer = path_;
        skipSpace();
        if (!atEnd() && peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            path_ = outer + "[" + std::to_string(v.items.size()) + "]";
            v.items.push_back(value(depth));
            skipSpace();
            if (atEnd()) fail(text::kFileTruncated);
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() != ']') fail(text::kFileExpectedArrayEnd);
            ++pos_;
            path_ = outer;
            return;
        }
    }

    void word(std::string_view w) {
        for (char c : w) {
            if (atEnd() || peek() != c) unexpected();
            ++pos_;
        }
    }

    std::size_t digits() {
        const std::size_t from = pos_;
        while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        return pos_ - from;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?, kept as written.
    std::string number() {
        const std::size_t from = pos_;
        if (!atEnd() && peek() == '-') ++pos_;
        if (atEnd()) fail(text::kFileTruncated);
        if (peek() < '0' || peek() > '9') {
            if (pos_ == from) unexpected();
            fail(text::kFileBadNumber);
        }
        if (peek() == '0') {
            ++pos_;
            if (!atEnd() && peek() >= '0' && peek() <= '9') fail(text::kFileBadNumber);
        } else {
            digits();
        }
        if (!atEnd() && peek() == '.') {
            ++pos_;
            if (digits() == 0) fail(atEnd() ? text::kFileTruncated : text::kFileBadNumber);
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++pos_;
            if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
            if (digits() == 0) fail(atEnd() ? text::kFileTruncated : text::kFileBadNumber);
        }
        return std::string(s_.substr(from, pos_ - from));
    }

    unsigned hex4() {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            if (atEnd()) fail(text::kFileTruncated);
            const char c = peek();
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else fail(text::kFileBadEscape);
            v = v * 16 + d;
            ++pos_;
        }
        return v;
    }

    static void putUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    unsigned escapedCodePoint() {
        const unsigned first = hex4();
        if (first >= 0xDC00 && first <= 0xDFFF) fail(text::kFileBadEscape);
        if (first < 0xD800 || first > 0xDBFF) return first;
        // A high surrogate must be followed by its low half.
        if (s_.substr(pos_, 2) != "\\u") fail(atEnd() ? text::kFileTruncated : text::kFileBadEscape);
        pos_ += 2;
        const unsigned second = hex4();
        if (second < 0xDC00 || second > 0xDFFF) fail(text::kFileBadEscape);
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    // One well-formed UTF-8 sequence: no overlong forms, no surrogates,
    // nothing past U+10FFFF.
    void utf8Sequence(std::string& out) {
        const auto lead = static_cast<unsigned char>(peek());
        int more;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            fail(text::kFileBadUtf8);
        }
        out += static_cast<char>(lead);
        ++pos_;
        for (int i = 0; i < more; ++i) {
            if (atEnd()) fail(text::kFileTruncated);
            const auto c = static_cast<unsigned char>(peek());
            if (c < lo || c > hi) fail(text::kFileBadUtf8);
            lo = 0x80;
            hi = 0xBF;
            out += static_cast<char>(c);
            ++pos_;
        }
    }

    std::string string() {
        ++pos_;  // opening quote
        std::string out;
        for (;;) {
            if (atEnd()) fail(text::kFileTruncated);
            const auto c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c < 0x20) fail(text::kFileControl);
            if (c >= 0x80) {
                utf8Sequence(out);
                continue;
            }
            ++pos_;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (atEnd()) fail(text::kFileTruncated);
            const char e = peek();
            ++pos_;
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': putUtf8(out, escapedCodePoint()); break;
            default: --pos_; fail(text::kFileBadEscape);
            }
        }
    }
};

}  // namespace

Json parse(std::string_view text) { return Parser(text).document(); }

std::string pathOf(const std::string& outer, const char* key) {
    return outer.empty() ? std::string(key) : outer + "." + key;
}

void requireObject(const Json& v, const std::string& path) {
    if (v.kind != Json::Kind::Object) refuse(v.line, path, text::kFileWantObject);
}

const Member* find(const Json& object, const char* key) {
    for (const Member& m : object.members)
        if (m.key == key) return &m;
    return nullptr;
}

const Json& require(const Json& object, const std::string& outer, const char* key) {
    const Member* m = find(object, key);
    if (!m) refuseMissingKey(object.line, pathOf(outer, key));
    return m->value;
}

bool boolean(const Json& v, const std::string& path) {
    if (v.kind != Json::Kind::Bool) refuse(v.line, path, text::kFileWantBool);
    return v.boolean;
}

const std::string& integer(const Json& v, const std::string& path) {
    if (v.kind != Json::Kind::Number || v.text.find_first_of(".eE") != std::string::npos)
        refuse(v.line, path, text::kFileWantInteger);
    return v.text;
}

const std::string& string(const Json& v, const std::string& path) {
    if (v.kind != Json::Kind::String) refuse(v.line, path, text::kFileWantText);
    return v.text;
}

void checkVersion(const Json& v, const char* key, int current) {
    const std::string& literal = integer(v, key);
    const std::string now = std::to_string(current);
    if (literal == now) return;
    // A larger number, however many digits it has, is a later version.
    const bool later = literal.size() > now.size() || (literal.size() == now.size() && literal > now);
    if (literal[0] != '-' && later) refuse(v.line, key, quoted(text::kFileNewerVersion, {literal, now}));
    refuse(v.line, key, quoted(text::kFileUnknownVersion, {literal}));
}

}  // namespace vek::config::json
