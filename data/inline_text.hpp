// A short text of a constant table kept in the row itself, so that the table holds no
// pointer for the loader to fix up at every start.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vorandexis {

template <std::size_t N>
struct InlineText {
    std::array<char, N> chars{};
    std::size_t size = 0;

    constexpr InlineText() = default;
    consteval InlineText(const char* text) {  // NOLINT: made from the literals of the table
        while (text[size] != '\0') {
            if (size == N) throw "a text longer than its column of the table";
            chars[size] = text[size];
            ++size;
        }
    }
    constexpr std::string_view view() const { return {chars.data(), size}; }
};

}  // namespace vorandexis
