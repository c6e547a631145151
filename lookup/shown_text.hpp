// Text from outside the program (arguments, the environment) as it goes into a message on
// a terminal: its control characters shown as escapes, so that none of them acts on the
// terminal (sets its title, colours, or moves the cursor), and its invisible characters
// too, so that none of them reorders or hides what the message says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/utf8.hpp"

namespace vorandexis {

// Whether a character shows as an escape: a C1 control (U+0080 to U+009F), or one of
// Unicode's format characters and separators (general categories Cf, Zl and Zp: the
// bidirectional controls, the zero-width characters, the soft hyphen, the line and
// paragraph separators, the tags), which a terminal shows as nothing or lets act on
// the text around them. (The C0 controls and DEL are the callers' own.)
bool is_hidden_character(char32_t code);

namespace shown_text_escape {

inline constexpr char kHex[] = "0123456789abcdef";

// The bytes that stay as they are wherever they stand: the printable ASCII but the
// backslash.
constexpr bool is_plain(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '\\'; }

// The escape, piece by piece into `put`: the text's runs that stay as they are, and each
// escape in their place.
template <typename Put>
inline void escape(std::string_view text, Put&& put) {
    // Nearly every text has nothing to escape: one pass tells, and it goes out whole.
    if (every_byte(text, [](unsigned char c) { return is_plain(c); })) {
        put(text);
        return;
    }
    std::size_t kept = 0;  // where the run not yet put starts
    char code[12];
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (is_plain(c)) {
            ++i;
            continue;
        }
        const Utf8Char read = c >= 0x80 ? decode_utf8(text, i) : Utf8Char{c, 1};
        std::size_t size = 0;
        const auto hex = [&](char kind, std::uint32_t value, int digits) {
            code[size++] = '\\';
            code[size++] = kind;
            for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) code[size++] = kHex[(value >> shift) & 0xF];
        };
        if (c == '\\') {
            code[size++] = '\\';
            code[size++] = '\\';
        } else if (c == 0x1B) {
            code[size++] = '\\';
            code[size++] = 'e';
        } else if (c < 0x80 || read.malformed()) {
            hex('x', c, 2);
        } else if (is_hidden_character(read.code)) {
            if (read.code > 0xFFFF) {
                hex('U', read.code, 8);
            } else {
                hex('u', read.code, 4);
            }
        }
        if (size > 0) {
            put(text.substr(kept, i - kept));
            put(std::string_view(code, size));
            kept = i + read.length;
        }
        i += read.length;
    }
    put(text.substr(kept));
}

}  // namespace shown_text_escape

// `text` with every control and invisible character escaped: Esc as \e, the other C0
// controls, DEL and every byte that starts no valid UTF-8 sequence as \xNN, the hidden
// characters as \uNNNN (\UNNNNNNNN past U+FFFF), and a backslash as \\, so that the
// text read back from what is shown is the text. Everything else, valid UTF-8 included,
// stays as it is. The one escape of text from outside wherever it is written: messages,
// text answers, the tables' fields.
std::string shown_text(std::string_view text);
// The same, into the answers' output path (anything with put(std::string_view)), with
// nothing allocated.
template <typename Out>
void put_shown_text(Out& out, std::string_view text) {
    shown_text_escape::escape(text, [&](std::string_view piece) { out.put(piece); });
}

}  // namespace vorandexis
