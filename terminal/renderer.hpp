// Brings a terminal up to date with the screen model: the difference between the screen
// last presented and the one now, in as few terminal bytes as it can. Pure: it returns
// strings, and the console writes each in one write, so the user never sees half an
// update.
//
// Cells are compared by what they show: a blank shows only its background, so blanks
// that differ in an invisible foreground or blink cost nothing. Rows whose cells did
// not change are skipped whole. Colours change only in the SGR parameters that differ;
// runs of blanks go out as an erase of characters when that is shorter than spaces;
// the cursor takes the shortest move (relative, carriage return, absolute, or the
// cells in between written again). The screen stands at the top-left corner of the
// terminal; autowrap is off, and after a glyph in column 80 the cursor is placed again
// absolutely, as terminals disagree on where it then stands.
//
// Colours follow the PC palette, bright foregrounds as SGR 90 to 97 (or the palette's
// exact values on a terminal with 24-bit colour). Glyphs are the UTF-8 forms of their
// code page 437 bytes; without UTF-8, each is one plain ASCII byte or one of the
// terminal's line-drawing set, so nothing reaches such a terminal that it could take
// for a control character.
//
// The sequences sent besides those of terminal_modes.hpp:
//   ESC [nX             erase n characters from the cursor in the background in force
//                       (the cursor stays)
//   ESC [nC ESC [nD     cursor n columns right, left; ESC [nA ESC [nB n rows up, down
//   CR                  cursor to column 1 of its row
//   ESC [r;cH           cursor to row r, column c, with the defaults 1 left out
//   ESC [...m           only the SGR parameters that change: 5 and 25 blink on and off,
//                       30-37, 90-97 or 38;2;R;G;B foreground, 40-47 or 48;2;R;G;B
//                       background, 0 first where a reset is shorter
//   ESC ( 0, ESC ( B    the line-drawing set in G0, and ASCII back (no UTF-8 only);
//                       every update and the transcript end with ASCII in G0
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/screen.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {

// What the terminal can show beyond the plain 16 colours and ASCII.
struct RenderOptions {
    // The locale's character set is UTF-8: glyphs go out as their UTF-8 forms.
    bool utf8 = true;
    // The terminal announces 24-bit colour.
    bool true_colour = false;
};

// The SGR sequence of a PC attribute, from a reset: "ESC[0;5;97;44m" for blinking
// white on blue (with 24-bit colour, the palette's exact values).
std::string sgr_for(std::uint8_t attr, bool true_colour = false);

// The exact colour of a PC palette entry, 0xRRGGBB: 0x0000AA blue, 0xAA5500 brown...
std::uint32_t pc_rgb(int colour);

// A number (not negative) as the decimal digits of a sequence's parameter.
void append_number(std::string& out, int n);

// How a code page 437 byte shows on a terminal without UTF-8: one byte of printable
// ASCII, or, where the terminal's line-drawing set has the shape (frames and lines,
// the shade, the diamond, the degree, plus-minus, less-equal, greater-equal, pi and
// pound signs, the centred dot), one byte of that set.
struct NarrowGlyph {
    char byte;
    bool line_drawing;
};
NarrowGlyph narrow_glyph(std::uint8_t ch);

namespace render_detail {
// Where an update's bytes are written, and the bytes each screen byte goes out as
// (renderer.cpp).
class Out;
struct Glyph;
struct ChangedCells;
}  // namespace render_detail

class Renderer {
public:
    // On a terminal in the state `from` (the program's modes just entered, unless told
    // otherwise): the first present() clears it and draws every cell that is not blank
    // black, so the first screen arrives in one write.
    explicit Renderer(RenderOptions options = {}, const ModesState& from = kEnter.leaves);
    // The terminal's colour and glyph mode, which the small-terminal notice draws in too.
    const RenderOptions& options() const { return options_; }
    // The changes since the last present(), and the cursor; "" when nothing changed.
    std::string present(const Screen& screen);
    // The same, appended to `out`: a string kept, with its room, from one update to the
    // next makes an update without an allocation.
    void present(const Screen& screen, std::string& out);
    // Forgets what the terminal shows (after a resize or a job-control stop): the next
    // present() clears the terminal and draws everything again.
    void invalidate();
    // How many rows of the screen the terminal has room for: 25, or 24 on a terminal of
    // 24 rows, where row 25 (the frame's bottom border alone) is left off and every
    // other row drawn as on 25. A change forgets what the terminal shows.
    void show_rows(int rows);
    // The last screen as lines for the shell's screen, each ended by CR LF, colours
    // reset at the end: printed there, the shell's prompt comes below its 25 rows and
    // what was there before stays in the scrollback.
    std::string transcript(const Screen& screen);

private:
    // The colours in force on the terminal: a PC foreground (-1 for the terminal's
    // default), background and blink.
    struct Pen {
        int fg;
        int bg;
        bool blink;
    };
    enum class Charset { Unknown, Ascii, LineDrawing };

    // The changes since the last update and the cursor, appended to `out`. Out of line:
    // the check before it is all that most wakes run.
    [[gnu::noinline]] void draw_changes(const Screen& screen, std::string& out);
    void draw_row(render_detail::Out& out, int row, const Cell* cells, const render_detail::ChangedCells& changed,
                  int next_row, int next_col);
    // The cheapest way from (from_row, from_col) to (row, col), and its length: a cursor
    // move, absolute or relative, or the cells in between written again when they show
    // right in the colours in force (with `row_cells`, the cells of that row). From_row
    // 0 while unknown; ties go to the absolute move.
    struct Move {
        enum class Kind { None, Absolute, Relative, Gap } kind;
        std::size_t length;
    };
    Move best_move(int from_row, int from_col, int row, int col, const Cell* row_cells) const;
    // The bytes of the cells from_col to col - 1 of a row, written again in the colours
    // in force, where they show right that way and are fewer than `best`; else `best`.
    std::size_t gap_length(int from_col, int col, const Cell* row_cells, std::size_t best) const;
    // The same glyph shape in the same colours, or two blanks on the same background:
    // a blank shows only its background.
    bool looks_alike(Cell a, Cell b) const;
    void move_to(render_detail::Out& out, int row, int col, const Cell* row_cells);
    void move_cursor(render_detail::Out& out, int row, int col, const Cell* row_cells);
    bool fits_pen(const Cell& cell) const;
    // The colours for the cell, where those in force do not show it right; change_pen
    // makes them, once set_pen has found them wrong.
    void set_pen(render_detail::Out& out, const Cell& cell);
    void change_pen(render_detail::Out& out, const Cell& cell);
    // A glyph's bytes, switching G0 first when the glyph needs the other set.
    static void put_glyph(render_detail::Out& out, const render_detail::Glyph& g, Charset& charset);
    void after_glyph(int row, int col);
    const std::array<render_detail::Glyph, 256>& glyphs() const;

    RenderOptions options_;
    // The glyph table of the mode, an array of 256 render_detail::Glyph.
    const void* glyph_table_;
    // What the last update left: the screen's version, and where its cursor stood in
    // which colours and shape. An update that finds them all the same sends nothing.
    struct Presented {
        std::uint64_t version;
        int row;
        int col;
        std::uint8_t attribute;
        CursorShape shape;
        bool operator==(const Presented&) const = default;
    };
    std::optional<Presented> presented_;
    bool need_clear_ = true;
    // The rows drawn: kRows, or one fewer.
    int rows_ = kRows;
    // The terminal cursor; row 0 while unknown.
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    // The colours in force; none while unknown.
    std::optional<Pen> pen_;
    Charset charset_ = Charset::Unknown;
    std::optional<bool> cursor_visible_;
    std::optional<CursorShape> cursor_shape_;
    // What the terminal shows, as far as it is known: the model's cells as last
    // presented, each looking as the terminal shows it.
    std::array<Cell, kRows * kCols> shown_{};
    // The version of each row of the screen last presented; 0 for none.
    std::array<std::uint64_t, kRows> presented_versions_{};
};

}  // namespace vorandexis
