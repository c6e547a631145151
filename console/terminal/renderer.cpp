// The renderer: what changed on the screen model since the last update, as the fewest
// terminal bytes it can find.
#include "console/terminal/renderer.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "console/screen/cp437.hpp"
#include "console/terminal/terminal_modes.hpp"

namespace vorandexis {

namespace render_detail {

// A short sequence built on the stack: moves and colour changes are compared by length
// before one is sent.
struct Short {
    // Left unset beyond `size`: this is built for every cell drawn.
    std::array<char, 48> bytes;
    std::size_t size = 0;

    Short() {}
    void append(std::string_view s) {
        for (char c : s) bytes[size++] = c;
    }
    void append(char c) { bytes[size++] = c; }
    void append(std::size_t n, char c) {
        for (std::size_t i = 0; i < n; ++i) bytes[size++] = c;
    }
    void append_number(int n) {
        char digits[12];
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        while (k > 0) bytes[size++] = digits[--k];
    }
    // CSI n X, the count left out where it is 1.
    void append_csi(int n, char final_byte) {
        append("\x1b[");
        if (n != 1) append_number(n);
        append(final_byte);
    }
    std::string_view view() const { return {bytes.data(), size}; }
};

enum class Needs : std::uint8_t { Either, Ascii, LineDrawing };

// A byte of the screen as the terminal is sent it.
struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    Needs needs = Needs::Either;
    // Shows nothing but the background.
    bool blank = false;
    // Equal for bytes that show alike.
    std::uint16_t look = 0;
};
}  // namespace render_detail

namespace {

// ---- glyphs -------------------------------------------------------------------------

// Without UTF-8, bytes 0 to 31 and 127 to 255 as one byte each, 16 to a row: the
// nearest printable ASCII, or a byte of the line-drawing set where the second string
// marks it with L. Double lines draw as single ones; the shades as . : # (plain ASCII,
// though the set has a shade: a terminal that lacks the set still shows them), blocks as
// # _ " |, arrows as > < ^ v.
constexpr std::string_view kLowBytes =
    " oOv`&^~#oOmfdd*"   // 0x00: blank, faces, suits (the diamond), bullets, notes, sun
    "><|!PS-|^v><m-^v";  // 0x10: arrows, pilcrow, section, bar, the right angle as a corner
constexpr std::string_view kLowLine =
    "....L..L........"
    "............L...";
constexpr char kHouse = '^';  // 0x7F
constexpr std::string_view kHighBytes =
    "CueaaaaceeeiiiAA"   // 0x80: accented letters
    "EaAooouuyOUc}YPf"   // 0x90: accented letters, currency (the pound sign)
    "aiounNao?--//!<>"   // 0xA0: accented letters, signs, fractions, guillemets
    ".:#xuuukkuxkjjjk"   // 0xB0: shades, lines
    "mvwtqnttmlvwtqnv"   // 0xC0: lines
    "vwwmmllnnjl#_||\""  // 0xD0: lines, blocks
    "aBG{EsutOOOd8oen"   // 0xE0: Greek letters (pi), infinity, intersection
    "=gzy||/~f~~vn2# ";  // 0xF0: signs, degree, dots, root, square, no-break space
constexpr std::string_view kHighLine =
    "................"
    "............L..."
    "................"
    "...LLLLLLLLLLLLL"
    "LLLLLLLLLLLLLLLL"
    "LLLLLLLLLLL....."
    "...L............"
    ".LLL....LLL.....";
static_assert(kLowBytes.size() == 32 && kLowLine.size() == 32);
static_assert(kHighBytes.size() == 128 && kHighLine.size() == 128);

// ASCII bytes that show the same whatever G0 holds. The line-drawing set replaces 0x5F
// to 0x7E, and some terminals (the Linux console, tmux) also + , - . and 0 (as arrows
// and a block).
constexpr bool same_in_both_sets(char b) { return (b >= 0x20 && b <= 0x2A) || b == 0x2F || (b >= 0x31 && b <= 0x5E); }

using render_detail::Glyph;
using render_detail::Needs;
using GlyphTable = std::array<Glyph, 256>;

bool is_blank_byte(std::uint8_t b) { return b == 0x00 || b == 0x20 || b == 0xFF; }

Glyph blank_glyph() {
    Glyph g;
    g.bytes[0] = ' ';
    g.size = 1;
    g.blank = true;
    g.look = ' ';
    return g;
}

const GlyphTable& utf8_glyphs() {
    static const GlyphTable table = [] {
        GlyphTable t{};
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            Glyph& g = t[byte];
            if (is_blank_byte(byte)) {
                g = blank_glyph();
                continue;
            }
            std::string s;
            append_utf8(s, cp437_to_unicode(byte));
            std::copy(s.begin(), s.end(), g.bytes.begin());
            g.size = static_cast<std::uint8_t>(s.size());
            g.look = byte;
        }
        return t;
    }();
    return table;
}

