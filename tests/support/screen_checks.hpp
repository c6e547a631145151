// Reading the screen model in tests: texts by position, written in UTF-8 as they show,
// and the colours they stand in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen/cp437_text.hpp"
#include "console/screen/screen.hpp"

namespace vorandexis::testing {

// The bytes of `length` cells from (row, col), as code page 437.
inline std::string text_at(const Screen& screen, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length && c <= kCols; ++c) text += static_cast<char>(screen.cell(row, c).ch);
    return text;
}

// The cells from (row, col) show `utf8` in foreground `fg` on background `bg`.
inline ::testing::AssertionResult shows(const Screen& screen, int row, int col, std::string_view utf8, int fg,
                                        int bg = 0) {
    const std::string expected = cp437_text(utf8);
    const int length = static_cast<int>(expected.size());
    const std::string actual = text_at(screen, row, col, length);
    if (actual != expected)
        return ::testing::AssertionFailure() << "row " << row << " col " << col << " holds \"" << actual
                                             << "\", expected \"" << expected << "\"";
    for (int i = 0; i < length; ++i) {
        const Cell& cell = screen.cell(row, col + i);
        if (foreground_of(cell.attr) != fg || background_of(cell.attr) != bg)
            return ::testing::AssertionFailure()
                   << "row " << row << " col " << (col + i) << " colour " << foreground_of(cell.attr) << " on "
                   << background_of(cell.attr) << ", expected " << fg << " on " << bg;
    }
    return ::testing::AssertionSuccess();
}

// Columns first..last of a row hold blanks only (in any colour).
inline bool blank(const Screen& screen, int row, int first = 1, int last = kCols) {
    for (int c = first; c <= last; ++c)
        if (screen.cell(row, c).ch != ' ') return false;
    return true;
}

}  // namespace vorandexis::testing
