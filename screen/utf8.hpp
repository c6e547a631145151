// Reading UTF-8: one character and the bytes it takes, at compile time or at run time,
// for the program's own texts and for text from outside alike; and whether a text needs
// reading at all, every byte of it of one kind.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// read a character at a time: sixteen bytes at a time, each block's bytes tested
// together and none of them branched on, which the compiler makes one vector step. A
// text shorter than a block is copied into one filled out with its own first byte, the
// last block of a longer one overlaps the block before it: a byte tested twice changes
// nothing.
template <typename Keeps>
bool every_byte(std::string_view text, Keeps keeps) {
    constexpr std::size_t kBlock = 16;
    if (text.empty()) return true;
    // Each lane 1 while every byte tested in it was kept (a byte, not a bool: GCC
    // vectorises the one and not the other).
    std::array<unsigned char, kBlock> kept;
    kept.fill(1);
    const auto test = [&](const char* block) {
        for (std::size_t i = 0; i < kBlock; ++i)
            kept[i] &= static_cast<unsigned char>(keeps(static_cast<unsigned char>(block[i])));
    };
    if (text.size() < kBlock) {
        std::array<char, kBlock> block;
        block.fill(text.front());
        std::memcpy(block.data(), text.data(), text.size());
        test(block.data());
    } else {
        for (std::size_t at = 0; at + kBlock < text.size(); at += kBlock) test(text.data() + at);
        test(text.data() + text.size() - kBlock);
    }
    const auto halves = std::bit_cast<std::array<std::uint64_t, 2>>(kept);
    return (halves[0] & halves[1]) == 0x0101010101010101U;
}

}  // namespace vorandexis
