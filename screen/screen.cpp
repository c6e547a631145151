// The screen model: the line rule, the pending cursor and the scroll of rows 1 to 24.
#include "screen/screen.hpp"

#include <algorithm>
#include <atomic>

namespace vorandexis {

namespace {

// Versions are counted per thread, each thread in a range of its own, so that a write
// costs no atomic operation and no two writes anywhere share a version.
std::atomic<std::uint64_t> g_threads{0};
constinit thread_local std::uint64_t t_last_version = 0;

std::uint64_t next_version() {
    if (t_last_version == 0) t_last_version = (g_threads.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
    return ++t_last_version;
}

}  // namespace

Screen::Screen() { clear(); }

void Screen::touch(int row) { row_versions_[static_cast<std::size_t>(row - 1)] = version_ = next_version(); }

void Screen::clear() {
    cells_.fill(Cell{' ', attr_});
    for (int row = 1; row <= kRows; ++row) touch(row);
    row_ = 1;
    col_ = 1;
}

void Screen::set_color(int fg) {
    // Foregrounds 16 to 31 are 0 to 15 blinking.
    const int blink = (fg & 0x10) ? 0x80 : 0;
    attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | blink | (fg & 0x0F));
}

void Screen::set_color(int fg, int bg) {
    set_color(fg);
    // Backgrounds 8 to 15 show as 0 to 7: the top bit is the blink bit, not colour.
    attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((bg & 0x07) << 4));
}

void Screen::locate(int row, int col) {
    row_ = std::clamp(row, 1, kRows);
    col_ = std::clamp(col, 1, kCols);
}

void Screen::put_text(std::string_view text) {
    const int n = static_cast<int>(text.size());
    // A text that does not fit in the rest of the row starts on the next one; from a
    // pending cursor (column 81) that is every text.
    if (n > 0 && col_ != 1 && n > 81 - col_) line_end();
    if (n > 0 && !pending() && n <= 81 - col_) {
        // The whole text fits in the rest of the row: no character meets a pending
        // cursor, and the row is written once.
        // The colour read once: a byte written to a cell could be the colour, as far as
        // the compiler knows, and reading it again for each would keep the loop slow.
        const std::uint8_t attr = attr_;
        Cell* at = &cells_[index(row_, col_)];
        for (char c : text) *at++ = Cell{static_cast<std::uint8_t>(c), attr};
        col_ += n;
        touch(row_);
        return;
    }
    for (char c : text) put_char(static_cast<std::uint8_t>(c));
}

void Screen::put_line(std::string_view text) {
    put_text(text);
    line_end();
}

void Screen::put_char(std::uint8_t ch) {
    if (pending()) line_end();
    cells_[index(row_, col_)] = Cell{ch, attr_};
    touch(row_);
    ++col_;
}

void Screen::write_cell(int row, int col, std::uint8_t ch) {
    cells_[index(row, col)] = Cell{ch, attr_};
    touch(row);
}

void Screen::line_end() {
    col_ = 1;
    if (row_ >= kScrollBottom) {
        // From row 24, and from row 25 too, the scroll region moves up and the cursor
        // lands on its last row.
        scroll_up();
        row_ = kScrollBottom;
    } else {
        ++row_;
    }
}

void Screen::scroll_up() {
    auto first = cells_.begin();
    std::copy(first + kCols, first + kScrollBottom * kCols, first);
    std::fill(first + (kScrollBottom - 1) * kCols, first + kScrollBottom * kCols, Cell{' ', attr_});
    for (int row = 1; row <= kScrollBottom; ++row) touch(row);
    ++scrolls_;
}

}  // namespace vorandexis
