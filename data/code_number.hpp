// The number of a code of three digits, an area code's or an exchange's, for tables kept
// by code. Inline: each line of a list asks it several times.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace vorandexis {

// Nothing for a text that is not three digits.
inline std::optional<std::size_t> code_number(std::string_view code) {
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0'); };
    if (code.size() != 3 || digit(code[0]) > 9 || digit(code[1]) > 9 || digit(code[2]) > 9) return std::nullopt;
    return digit(code[0]) * 100 + digit(code[1]) * 10 + digit(code[2]);
}

}  // namespace vorandexis
