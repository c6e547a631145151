// Code page 437: writing a glyph as UTF-8 for the terminal.
#include "screen/cp437.hpp"

namespace vorandexis {

void append_utf8(std::string& out, char32_t c) {
    const Utf8Bytes u = utf8_bytes(c);
    out.append(u.bytes.data(), u.size);
}

}  // namespace vorandexis
