#include "console/terminal/renderer.hpp"

#include <algorithm>

#include "console/screen/cp437.hpp"
#include "console/terminal/terminal_modes.hpp"

namespace vorandexis {

namespace {

// The ANSI colour number of each PC colour: the PC counts blue, green, red as bits
// 0, 1, 2, ANSI counts red, green, blue.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Gaps of up to this many unchanged cells in one row are bridged by sending them again
// when that is shorter than a cursor move.
constexpr int kMaxBridge = 8;

void append_number(std::string& out, int n) { out += std::to_string(n); }

std::string cursor_position(int row, int col) {
    std::string s = "\x1b[";
    append_number(s, row);
    if (col != 1) {
        s += ';';
        append_number(s, col);
    }
    s += 'H';
    return s;
}

void append_glyph(std::string& out, std::uint8_t ch) { append_utf8(out, cp437_to_unicode(ch)); }

std::size_t index_of(int row, int col) { return static_cast<std::size_t>((row - 1) * kCols + (col - 1)); }

}  // namespace

std::string sgr_for(std::uint8_t attr) {
    const int fg = foreground_of(attr);
    std::string s = "\x1b[0;";
    if (blinks(attr)) s += "5;";
    // Bright colours as 90 to 97, not as bold: bold changes the font on many terminals.
    append_number(s, (fg < 8 ? 30 : 90) + kAnsiOf[fg & 7]);
    s += ';';
    append_number(s, 40 + kAnsiOf[background_of(attr)]);
    s += 'm';
    return s;
}

std::string Renderer::start() {
    std::string out(kClearBlack);
    invalidate();
    need_clear_ = false;
    cursor_row_ = 1;
    cursor_col_ = 1;
    // The terminal's modes hide the cursor.
    cursor_visible_ = false;
    return out;
}

void Renderer::invalidate() {
    redraw_all_ = true;
    need_clear_ = true;
    cursor_row_ = 0;
    cursor_col_ = 0;
    attr_.reset();
    cursor_visible_.reset();
    cursor_shape_.reset();
}

void Renderer::move_to(std::string& out, int row, int col) {
    if (cursor_row_ == row && cursor_col_ == col) return;
    std::string move = cursor_position(row, col);
    // A short gap in the same row, unchanged and in the colours in force, costs fewer
    // bytes sent again than a cursor move.
    if (cursor_row_ == row && cursor_col_ < col && col - cursor_col_ <= kMaxBridge && attr_) {
        std::string bridge;
        bool fits = true;
        for (int c = cursor_col_; c < col && fits; ++c) {
            const Cell& cell = shown_[index_of(row, c)];
            fits = cell.attr == *attr_;
            append_glyph(bridge, cell.ch);
        }
        if (fits && bridge.size() < move.size()) move = std::move(bridge);
    }
    out += move;
    cursor_row_ = row;
    cursor_col_ = col;
}

void Renderer::draw(std::string& out, int row, int col, const Cell& cell) {
    move_to(out, row, col);
    if (attr_ != cell.attr) {
        out += sgr_for(cell.attr);
        attr_ = cell.attr;
    }
    append_glyph(out, cell.ch);
    shown_[index_of(row, col)] = cell;
    if (col == kCols) {
        // With autowrap off some terminals leave the cursor on column 80, others past
        // it: it is placed again before anything else is written.
        cursor_row_ = 0;
        cursor_col_ = 0;
    } else {
        cursor_col_ = col + 1;
    }
}

std::string Renderer::present(const Screen& screen) {
    std::string out;
    if (need_clear_) {
        // After a resize or a stop the terminal may show anything, outside 80x25 too.
        out += kClearBlack;
        need_clear_ = false;
        cursor_row_ = 1;
        cursor_col_ = 1;
        attr_.reset();
    }
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            const Cell& cell = screen.cell(row, col);
            if (redraw_all_ || shown_[index_of(row, col)] != cell) draw(out, row, col, cell);
        }
    }
    redraw_all_ = false;

    const CursorShape shape = screen.cursor_shape();
    if (shape == CursorShape::Hidden) {
        if (cursor_visible_ != false) out += kCursorHidden;
        cursor_visible_ = false;
        return out;
    }
    // A pending cursor (column 81) shows on the last column of its row.
    const int col = std::min(screen.col(), kCols);
    if (cursor_row_ != screen.row() || cursor_col_ != col) {
        out += cursor_position(screen.row(), col);
        cursor_row_ = screen.row();
        cursor_col_ = col;
    }
    if (cursor_shape_ != shape) {
        out += shape == CursorShape::Block ? kCursorBlock : kCursorUnderline;
        cursor_shape_ = shape;
    }
    if (cursor_visible_ != true) out += kCursorVisible;
    cursor_visible_ = true;
    return out;
}

std::string Renderer::transcript(const Screen& screen) {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        std::optional<std::uint8_t> attr;
        for (int col = 1; col <= kCols; ++col) {
            const Cell& cell = screen.cell(row, col);
            if (attr != cell.attr) {
                out += sgr_for(cell.attr);
                attr = cell.attr;
            }
            append_glyph(out, cell.ch);
        }
        out += "\x1b[0m\r\n";
    }
    invalidate();
    return out;
}

}  // namespace vorandexis
