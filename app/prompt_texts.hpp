// The texts of the prompt line on row 9, drawn first by the help panel and then again on
// every pass of the main loop. UTF-8 here; cp437_text makes them screen bytes.
#pragma once

#include <string_view>

namespace vorandexis::prompt_text {

inline constexpr int kRow = 9;
// The input field, "░░░", stands at columns 57 to 59.
inline constexpr int kInputCol = 57;
inline constexpr std::string_view kField = "Type your choice here ░░░ and press ";
// With char_of(17) before it, the Enter key's symbol ◄─┘.
inline constexpr std::string_view kEnterTail = "─┘Enter.";
inline constexpr std::string_view kInputField = "░░░";

}  // namespace vorandexis::prompt_text