const GlyphTable& narrow_glyphs() {
    static const GlyphTable table = [] {
        GlyphTable t{};
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<std::uint8_t>(b);
            const NarrowGlyph n = narrow_glyph(byte);
            Glyph& g = t[byte];
            if (!n.line_drawing && n.byte == ' ') {
                g = blank_glyph();
                continue;
            }
            g.bytes[0] = n.byte;
            g.size = 1;
            g.needs = n.line_drawing ? Needs::LineDrawing : same_in_both_sets(n.byte) ? Needs::Either : Needs::Ascii;
            g.look = static_cast<std::uint16_t>((n.line_drawing ? 0x100 : 0) | static_cast<unsigned char>(n.byte));
        }
        return t;
    }();
    return table;
}

}  // namespace

const std::array<Glyph, 256>& Renderer::glyphs() const { return *static_cast<const GlyphTable*>(glyph_table_); }

Renderer::Renderer(RenderOptions options)
    : options_(options), glyph_table_(options.utf8 ? &utf8_glyphs() : &narrow_glyphs()) {}

namespace {

// ---- sequences ----------------------------------------------------------------------

// The ANSI colour number of each PC colour: the PC counts blue, green, red as bits
// 0, 1, 2, ANSI counts red, green, blue.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint32_t kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::string_view kLineDrawingSet = "\x1b(0";
constexpr std::string_view kAsciiSet = "\x1b(B";

void append_number(std::string& out, int n) {
    char digits[12];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) out += digits[--k];
}

// CSI n X, the count left out where it is 1.

using render_detail::Short;

void append_param(Short& params, std::string_view p) {
    if (params.size != 0) params.append(';');
    params.append(p);
}

void append_rgb(std::string& out, std::uint32_t rgb) {
    append_number(out, static_cast<int>((rgb >> 16) & 0xFF));
    out += ';';
    append_number(out, static_cast<int>((rgb >> 8) & 0xFF));
    out += ';';
    append_number(out, static_cast<int>(rgb & 0xFF));
}

// The SGR parameters of each PC colour as a foreground and as a background, in the
// 16 ANSI colours and in 24-bit colour.
struct ColourParams {
    std::array<std::string, 16> fg;
    std::array<std::string, 8> bg;
};

const ColourParams& colour_params(bool true_colour) {
    static const auto make = [](bool tc) {
        ColourParams p;
        for (int c = 0; c < 16; ++c) {
            std::string& f = p.fg[static_cast<std::size_t>(c)];
            if (tc) {
                f = "38;2;";
                append_rgb(f, kPcRgb[c]);
            } else {
                // Bright colours as 90 to 97, not as bold: bold changes the font on
                // many terminals.
                append_number(f, (c < 8 ? 30 : 90) + kAnsiOf[c & 7]);
            }
        }
        for (int c = 0; c < 8; ++c) {
            std::string& b = p.bg[static_cast<std::size_t>(c)];
            if (tc) {
                b = "48;2;";
                append_rgb(b, kPcRgb[c]);
            } else {
                append_number(b, 40 + kAnsiOf[c]);
            }
        }
        return p;
    };
    static const ColourParams ansi = make(false);
    static const ColourParams rgb = make(true);
    return true_colour ? rgb : ansi;
}

std::string_view fg_param(int fg, bool true_colour) {
    return colour_params(true_colour).fg[static_cast<std::size_t>(fg)];
}
std::string_view bg_param(int bg, bool true_colour) {
    return colour_params(true_colour).bg[static_cast<std::size_t>(bg)];
}

