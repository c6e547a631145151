// Reading the screen model in tests: texts by position, written in UTF-8 as they show,
// and the colours they stand in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen/cp437.hpp"
#include "screen/screen.hpp"
#include "screen/utf8.hpp"

namespace vorandexis::testing {

// The code page 437 bytes of a UTF-8 text at run time, for the expected screens: a character the code page lacks
// becomes '?', so the slip shows.
inline std::string cp437_text(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = decode_utf8(utf8, i);
        bytes += static_cast<char>(unicode_to_cp437(c.code).value_or('?'));
        i += c.length;
    }
    return bytes;
}

// The bytes of `length` cells from (row, col), as code page 437.
inline std::string text_at(const Screen& screen, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length && c <= kCols; ++c) text += static_cast<char>(screen.cell(row, c).ch);
    return text;
}

// The bytes of a whole row (1 to 25).
inline std::string row_text(const Screen& screen, int row) { return text_at(screen, row, 1, kCols); }

// The cells from (row, col) show `utf8` in foreground `fg` on background `bg`.
inline ::testing::AssertionResult shows(const Screen& screen, int row, int col, std::string_view utf8, int fg,
                                        int bg = 0) {
    const std::string expected = cp437_text(utf8);
    const int length = static_cast<int>(expected.size());
    const std::string actual = text_at(screen, row, col, length);
    if (actual != expected)
        return ::testing::AssertionFailure()
               << "row " << row << " col " << col << " holds \"" << actual << "\", expected \"" << expected << "\"";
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

// Rows top..bottom, columns left..right of `got` look as in `want`: the same
// characters, in the same colours where they are not blanks; a blank shows only its
// background.
inline ::testing::AssertionResult same_area(const Screen& got, const Screen& want, int top, int bottom, int left,
                                            int right) {
    int wrong = 0;
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            const Cell& g = got.cell(row, col);
            const Cell& w = want.cell(row, col);
            const bool same =
                g.ch == w.ch && (g.ch == ' ' ? background_of(g.attr) == background_of(w.attr) : g.attr == w.attr);
            if (same) continue;
            if (++wrong <= 3) {
                result << "\n  " << row << "," << col << " holds '" << static_cast<char>(g.ch) << "' colour "
                       << foreground_of(g.attr) << " on " << background_of(g.attr) << ", expected '"
                       << static_cast<char>(w.ch) << "' colour " << foreground_of(w.attr) << " on "
                       << background_of(w.attr);
            }
        }
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return result << "\n  " << wrong << " cells differ";
}

// The result area, rows 11 to 24 from column 2 to 79.
inline ::testing::AssertionResult same_result_area(const Screen& got, const Screen& want) {
    return same_area(got, want, 11, 24, 2, 79);
}

}  // namespace vorandexis::testing
