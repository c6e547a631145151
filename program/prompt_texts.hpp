// The texts of the prompt line on row 9, drawn first by the help panel and then again on
// every pass of the main loop, as code page 437 bytes made when the program is built.
#pragma once

#include "screen/cp437_text.hpp"

namespace vorandexis::prompt_text {

inline constexpr int kRow = 9;
// The input field, "░░░", stands at columns 57 to 59.
inline constexpr int kInputCol = 57;
inline constexpr auto kField = cp437("Type your choice here ░░░ and press ");
// With char_of(17) before it, the Enter key's symbol ◄─┘.
inline constexpr auto kEnterTail = cp437("─┘Enter.");
inline constexpr auto kInputField = cp437("░░░");

}  // namespace vorandexis::prompt_text
