// A strict little JSON reader for the tests: what the program writes is parsed back and
// compared as values, so a missing comma, a bad escape or a stray byte fails the parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vorandexis::testing {

// Parses a JSON text by recursive descent into a tree of values that a test then walks by key,
// index or type. parse() starts at value(), which picks object(), array(), string() or number() by
// the next byte that is not a blank; the first two call value() again for what they hold. All of
// them move one shared offset forward, and fail() reports it. The type is declared ahead because
// the containers name it and it holds them in turn.
struct JsonValue;
using JsonArray = std::vector<JsonValue>;
// Members in the order written, so that the order can be checked too.
using JsonObject = std::vector<std::pair<std::string, JsonValue>>;

struct JsonValue {
    // The containers sit behind shared pointers because JsonValue is still incomplete here; a
    // copied value therefore shares its elements with the original. The accessors below throw
    // std::bad_variant_access when asked for a type the value does not hold.
    std::variant<std::nullptr_t, bool, long long, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>>
        value;

    bool is_null() const { return std::holds_alternative<std::nullptr_t>(value); }
    bool boolean() const { return std::get<bool>(value); }
    long long number() const { return std::get<long long>(value); }
    const std::string& string() const { return std::get<std::string>(value); }
    const JsonArray& array() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
    const JsonObject& object() const { return *std::get<std::shared_ptr<JsonObject>>(value); }

    // The member of an object; throws when it is missing.
    const JsonValue& operator[](std::string_view key) const {
        // Members are searched in written order, so the first of two equal keys is found, while
        // keys() lists both.
        for (const auto& [name, member] : object()) {
            if (name == key) return member;
        }
        throw std::out_of_range("no member \"" + std::string(key) + "\"");
    }
    const JsonValue& operator[](std::size_t i) const { return array().at(i); }
    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        for (const auto& member : object()) names.push_back(member.first);
        return names;
    }
};

class JsonReader {
public:
    // The one value the text holds, with nothing but blanks around it.
    static JsonValue parse(std::string_view text) {
        JsonReader reader(text);
        JsonValue value = reader.value();
        // Blanks may follow the value, but nothing else: "1 2" fails at byte 2.
        reader.blanks();
        if (reader.at_ < text.size()) reader.fail("text after the value");
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Being noreturn, it lets value() end in a call to it without returning anything.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at byte " + std::to_string(at_));
    }
    void blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\t' || text_[at_] == '\r'))
            ++at_;
    }
    // Leaves the offset on the byte it returns, so callers may read that byte directly or step
    // over it.
    char peek() {
        blanks();
        if (at_ >= text_.size()) fail("unexpected end");
        return text_[at_];
    }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++at_;
    }
    // Moves on only when the whole word matches. It does not look at what follows: in "nullx" the
    // x is left for the caller, which refuses it.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    JsonValue value() {
        const char c = peek();
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') return {string()};
        if (word("null")) return {nullptr};
        if (word("true")) return {true};
        if (word("false")) return {false};
        if (c == '-' || (c >= '0' && c <= '9')) return {number()};
        fail("not a value");
    }

    JsonValue object() {
        expect('{');
        auto members = std::make_shared<JsonObject>();
        if (peek() == '}') {
            ++at_;
            return {members};
        }
        for (;;) {
            if (peek() != '"') fail("expected a key");
            std::string key = string();
            expect(':');
            members->emplace_back(std::move(key), value());
            if (peek() == '}') {
                ++at_;
                return {members};
            }
            // After a comma the loop insists on another key, so {"a":1,} fails; likewise [1,]
            // fails in value(), which finds the closing bracket.
            expect(',');
        }
    }

    JsonValue array() {
        expect('[');
        auto elements = std::make_shared<JsonArray>();
        if (peek() == ']') {
            ++at_;
            return {elements};
        }
        for (;;) {
            elements->push_back(value());
            if (peek() == ']') {
                ++at_;
                return {elements};
            }
            expect(',');
        }
    }

    // Integers only: the program writes no fractions.
    long long number() {
        // value() has already peeked, so the offset stands on a sign or a digit.
        const std::size_t start = at_;
        if (text_[at_] == '-') ++at_;
        if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') fail("a sign without digits");
        // "0" and "-0" pass, "01" does not.
        if (text_[at_] == '0' && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9')
            fail("a leading zero");
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        // The digits end at the first other byte, so "1.5" yields 1 and the caller then fails on
        // the dot. Digits beyond the range of long long make std::stoll throw std::out_of_range.
        return std::stoll(std::string(text_.substr(start, at_ - start)));
    }

    unsigned hex4() {
        // One check covers all four digits, so the loop reads without testing for the end.
        if (at_ + 4 > text_.size()) fail("a short \\u escape");
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            code <<= 4;
            if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
            else fail("a bad \\u escape");
        }
        return code;
    }

    // The leading byte carries the top bits and each further byte six more: 0xE9 becomes C3 A9,
    // and 0x20AC becomes E2 82 AC.
    static void append_utf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string string() {
        // Blanks are skipped only before the opening quote; from here on bytes are read directly,
        // so blanks inside the string are kept.
        expect('"');
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) fail("an unterminated string");
            // Unsigned, so that the bytes of UTF-8 text from 0x80 up do not turn negative and get
            // refused as control characters.
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c == '"') return out;
            if (c < 0x20) fail("a raw control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size()) fail("an unterminated escape");
            switch (text_[at_++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = hex4();
                    // A code point above 0xFFFF comes as two escapes, each half carrying ten bits.
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (!word("\\u")) fail("a lone high surrogate");
                        const unsigned low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF) fail("a bad low surrogate");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        fail("a lone low surrogate");
                    }
                    append_utf8(out, code);
                    break;
                }
                default: fail("an unknown escape");
            }
        }
    }

    // Only a view: the text must outlive the reader, which parse() keeps local. The resulting
    // values own their strings and do not depend on it.
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace vorandexis::testing
