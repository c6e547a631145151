// Reading UTF-8: one character and the bytes it takes, at compile time or at run time,
// for the program's own texts and for text from outside alike.
#pragma once

#include <cstddef>
#include <string_view>

namespace vorandexis {

// One character of a UTF-8 text and the bytes it takes. A malformed sequence (a byte
// that starts none, one cut short, an overlong form, a surrogate, past U+10FFFF) is one
// byte of U+FFFD, which no code page 437 glyph is.
struct Utf8Char {
    char32_t code;
    std::size_t length;

    // Whether the bytes were no character (a U+FFFD written out takes three).
    constexpr bool malformed() const { return length == 1 && code == U'\uFFFD'; }
};

constexpr Utf8Char decode_utf8(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || at + length > text.size()) return {U'\uFFFD', 1};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {U'\uFFFD', 1};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms and surrogates are no characters.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return {U'\uFFFD', 1};
    return {code, length};
}

}  // namespace vorandexis
