// Control and invisible characters in text from outside, escaped for a terminal, and the
// backslash that begins an escape, so that every text can be read back.
#include "lookup/shown_text.hpp"

#include <array>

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

}  // namespace

bool is_hidden_character(char32_t code) {
    if (code >= 0x80 && code <= 0x9F) return true;
    for (const Range& range : kFormatCharacters) {
        if (code < range.first) return false;
        if (code <= range.last) return true;
    }
    return false;
}

std::string shown_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    shown_text_escape::escape(text, [&](std::string_view piece) { shown += piece; });
    return shown;
}

}  // namespace vorandexis
