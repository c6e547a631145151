// Control characters in text from outside, escaped for a terminal; UTF-8 sequences.
#include "cli/shown_text.hpp"

#include <cstdint>

namespace vorandexis {

// `i` must be inside the text. An ASCII byte gives 0 as well, so callers deal with ASCII first.
std::size_t utf8_sequence_at(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the later bytes are read, or a sequence cut off at the end would be read
    // past it.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

std::string shown_text(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            shown += static_cast<char>(c);
            ++i;
            continue;
        }
        const std::size_t length = c >= 0x80 ? utf8_sequence_at(text, i) : 0;
        if (length > 0 && is_c1_control(text, i, length)) {
            const auto code = static_cast<std::uint8_t>(text[i + 1]);
            shown += "\\u00";
            shown += kHex[code >> 4];
            shown += kHex[code & 0xF];
        } else if (length > 0) {
            shown += text.substr(i, length);
        } else if (c == 0x1B) {
            shown += "\\e";
        } else {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xF];
        }
        // A bad byte moves on by one only, so a valid character right after it is still
        // recognised.
        i += length > 0 ? length : 1;
    }
    return shown;
}

}  // namespace vorandexis
