// The JSON writer: separators and indentation by nesting level, and string escaping.
#include "cli/json_writer.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/shown_text.hpp"
#include "screen/utf8.hpp"

namespace vorandexis {

void write_json_string(std::ostream& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out << '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x80) {
            const Utf8Char read = decode_utf8(text, i);
            if (read.malformed()) {
                out << "\\ufffd";
            } else if (is_hidden_character(read.code)) {
                // Valid JSON as it is, but a terminal that shows it takes it for a control
                // or shows nothing of it; past U+FFFF as JSON writes it, in two halves.
                const auto escape = [&](std::uint32_t unit) {
                    out << "\\u" << kHex[unit >> 12] << kHex[(unit >> 8) & 0xF] << kHex[(unit >> 4) & 0xF]
                        << kHex[unit & 0xF];
                };
                if (read.code > 0xFFFF) {
                    escape(0xD800 + ((read.code - 0x10000) >> 10));
                    escape(0xDC00 + ((read.code - 0x10000) & 0x3FF));
                } else {
                    escape(read.code);
                }
            } else {
                out << text.substr(i, read.length);
            }
            i += read.length;
            continue;
        }
        switch (c) {
            case '"': out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            case '\b': out << "\\b"; break;
            case '\f': out << "\\f"; break;
            case '\n': out << "\\n"; break;
            case '\r': out << "\\r"; break;
            case '\t': out << "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out << "\\u00" << kHex[c >> 4] << kHex[c & 0xF];
                } else {
                    out << static_cast<char>(c);
                }
        }
        ++i;
    }
    out << '"';
}

void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty()) return;
    if (!levels_.back().empty) out_ << ',';
    levels_.back().empty = false;
    out_ << '\n' << std::string(2 * levels_.size(), ' ');
}

void JsonWriter::open(char bracket) {
    before_value();
    out_ << bracket;
    levels_.push_back({});
}

void JsonWriter::close(char bracket) {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty) out_ << '\n' << std::string(2 * levels_.size(), ' ');
    out_ << bracket;
    if (levels_.empty()) out_ << '\n';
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
    out_ << ": ";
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
    out_ << value;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    before_value();
    out_ << (value ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::null() {
    before_value();
    out_ << "null";
    return *this;
}

}  // namespace vorandexis
