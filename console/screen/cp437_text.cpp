/*
 * Decodes one UTF-8 character per pass and appends exactly one byte for it, so the result never
 * outgrows the input.
 */
#include "console/screen/cp437_text.hpp"

#include "console/screen/cp437.hpp"

namespace vorandexis {

std::string cp437_text(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        ++i;
        // Each following byte adds its low six bits: C3 A9 starts as 3 and becomes 0xE9.
        for (; extra > 0 && i < utf8.size(); --extra, ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // ASCII skips the lookup, which has no glyph for control codes and would make them '?'.
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (const auto byte = unicode_to_cp437(code)) {
            bytes += static_cast<char>(*byte);
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

}  // namespace vorandexis
