// Reading UTF-8: one character and the bytes it takes, at compile time or at run time,
// for the program's own texts and for text from outside alike; and whether a text needs
// reading at all, every byte of it of one kind.
#pragma once

#include <algorithm>
#include <array>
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

// Whether `keeps` keeps every byte of `text` (as an unsigned char). Lines come by the
// million and nearly all of them are plain ASCII, so this is told before any of them is
// read a character at a time, with no branch on a byte: in blocks of sixteen bytes, or
// of eight for a shorter text, each of which the compiler makes one vector step, the
// last block overlapping the one before it (a byte tested twice changes nothing).
// Nothing is stored to be read back wider, which would wait for the stores.
template <typename Keeps>
bool every_byte(std::string_view text, Keeps keeps) {
    const auto blocks = [&]<std::size_t kBlock>() {
        // Each lane 1 while every byte tested in it was kept (a byte, not a bool: GCC
        // vectorises the one and not the other).
        std::array<unsigned char, kBlock> lanes;
        lanes.fill(1);
        const auto test = [&](const char* block) {
            for (std::size_t i = 0; i < kBlock; ++i)
                lanes[i] &= static_cast<unsigned char>(keeps(static_cast<unsigned char>(block[i])));
        };
        for (std::size_t at = 0; at + kBlock < text.size(); at += kBlock) test(text.data() + at);
        test(text.data() + text.size() - kBlock);
        unsigned char all = 1;
        for (const unsigned char lane : lanes) all &= lane;
        return all == 1;
    };
    if (text.size() >= 16) return blocks.template operator()<16>();
    if (text.size() >= 8) return blocks.template operator()<8>();
    return std::all_of(text.begin(), text.end(), [&](char c) { return keeps(static_cast<unsigned char>(c)); });
}

}  // namespace vorandexis