Short cursor_position(int row, int col) {
    Short s;
    s.append("\x1b[");
    if (row != 1) s.append_number(row);
    if (col != 1) {
        s.append(';');
        s.append_number(col);
    }
    s.append('H');
    return s;
}

std::size_t index_of(int row, int col) { return static_cast<std::size_t>((row - 1) * kCols + (col - 1)); }

static_assert(sizeof(Cell) == 2 && std::is_trivially_copyable_v<Cell>, "rows are compared as bytes");

}  // namespace

std::string sgr_for(std::uint8_t attr, bool true_colour) {
    std::string s = "\x1b[0;";
    if (blinks(attr)) s += "5;";
    s += fg_param(foreground_of(attr), true_colour);
    s += ';';
    s += bg_param(background_of(attr), true_colour);
    s += 'm';
    return s;
}

std::uint32_t pc_rgb(int colour) { return kPcRgb[colour & 0x0F]; }

NarrowGlyph narrow_glyph(std::uint8_t ch) {
    if (ch < 0x20) return {kLowBytes[ch], kLowLine[ch] == 'L'};
    if (ch < 0x7F) return {static_cast<char>(ch), false};
    if (ch == 0x7F) return {kHouse, false};
    return {kHighBytes[ch - 0x80u], kHighLine[ch - 0x80u] == 'L'};
}

// ---- state --------------------------------------------------------------------------

std::string Renderer::start() {
    // The clear goes out with the first screen, in the same write.
    invalidate();
    // The terminal's modes hide the cursor.
    cursor_visible_ = false;
    return {};
}

void Renderer::invalidate() {
    need_clear_ = true;
    cursor_row_ = 0;
    cursor_col_ = 0;
    pen_.reset();
    charset_ = Charset::Unknown;
    cursor_visible_.reset();
    cursor_shape_.reset();
}

// ---- cursor moves -------------------------------------------------------------------

namespace {

// The cheapest cursor move from a known position.
Short relative_move(int from_row, int from_col, int row, int col) {
    Short move;
    if (row > from_row) move.append_csi(row - from_row, 'B');
    if (row < from_row) move.append_csi(from_row - row, 'A');
    Short horizontal;
    if (col > from_col) horizontal.append_csi(col - from_col, 'C');
    if (col < from_col) horizontal.append_csi(from_col - col, 'D');
    Short from_left;
    from_left.append('\r');
    if (col > 1) from_left.append_csi(col - 1, 'C');
    move.append(from_left.size < horizontal.size ? from_left.view() : horizontal.view());
    return move;
}

std::size_t digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }
std::size_t csi_length(int n) { return n == 1 ? 3 : 3 + digits(n); }

std::size_t absolute_length(int row, int col) {
    return 3 + (row != 1 ? digits(row) : 0) + (col != 1 ? 1 + digits(col) : 0);
}

std::size_t relative_length(int from_row, int from_col, int row, int col) {
    const std::size_t vertical = row == from_row ? 0 : csi_length(std::abs(row - from_row));
    const std::size_t horizontal = col == from_col ? 0 : csi_length(std::abs(col - from_col));
    const std::size_t from_left = 1 + (col > 1 ? csi_length(col - 1) : 0);
    return vertical + std::min(horizontal, from_left);
}

}  // namespace

std::size_t Renderer::move_length(int from_row, int from_col, int row, int col, const Cell* row_cells) const {
    if (from_row == row && from_col == col) return 0;
    std::size_t best = absolute_length(row, col);
    if (from_row == 0) return best;
    best = std::min(best, relative_length(from_row, from_col, row, col));
    if (row_cells && from_row == row && from_col < col) {
        const GlyphTable& glyphs = this->glyphs();
        std::size_t gap = 0;
        for (int c = from_col; c < col; ++c) {
            const Cell& cell = row_cells[c - 1];
            gap += glyphs[cell.ch].size;
            if (!fits_pen(cell) || gap >= best) return best;
        }
        best = gap;
    }
    return best;
}

bool Renderer::fits_pen(const Cell& cell) const {
    if (!pen_) return false;
    const Glyph& g = glyphs()[cell.ch];
    const int bg = background_of(cell.attr);
    if (g.blank) return pen_->bg == bg;
    if (pen_->bg != bg || pen_->fg != foreground_of(cell.attr) || pen_->blink != blinks(cell.attr)) return false;
    switch (g.needs) {
        case Needs::Either: return true;
        case Needs::Ascii: return charset_ == Charset::Ascii;
        case Needs::LineDrawing: return charset_ == Charset::LineDrawing;
    }
    return false;
}

