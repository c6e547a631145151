// Brings a terminal up to date with the screen model: the difference between the screen
// last presented and the one now, as terminal bytes. Pure: it returns strings, and the
// console writes each in one write, so the user never sees half an update.
//
// Only cells that changed are sent; the cursor is moved only where the next changed
// cell is not where the terminal cursor already stands, and colours only where the
// attribute changes. Colours follow the PC palette, bright foregrounds as SGR 90 to
// 97; glyphs are the UTF-8 forms of their code page 437 bytes. The screen stands at
// the top-left corner of the terminal; autowrap is off, and after a glyph in column 80
// the cursor is placed again, as terminals disagree on where it then stands.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/screen/screen.hpp"

namespace vorandexis {

// The SGR sequence of a PC attribute, from a reset: "ESC[0;5;97;44m" for blinking
// white on blue.
std::string sgr_for(std::uint8_t attr);

// What the terminal can show beyond the plain 16 colours and ASCII.
struct RenderOptions {
    // The locale's character set is UTF-8: glyphs go out as their UTF-8 forms.
    bool utf8 = true;
    // The terminal announces 24-bit colour.
    bool true_colour = false;
};

class Renderer {
public:
    explicit Renderer(RenderOptions options = {}) : options_(options) {}

    // A blank terminal, on a terminal whose modes are set (alternate screen, autowrap
    // off, cursor hidden); the next present() draws every cell.
    std::string start();
    // The changes since the last present(), and the cursor; "" when nothing changed.
    std::string present(const Screen& screen);
    // Forgets what the terminal shows (after a resize or a job-control stop): the next
    // present() clears the terminal and draws everything again.
    void invalidate();
    // The last screen as lines for the shell's screen, each ended by CR LF, colours
    // reset at the end: printed there, the shell's prompt comes below its 25 rows and
    // what was there before stays in the scrollback.
    std::string transcript(const Screen& screen);

private:
    void move_to(std::string& out, int row, int col);
    void draw(std::string& out, int row, int col, const Cell& cell);

    RenderOptions options_;
    // What the terminal shows, as far as it is known.
    std::array<Cell, kRows * kCols> shown_{};
    bool redraw_all_ = true;
    bool need_clear_ = true;
    // The terminal cursor; row 0 while unknown.
    int cursor_row_ = 0;
    int cursor_col_ = 0;
    // The attribute in force; none while unknown.
    std::optional<std::uint8_t> attr_;
    std::optional<bool> cursor_visible_;
    std::optional<CursorShape> cursor_shape_;
};

}  // namespace vorandexis
