// Text read back from the escapes shown_text writes, as a script would undo them, written
// from the manual page's words and not from the program's code: nothing when the text
// holds a backslash that begins no escape.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorandexis::testing {

inline std::optional<std::string> read_back_shown(std::string_view shown) {
    std::string text;
    const auto hex = [&](std::size_t at, std::size_t digits) -> std::optional<std::uint32_t> {
        if (shown.size() < at + digits) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            const char c = shown[i];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        return value;
    };
    const auto utf8 = [&](std::uint32_t code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    for (std::size_t i = 0; i < shown.size();) {
        if (shown[i] != '\\') {
            text += shown[i++];
            continue;
        }
        if (i + 1 >= shown.size()) return std::nullopt;
        const char kind = shown[i + 1];
        if (kind == '\\' || kind == 'e') {
            text += kind == 'e' ? '\x1b' : '\\';
            i += 2;
            continue;
        }
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
        const std::optional<std::uint32_t> value = digits > 0 ? hex(i + 2, digits) : std::nullopt;
        if (!value) return std::nullopt;
        // \xNN is a byte as it was; the others a character, written in UTF-8.
        if (kind == 'x') {
            text += static_cast<char>(*value);
        } else {
            utf8(*value);
        }
        i += 2 + digits;
    }
    return text;
}

}  // namespace vorandexis::testing
