// The text screen as the program sees it: 25 rows of 80 cells, each a code page 437
// byte and a PC colour attribute, one cursor and one pair of current colours.
// Pure: nothing here knows a terminal; the renderer shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorandexis {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
// The rows that a line end on row 24 or 25 scrolls; row 25 never moves.
inline constexpr int kScrollBottom = 24;

// PC attribute byte: bits 0-3 foreground, 4-6 background, 7 blink.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr int foreground_of(std::uint8_t attr) { return attr & 0x0F; }
constexpr int background_of(std::uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

// What the cursor looks like while it shows; the model keeps it so the renderer can
// send it with the cells.
enum class CursorShape { Hidden, Underline, Block };

class Screen {
public:
    Screen();

    // Blanks all 25 rows in the current colours; cursor to row 1, column 1.
    void clear();
    // Foreground 0 to 31 (16 to 31 blink), background 0 to 15 (8 to 15 show as 0 to 7).
    void set_color(int fg);
    void set_color(int fg, int bg);
    // Row 1 to 25, column 1 to 80; ends a pending cursor.
    void locate(int row, int col);
    // The line rule: a text that does not fit the rest of the row starts on the next one.
    void put_text(std::string_view text);
    void put_line(std::string_view text);
    // Column 1 of the next row, scrolling rows 1 to 24 when on row 24 or 25.
    void line_end();
    // One character by the line rule (a pending cursor first gets a line end).
    void put_char(std::uint8_t ch);
    // Writes a cell in the current colours without moving the cursor.
    void write_cell(int row, int col, std::uint8_t ch);

    const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
    int row() const { return row_; }
    // 81 while the cursor is pending after a text that ended in column 80.
    int col() const { return col_; }
    bool pending() const { return col_ > kCols; }
    std::uint8_t attribute() const { return attr_; }
    // Bumped by every scroll, so a caller holding positions can tell that rows moved.
    std::uint64_t scroll_count() const { return scrolls_; }
    // Changes with every write to the row (1 to 25), to a value no other write of any
    // screen has had: a renderer that saw the same value knows the row unchanged
    // without reading its cells.
    std::uint64_t row_version(int row) const { return row_versions_[static_cast<std::size_t>(row - 1)]; }
    // The version of the last write to any row: the same value twice means no row
    // changed in between.
    std::uint64_t version() const { return version_; }

    CursorShape cursor_shape() const { return cursor_shape_; }
    void set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }

private:
    static std::size_t index(int row, int col) { return static_cast<std::size_t>((row - 1) * kCols + (col - 1)); }
    void scroll_up();
    void touch(int row);

    std::array<Cell, kRows * kCols> cells_{};
    std::array<std::uint64_t, kRows> row_versions_{};
    std::uint64_t version_ = 0;
    std::uint64_t scrolls_ = 0;
    int row_ = 1;
    int col_ = 1;
    std::uint8_t attr_ = 0x07;
    CursorShape cursor_shape_ = CursorShape::Hidden;
};

}  // namespace vorandexis