Short Renderer::move_sequence(int row, int col, const Cell* row_cells) const {
    Short move;
    move.size = 0;
    if (cursor_row_ == row && cursor_col_ == col) return move;
    // The lengths first; only the shortest is built.
    const std::size_t absolute = absolute_length(row, col);
    if (cursor_row_ == 0) return cursor_position(row, col);
    const std::size_t best = move_length(cursor_row_, cursor_col_, row, col, row_cells);
    if (best == absolute) return cursor_position(row, col);
    if (best == relative_length(cursor_row_, cursor_col_, row, col))
        return relative_move(cursor_row_, cursor_col_, row, col);
    // The gap written again.
    const GlyphTable& glyphs = this->glyphs();
    for (int c = cursor_col_; c < col; ++c) {
        const Glyph& g = glyphs[row_cells[c - 1].ch];
        move.append(std::string_view(g.bytes.data(), g.size));
    }
    return move;
}

void Renderer::move_to(std::string& out, int row, int col, const Cell* row_cells) {
    if (cursor_row_ == row && cursor_col_ == col) return;
    out += move_sequence(row, col, row_cells).view();
    cursor_row_ = row;
    cursor_col_ = col;
}

// ---- colours and glyphs -------------------------------------------------------------

void Renderer::set_pen(std::string& out, const Cell& cell) {
    const Glyph& g = glyphs()[cell.ch];
    const int fg = foreground_of(cell.attr);
    const int bg = background_of(cell.attr);
    const bool blink = blinks(cell.attr);
    // A blank needs only its background; its foreground and blink do not show.
    const bool shows_fg = !g.blank;
    const bool tc = options_.true_colour;
    if (pen_ && pen_->bg == bg && (!shows_fg || (pen_->fg == fg && pen_->blink == blink))) return;

    Short changes;
    if (pen_) {
        if (shows_fg && pen_->blink != blink) append_param(changes, blink ? "5" : "25");
        if (shows_fg && pen_->fg != fg) append_param(changes, fg_param(fg, tc));
        if (pen_->bg != bg) append_param(changes, bg_param(bg, tc));
        if (changes.size == 0) return;
    }
    // From a reset every parameter is set again; shorter where blink goes off.
    Short reset;
    reset.append('0');
    if (shows_fg && blink) append_param(reset, "5");
    if (shows_fg) append_param(reset, fg_param(fg, tc));
    append_param(reset, bg_param(bg, tc));

    out += "\x1b[";
    if (pen_ && changes.size <= reset.size) {
        out += changes.view();
        if (shows_fg) {
            pen_->fg = fg;
            pen_->blink = blink;
        }
        pen_->bg = bg;
    } else {
        out += reset.view();
        pen_ = Pen{shows_fg ? fg : -1, bg, shows_fg && blink};
    }
    out += 'm';
}

void Renderer::append_glyph(std::string& out, const Glyph& g, Charset& charset) {
    if (g.needs == Needs::Ascii && charset != Charset::Ascii) {
        out += kAsciiSet;
        charset = Charset::Ascii;
    } else if (g.needs == Needs::LineDrawing && charset != Charset::LineDrawing) {
        out += kLineDrawingSet;
        charset = Charset::LineDrawing;
    }
    out.append(g.bytes.data(), g.size);
}

void Renderer::put_glyph(std::string& out, const Cell& cell) { append_glyph(out, glyphs()[cell.ch], charset_); }

void Renderer::after_glyph(int row, int col) {
    if (col == kCols) {
        // With autowrap off some terminals leave the cursor on column 80, others past
        // it: it is placed again before anything else is written.
        cursor_row_ = 0;
        cursor_col_ = 0;
    } else {
        cursor_row_ = row;
        cursor_col_ = col + 1;
    }
}

// ---- one row ------------------------------------------------------------------------

