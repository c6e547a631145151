// Code page 437: the character set of the program's texts. Every byte draws as a
// glyph, the 32 below the space and 127 included, so cell content can never reach the
// terminal as a control character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorandexis {

// The Unicode character that shows byte `b`. Bytes 0 and 255 are blank on the PC: 0
// shows as a space and 255 as a no-break space.
char32_t cp437_to_unicode(std::uint8_t b);

// The byte whose glyph is `c`, for characters typed on the keyboard; nothing when code
// page 437 has no such glyph. C0 and C1 control characters have none; the space maps
// to 32, so byte 0 is the one byte that does not come back from its own glyph. A few
// look-alikes that keyboards produce are accepted too (Greek small beta for the sharp
// s, Greek mu for the micro sign, the ohm sign for capital omega).
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);

// Appends `c` as UTF-8. A surrogate or a value beyond U+10FFFF is written as U+FFFD.
void append_utf8(std::string& out, char32_t c);

}  // namespace vorandexis
