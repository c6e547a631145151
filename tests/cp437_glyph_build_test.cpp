// Compiled by a test, not linked: a program text with a character that code page 437
// lacks, or longer than its table, must stop the build. Without a switch the texts
// are sound and the file compiles, so the failing builds fail for their own reason.
#include <array>

#include "screen/cp437_text.hpp"

namespace vorandexis {

#if defined(VORANDEXIS_MISSING_GLYPH)
// The euro sign came after the code page: the cent sign is byte 155.
constexpr auto kPrice = cp437("5 €");
#else
constexpr auto kPrice = cp437("5 ¢");
static_assert(kPrice.view() == "5 \x9B");
#endif

#if defined(VORANDEXIS_TEXT_TOO_LONG)
constexpr std::array<Cp437Text<4>, 2> kRows = {cp437("╔══╗"), cp437("║  ║ ")};
#else
constexpr std::array<Cp437Text<4>, 2> kRows = {cp437("╔══╗"), cp437("║  ║")};
static_assert(kRows[1].view() == "\xBA  \xBA");
#endif

}  // namespace vorandexis
