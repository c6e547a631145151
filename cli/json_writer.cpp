// The JSON writer: separators and indentation by nesting level, and string escaping.
#include "cli/json_writer.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "lookup/shown_text.hpp"
#include "screen/utf8.hpp"

namespace vorandexis {

namespace {

// The bytes a JSON string holds as they are: printable ASCII but for `"` and `\`.
constexpr std::array<bool, 256> stands_as_it_is() {
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x7F; ++b) plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
    return plain;
}
constexpr std::array<bool, 256> kStandsAsItIs = stands_as_it_is();

}  // namespace

void write_json_string(OutputBuffer& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.put('"');
    for (std::size_t i = 0; i < text.size();) {
        // A run of the characters that stand as they are, in one piece.
        std::size_t plain = i;
        while (plain < text.size() && kStandsAsItIs[static_cast<std::uint8_t>(text[plain])]) ++plain;
        if (plain > i) {
            out.put(text.substr(i, plain - i));
            i = plain;
            continue;
        }
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x80) {
            const Utf8Char read = decode_utf8(text, i);
            if (read.malformed()) {
                out.put("\\ufffd");
            } else if (is_hidden_character(read.code)) {
                // Valid JSON as it is, but a terminal that shows it takes it for a control
                // or shows nothing of it; past U+FFFF as JSON writes it, in two halves.
                const auto escape = [&](std::uint32_t unit) {
                    out.put("\\u").put(kHex[unit >> 12]).put(kHex[(unit >> 8) & 0xF]).put(kHex[(unit >> 4) & 0xF]);
                    out.put(kHex[unit & 0xF]);
                };
                if (read.code > 0xFFFF) {
                    escape(0xD800 + ((read.code - 0x10000) >> 10));
                    escape(0xDC00 + ((read.code - 0x10000) & 0x3FF));
                } else {
                    escape(read.code);
                }
            } else {
                out.put(text.substr(i, read.length));
            }
            i += read.length;
            continue;
        }
        switch (c) {
            case '"': out.put("\\\""); break;
            case '\\': out.put("\\\\"); break;
            case '\b': out.put("\\b"); break;
            case '\f': out.put("\\f"); break;
            case '\n': out.put("\\n"); break;
            case '\r': out.put("\\r"); break;
            case '\t': out.put("\\t"); break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out.put("\\u00").put(kHex[c >> 4]).put(kHex[c & 0xF]);
                } else {
                    out.put(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.put('"');
}

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (depth_ == 0) return;
    const bool first = empty_[depth_ - 1];
    empty_[depth_ - 1] = false;
    if (layout_ == JsonLayout::Lines) {
        if (!first) out_.put(", ");
        return;
    }
    if (!first) out_.put(',');
    out_.put('\n').blanks(2 * depth_);
}

void JsonWriter::open(char bracket) {
    before_value();
    out_.put(bracket);
    // Deeper than the answers go is a fault of the program, not of its input.
    if (depth_ == kDeepest) throw std::logic_error("JSON nested deeper than the writer holds");
    empty_[depth_++] = true;
}

void JsonWriter::close(char bracket) {
    const bool empty = empty_[--depth_];
    if (!empty && layout_ == JsonLayout::Indented) out_.put('\n').blanks(2 * depth_);
    out_.put(bracket);
    if (depth_ == 0) out_.put('\n');
}

JsonWriter& JsonWriter::begin_object() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::end_object() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::begin_array() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::end_array() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    before_value();
    write_json_string(out_, name);
    out_.put(": ");
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
    before_value();
    write_json_string(out_, text);
    return *this;
}

JsonWriter& JsonWriter::number(long long value) {
    before_value();
    out_.number(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    before_value();
    out_.put(value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::written(std::string_view value) {
    before_value();
    if (value.ends_with('\n')) value.remove_suffix(1);
    out_.put(value);
    return *this;
}

JsonWriter& JsonWriter::members(std::string_view object) {
    if (object.ends_with('\n')) object.remove_suffix(1);
    if (object.size() < 2) return *this;
    object = object.substr(1, object.size() - 2);
    if (object.empty()) return *this;
    before_value();
    out_.put(object);
    return *this;
}

JsonWriter& JsonWriter::null() {
    before_value();
    out_.put("null");
    return *this;
}

}  // namespace vorandexis