void Renderer::draw_row(std::string& out, int row, const Cell* cells, const bool* changed, int next_row, int next_col) {
    const GlyphTable& glyphs = this->glyphs();
    int col = 1;
    for (;;) {
        while (col <= kCols && !changed[col - 1]) ++col;
        if (col > kCols) return;
        const Cell& cell = cells[col - 1];
        move_to(out, row, col, cells);
        set_pen(out, cell);
        if (!glyphs[cell.ch].blank) {
            put_glyph(out, cell);
            // The rest of a run of changed glyphs in the same colours, up to column 79,
            // goes out as it is.
            while (col + 1 < kCols && changed[col]) {
                const Cell& next = cells[col];
                const Glyph& g = glyphs[next.ch];
                if (g.blank || next.attr != cell.attr ||
                    !(g.needs == Needs::Either || g.needs == glyphs[cell.ch].needs))
                    break;
                out.append(g.bytes.data(), g.size);
                ++col;
            }
            after_glyph(row, col);
            ++col;
            continue;
        }

        // Blanks in this background from here up to the last changed one among them:
        // spaces, or an erase of characters, which leaves the cursor where it is.
        const int bg = background_of(cell.attr);
        int last = col;
        for (int c = col + 1; c <= kCols && glyphs[cells[c - 1].ch].blank && background_of(cells[c - 1].attr) == bg;
             ++c)
            if (changed[c - 1]) last = c;
        const int count = last - col + 1;
        Short erase;
        erase.append_csi(count, 'X');
        {
            // What each way costs includes the move to whatever is drawn next.
            int target_row = row;
            int target_col = last + 1;
            while (target_col <= kCols && !changed[target_col - 1]) ++target_col;
            const Cell* target_cells = cells;
            if (target_col > kCols) {
                target_row = next_row;
                target_col = next_col;
                target_cells = nullptr;
            }
            std::size_t after_spaces = 0;
            std::size_t after_erase = 0;
            if (target_row != 0) {
                after_erase = move_length(cursor_row_, cursor_col_, target_row, target_col, target_cells);
                after_spaces = last == kCols ? absolute_length(target_row, target_col)
                                             : move_length(row, last + 1, target_row, target_col, target_cells);
            }
            if (erase.size + after_erase <= static_cast<std::size_t>(count) + after_spaces) {
                out += erase.view();
                col = last + 1;
                continue;
            }
        }
        out.append(static_cast<std::size_t>(count), ' ');
        after_glyph(row, last);
        col = last + 1;
    }
}

// ---- present ------------------------------------------------------------------------

std::string Renderer::present(const Screen& screen) {
    std::string out;
    present(screen, out);
    return out;
}

