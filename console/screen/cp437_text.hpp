// The program's texts are written in UTF-8 in the source, so they read as they show;
// the screen holds code page 437 bytes.
#pragma once

#include <string>
#include <string_view>

namespace vorandexis {

// The code page 437 bytes of a UTF-8 text. Every character must exist in the code page;
// one that does not becomes '?', so a slip shows on the screen instead of vanishing.
std::string cp437_text(std::string_view utf8);

}  // namespace vorandexis
