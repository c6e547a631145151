// Code page 437: the character set of the program's texts. Every byte draws as a
// glyph, the 32 below the space and 127 included, so cell content can never reach the
// terminal as a control character. The tables are constant expressions, so the
// program's texts are turned into bytes when it is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vorandexis {

namespace cp437_table {
// clang-format off

// The glyphs of bytes 0 to 31 (the PC shows these "control" bytes as symbols).
inline constexpr std::array<char32_t, 32> kLow = {
    U'\u0020', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// The glyphs of bytes 128 to 255: accented letters, box drawing, blocks, Greek and
// mathematical signs.
inline constexpr std::array<char32_t, 128> kHigh = {
    // 0x80
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 0x90
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // 0xA0
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 0xB0
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // 0xC0
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // 0xD0
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 0xE0
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // 0xF0
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Look-alikes that input methods produce for glyphs of the table.
struct Alias {
    char32_t from;
    std::uint8_t to;
};
inline constexpr std::array<Alias, 3> kAliases = {{
    {U'\u03B2', 0xE1},  // Greek small beta, drawn by the same glyph as the sharp s
    {U'\u03BC', 0xE6},  // Greek small mu for the micro sign
    {U'\u2126', 0xEA},  // ohm sign for capital omega
}};

// clang-format on
}  // namespace cp437_table

// The Unicode character that shows byte `b`. Bytes 0 and 255 are blank on the PC: 0
// shows as a space and 255 as a no-break space.
constexpr char32_t cp437_to_unicode(std::uint8_t b) {
    if (b < 0x20) return cp437_table::kLow[b];
    if (b < 0x7F) return b;
    if (b == 0x7F) return U'\u2302';
    return cp437_table::kHigh[b - 0x80];
}

// The byte whose glyph is `c`, for characters typed on the keyboard and for the
// program's texts; nothing when code page 437 has no such glyph. C0 and C1 control
// characters have none; the space maps to 32, so byte 0 is the one byte that does not
// come back from its own glyph. A few look-alikes that keyboards produce are accepted
// too (Greek small beta for the sharp s, Greek mu for the micro sign, the ohm sign for
// capital omega).
constexpr std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<std::uint8_t>(c);
    // Control characters have no glyph; below 0x80 only they are left.
    if (c < 0xA0) return std::nullopt;
    if (c == U'\u2302') return 0x7F;
    // Byte 0 shares the space's glyph and is never the answer: start at 1.
    for (std::size_t i = 1; i < cp437_table::kLow.size(); ++i) {
        if (cp437_table::kLow[i] == c) return static_cast<std::uint8_t>(i);
    }
    for (std::size_t i = 0; i < cp437_table::kHigh.size(); ++i) {
        if (cp437_table::kHigh[i] == c) return static_cast<std::uint8_t>(0x80 + i);
    }
    for (const cp437_table::Alias& a : cp437_table::kAliases) {
        if (a.from == c) return a.to;
    }
    return std::nullopt;
}

// The UTF-8 bytes of `c`, one to four; a surrogate or a value beyond U+10FFFF gives
// those of U+FFFD.
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
};
constexpr Utf8Bytes utf8_bytes(char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = U'\uFFFD';
    const auto byte = [](char32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
    if (c < 0x80) return {{byte(c)}, 1};
    if (c < 0x800) return {{byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))}, 2};
    if (c < 0x10000) return {{byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))}, 3};
    return {{byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
             byte(0x80 | (c & 0x3F))},
            4};
}

// Appends `c` as UTF-8, as utf8_bytes gives it.
void append_utf8(std::string& out, char32_t c);

// The one-character text of a code page 437 byte (16 and 17 are the arrows).
inline std::string char_of(int code) { return std::string(1, static_cast<char>(static_cast<std::uint8_t>(code))); }

}  // namespace vorandexis