void Renderer::present(const Screen& screen, std::string& out) {
    if (need_clear_) {
        // After a resize or a stop the terminal may show anything, outside 80x25 too.
        // The clear leaves every cell blank black, which the model's blank black cells
        // then need nothing more.
        // With 24-bit colour the clear's black is the palette's black too, or cleared
        // cells and cells drawn black would differ on a terminal whose own black is not
        // 000000.
        if (options_.true_colour) {
            out += "\x1b[0;";
            out += bg_param(0, true);
            out += "m\x1b[H\x1b[2J";
        } else {
            out += kClearBlack;
        }
        need_clear_ = false;
        shown_.fill(Cell{' ', 0x07});
        presented_versions_.fill(0);
        cursor_row_ = 1;
        cursor_col_ = 1;
        pen_ = Pen{-1, 0, false};
    }

    // Which cells look different; rows equal byte for byte are skipped whole.
    const GlyphTable& glyphs = this->glyphs();
    std::array<std::array<bool, kCols>, kRows> changed;
    std::array<int, kRows + 1> first_changed{};
    for (int row = 1; row <= kRows; ++row) {
        // A row written since the last update, and only such a row, has its cells read.
        std::uint64_t& seen = presented_versions_[static_cast<std::size_t>(row - 1)];
        if (screen.row_version(row) == seen) continue;
        seen = screen.row_version(row);
        const Cell* now = &screen.cell(row, 1);
        Cell* was = &shown_[index_of(row, 1)];
        if (std::memcmp(now, was, sizeof(Cell) * kCols) == 0) continue;
        auto& mask = changed[static_cast<std::size_t>(row - 1)];
        for (int c = 0; c < kCols; ++c) {
            const Cell a = now[c];
            const Cell b = was[c];
            if (a == b) {
                mask[static_cast<std::size_t>(c)] = false;
                continue;
            }
            const Glyph& ga = glyphs[a.ch];
            const Glyph& gb = glyphs[b.ch];
            const bool same = ga.blank || gb.blank
                                  ? ga.blank && gb.blank && background_of(a.attr) == background_of(b.attr)
                                  : ga.look == gb.look && a.attr == b.attr;
            mask[static_cast<std::size_t>(c)] = !same;
            if (!same && first_changed[static_cast<std::size_t>(row)] == 0)
                first_changed[static_cast<std::size_t>(row)] = c + 1;
        }
        std::memcpy(was, now, sizeof(Cell) * kCols);
    }

    // A page is a kilobyte or two: built without copying it as it grows.
    int rows_changed = 0;
    for (int row = 1; row <= kRows; ++row) rows_changed += first_changed[static_cast<std::size_t>(row)] != 0;
    if (rows_changed > 2) out.reserve(out.size() + static_cast<std::size_t>(rows_changed) * 96);

    const CursorShape shape = screen.cursor_shape();
    const bool show = shape != CursorShape::Hidden;
    const int final_row = screen.row();
    // A pending cursor (column 81) shows on the last column of its row.
    const int final_col = std::min(screen.col(), kCols);

    // The cursor does not wander over the screen while it is drawn: it is hidden first
    // when the update hides it, or draws anywhere but on the row where the cursor
    // stands and the row where it ends (typing and editing a reply keep it showing).
    bool draws_elsewhere = false;
    for (int row = 1; row <= kRows; ++row)
        if (first_changed[static_cast<std::size_t>(row)] != 0 && row != final_row && row != cursor_row_)
            draws_elsewhere = true;
    if (cursor_visible_ != false && (!show || draws_elsewhere)) {
        out += kCursorHidden;
        cursor_visible_ = false;
    }

    for (int row = 1; row <= kRows; ++row) {
        if (first_changed[static_cast<std::size_t>(row)] == 0) continue;
        int next_row = 0;
        int next_col = 0;
        for (int r = row + 1; r <= kRows && next_row == 0; ++r) {
            if (first_changed[static_cast<std::size_t>(r)] != 0) {
                next_row = r;
                next_col = first_changed[static_cast<std::size_t>(r)];
            }
        }
        if (next_row == 0 && show) {
            next_row = final_row;
            next_col = final_col;
        }
        draw_row(out, row, &screen.cell(row, 1), changed[static_cast<std::size_t>(row - 1)].data(), next_row, next_col);
    }
    // ASCII is in G0 between updates, whatever comes next (a stop, a signal, the end).
    if (charset_ == Charset::LineDrawing) {
        out += kAsciiSet;
        charset_ = Charset::Ascii;
    }

    if (!show) return;
    move_to(out, final_row, final_col, &screen.cell(final_row, 1));
    // What is typed next echoes in the colours in force on the model: set on the
    // terminal now, an echo is its glyph alone.
    set_pen(out, Cell{'A', screen.attribute()});
    if (cursor_shape_ != shape) {
        out += shape == CursorShape::Block ? kCursorBlock : kCursorUnderline;
        cursor_shape_ = shape;
    }
    if (cursor_visible_ != true) out += kCursorVisible;
    cursor_visible_ = true;
}

// ---- the last screen for the shell ----------------------------------------------------

std::string Renderer::transcript(const Screen& screen) {
    std::string out;
    Charset charset = charset_;
    for (int row = 1; row <= kRows; ++row) {
        std::optional<std::uint8_t> attr;
        for (int col = 1; col <= kCols; ++col) {
            const Cell& cell = screen.cell(row, col);
            if (attr != cell.attr) {
                out += sgr_for(cell.attr, options_.true_colour);
                attr = cell.attr;
            }
            if (options_.utf8) {
                append_utf8(out, cp437_to_unicode(cell.ch));
                continue;
            }
            append_glyph(out, narrow_glyphs()[cell.ch], charset);
        }
        out += "\x1b[0m\r\n";
    }
    // The shell gets its ASCII back.
    if (!options_.utf8 && charset != Charset::Ascii) out += kAsciiSet;
    invalidate();
    return out;
}

}  // namespace vorandexis
