// Control and invisible characters in text from outside, escaped for a terminal, and the
// backslash that begins an escape, so that every text can be read back.
#include "cli/shown_text.hpp"

#include <array>
#include <cstdint>

#include "screen/utf8.hpp"

namespace vorandexis {

namespace {

struct Range {
    char32_t first, last;
};

// Unicode 15.1's characters of the general categories Cf, Zl and Zp, in order; a test
// checks them against the Unicode data of the machine it runs on.
constexpr std::array<Range, 21> kFormatCharacters{{
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic number signs
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width space, non-joiner, joiner; left-to-right and right-to-left marks
    {0x2028, 0x202E},    // line and paragraph separators; bidirectional embeddings and overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // bidirectional isolates; deprecated format characters
    {0xFEFF, 0xFEFF},    // zero-width no-break space (byte order mark)
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol beams and slurs
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tags
}};

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

bool is_hidden_character(char32_t code) {
    if (code >= 0x80 && code <= 0x9F) return true;
    for (const Range& range : kFormatCharacters) {
        if (code < range.first) return false;
        if (code <= range.last) return true;
    }
    return false;
}

namespace {

// The escape, piece by piece into `put`: the text's runs that stay as they are, and each
// escape in their place.
template <typename Put>
void escape(std::string_view text, Put&& put) {
    std::size_t kept = 0;  // where the run not yet put starts
    char code[12];
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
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

}  // namespace

std::string shown_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    escape(text, [&](std::string_view piece) { shown += piece; });
    return shown;
}

void put_shown_text(OutputBuffer& out, std::string_view text) {
    escape(text, [&](std::string_view piece) { out.put(piece); });
}

}  // namespace vorandexis
