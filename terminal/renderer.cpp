// The renderer: what changed on the screen model since the last update, as the fewest
// terminal bytes it can find.
#include "terminal/renderer.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "screen/ansi_colour.hpp"
#include "screen/cp437.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {

namespace render_detail {

// The digits of a number that is not negative, written at `at`; returns their end.
constexpr std::size_t kMaxDigits = 10;
inline char* write_number(char* at, int n) {
    int digits = 1;
    for (int rest = n; rest >= 10; rest /= 10) ++digits;
    char* const end = at + digits;
    for (char* p = end; p != at; n /= 10) *--p = static_cast<char>('0' + n % 10);
    return end;
}

enum class Needs : std::uint8_t { Either, Ascii, LineDrawing };

// A byte of the screen as the terminal is sent it.
struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    Needs needs = Needs::Either;
    // Shows nothing but the background.
    bool blank = false;
    // Equal for the bytes that show alike (in ASCII, many bytes show as the same
    // character).
    std::uint16_t shape = 0;

    std::string_view text() const { return {bytes.data(), size}; }
};
// Where an update's bytes go: the end of the caller's string, written in place. The
// pieces are a few bytes each (a glyph, a sequence): each makes sure of its room, and
// the string is lengthened a stretch at a time, where appending every piece would call
// the library for each. At the end the string is cut to what was written (on the way out
// of an exception too); its room stays for the next update.
class Out {
public:
    explicit Out(std::string& s) : s_(s), p_(s.data() + s.size()), end_(p_) {}
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    ~Out() { s_.resize(static_cast<std::size_t>(p_ - s_.data())); }

    void put(char c) {
        room(1);
        *p_++ = c;
    }
    void put(std::string_view text) {
        room(text.size());
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
    }
    void put(std::size_t n, char c) {
        room(n);
        std::memset(p_, c, n);
        p_ += n;
    }
    // The glyph's bytes: all four copied, its own counted.
    void put(const Glyph& g) {
        room(g.bytes.size());
        std::memcpy(p_, g.bytes.data(), g.bytes.size());
        p_ += g.size;
    }
    void put_number(int n) {
        room(kMaxDigits);
        p_ = write_number(p_, n);
    }
    // CSI n X, the count left out where it is 1.
    void put_csi(int n, char final_byte) {
        put("\x1b[");
        if (n != 1) put_number(n);
        put(final_byte);
    }

private:
    void room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) lengthen(n);
    }
    void lengthen(std::size_t n) {
        static constexpr std::size_t kStretch = 1024;
        const auto used = static_cast<std::size_t>(p_ - s_.data());
        s_.resize(used + std::max(n, kStretch));
        p_ = s_.data() + used;
        end_ = s_.data() + s_.size();
    }

    std::string& s_;
    char* p_;
    char* end_;
};

// Which cells of a row look different from what the terminal shows.
struct ChangedCells {
    std::array<bool, kCols> at{};

    // The first changed column from `col` (1 to 81) on, or 81.
    int next(int col) const {
        while (col <= kCols && !at[static_cast<std::size_t>(col - 1)]) ++col;
        return col;
    }
    // The last changed column up to `col`; there must be one.
    int last_within(int col) const {
        while (!at[static_cast<std::size_t>(col - 1)]) --col;
        return col;
    }
    // The first column from `col` on that did not change, or 81.
    int next_unchanged(int col) const {
        while (col <= kCols && at[static_cast<std::size_t>(col - 1)]) ++col;
        return col;
    }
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

constexpr bool is_blank_byte(std::uint8_t b) { return b == 0x00 || b == 0x20 || b == 0xFF; }

constexpr Glyph blank_glyph() {
    Glyph g;
    g.bytes[0] = ' ';
    g.size = 1;
    g.blank = true;
    return g;
}

// Made by the compiler: the table is in the program as it is, with nothing to build at
// every start.
constexpr GlyphTable kUtf8Glyphs = [] {
    GlyphTable t{};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        Glyph& g = t[byte];
        if (is_blank_byte(byte)) {
            g = blank_glyph();
            continue;
        }
        const Utf8Bytes u = utf8_bytes(cp437_to_unicode(byte));
        g.bytes = u.bytes;
        g.size = u.size;
        g.shape = byte;
    }
    return t;
}();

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
            g.shape = static_cast<std::uint16_t>((n.line_drawing ? 0x100 : 0) | static_cast<unsigned char>(n.byte));
        }
        return t;
    }();
    return table;
}

}  // namespace

const std::array<Glyph, 256>& Renderer::glyphs() const { return *static_cast<const GlyphTable*>(glyph_table_); }

namespace {

// ---- sequences ----------------------------------------------------------------------

constexpr std::uint32_t kPcRgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::string_view kLineDrawingSet = "\x1b(0";
constexpr std::string_view kAsciiSet = "\x1b(B";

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
                append_number(f, ansi_foreground(c));
            }
        }
        for (int c = 0; c < 8; ++c) {
            std::string& b = p.bg[static_cast<std::size_t>(c)];
            if (tc) {
                b = "48;2;";
                append_rgb(b, kPcRgb[c]);
            } else {
                append_number(b, ansi_background(c));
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

using render_detail::ChangedCells;
using render_detail::Out;

void put_cursor_position(Out& out, int row, int col) {
    out.put("\x1b[");
    if (row != 1) out.put_number(row);
    if (col != 1) {
        out.put(';');
        out.put_number(col);
    }
    out.put('H');
}

std::size_t index_of(int row, int col) { return static_cast<std::size_t>((row - 1) * kCols + (col - 1)); }

}  // namespace

Renderer::Renderer(RenderOptions options, const ModesState& from)
    : options_(options),
      glyph_table_(options.utf8 ? &kUtf8Glyphs : &narrow_glyphs()),
      charset_(from.ascii_in_g0 ? Charset::Ascii : Charset::Unknown),
      cursor_visible_(from.cursor_visible) {}
std::string sgr_for(std::uint8_t attr, bool true_colour) {
    std::string s = "\x1b[0;";
    if (blinks(attr)) s += "5;";
    s += fg_param(foreground_of(attr), true_colour);
    s += ';';
    s += bg_param(background_of(attr), true_colour);
    s += 'm';
    return s;
}

void append_number(std::string& out, int n) {
    char digits[render_detail::kMaxDigits];
    out.append(digits, render_detail::write_number(digits, n));
}

std::uint32_t pc_rgb(int colour) { return kPcRgb[colour & 0x0F]; }

NarrowGlyph narrow_glyph(std::uint8_t ch) {
    if (ch < 0x20) return {kLowBytes[ch], kLowLine[ch] == 'L'};
    if (ch < 0x7F) return {static_cast<char>(ch), false};
    if (ch == 0x7F) return {kHouse, false};
    return {kHighBytes[ch - 0x80u], kHighLine[ch - 0x80u] == 'L'};
}

// ---- state --------------------------------------------------------------------------

void Renderer::show_rows(int rows) {
    rows = std::clamp(rows, kRows - 1, kRows);
    if (rows == rows_) return;
    rows_ = rows;
    invalidate();
}

void Renderer::invalidate() {
    need_clear_ = true;
    presented_.reset();
    cursor_row_ = 0;
    cursor_col_ = 0;
    pen_.reset();
    charset_ = Charset::Unknown;
    cursor_visible_.reset();
    cursor_shape_.reset();
}

// ---- cursor moves -------------------------------------------------------------------

namespace {

// The lengths every move is weighed by, looked up: a page weighs some ninety moves.
// Rows, columns and counts stay below 128.
struct MoveLengths {
    std::array<std::uint8_t, 128> digits{};
    // CSI n X, the count left out where it is 1.
    std::array<std::uint8_t, 128> csi{};
};
constexpr MoveLengths kMoveLengths = [] {
    MoveLengths m;
    for (int n = 0; n < 128; ++n) {
        m.digits[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n < 10 ? 1 : n < 100 ? 2 : 3);
        m.csi[static_cast<std::size_t>(n)] =
            static_cast<std::uint8_t>(n == 1 ? 3 : 3 + m.digits[static_cast<std::size_t>(n)]);
    }
    return m;
}();
static_assert(kRows < 128 && kCols < 128);

constexpr std::size_t digits(int n) { return kMoveLengths.digits[static_cast<std::size_t>(n)]; }
constexpr std::size_t csi_length(int n) { return kMoveLengths.csi[static_cast<std::size_t>(n)]; }

constexpr std::size_t absolute_length(int row, int col) {
    return 3 + (row != 1 ? digits(row) : 0) + (col != 1 ? 1 + digits(col) : 0);
}

// The cheapest cursor move from a known position: up or down, then across from where
// the cursor stands or from column 1.
constexpr std::size_t horizontal_length(int from_col, int col) {
    return col == from_col ? 0 : csi_length(col > from_col ? col - from_col : from_col - col);
}
constexpr std::size_t from_left_length(int col) { return 1 + (col > 1 ? csi_length(col - 1) : 0); }

constexpr std::size_t relative_length(int from_row, int from_col, int row, int col) {
    const std::size_t vertical = row == from_row ? 0 : csi_length(row > from_row ? row - from_row : from_row - row);
    return vertical + std::min(horizontal_length(from_col, col), from_left_length(col));
}

void put_relative_move(Out& out, int from_row, int from_col, int row, int col) {
    if (row > from_row) out.put_csi(row - from_row, 'B');
    if (row < from_row) out.put_csi(from_row - row, 'A');
    if (from_left_length(col) < horizontal_length(from_col, col)) {
        out.put('\r');
        if (col > 1) out.put_csi(col - 1, 'C');
        return;
    }
    if (col > from_col) out.put_csi(col - from_col, 'C');
    if (col < from_col) out.put_csi(from_col - col, 'D');
}

}  // namespace

std::size_t Renderer::gap_length(int from_col, int col, const Cell* row_cells, std::size_t best) const {
    // Every glyph is a byte or more: a gap of as many cells as the move's bytes loses.
    if (static_cast<std::size_t>(col - from_col) >= best) return best;
    const GlyphTable& glyphs = this->glyphs();
    std::size_t gap = 0;
    for (int c = from_col; c < col; ++c) {
        const Cell& cell = row_cells[c - 1];
        gap += glyphs[cell.ch].size;
        if (gap >= best || !fits_pen(cell)) return best;
    }
    return gap;
}

inline Renderer::Move Renderer::best_move(int from_row, int from_col, int row, int col, const Cell* row_cells) const {
    if (from_row == row && from_col == col) return {Move::Kind::None, 0};
    Move best{Move::Kind::Absolute, absolute_length(row, col)};
    if (from_row == 0) return best;
    if (const std::size_t relative = relative_length(from_row, from_col, row, col); relative < best.length)
        best = {Move::Kind::Relative, relative};
    if (row_cells && from_row == row && from_col < col) {
        if (const std::size_t gap = gap_length(from_col, col, row_cells, best.length); gap < best.length)
            best = {Move::Kind::Gap, gap};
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

inline bool Renderer::looks_alike(Cell a, Cell b) const {
    if (a == b) return true;
    const Glyph& ga = glyphs()[a.ch];
    const Glyph& gb = glyphs()[b.ch];
    if (ga.blank || gb.blank) return ga.blank && gb.blank && background_of(a.attr) == background_of(b.attr);
    return ga.shape == gb.shape && a.attr == b.attr;
}

inline void Renderer::move_to(Out& out, int row, int col, const Cell* row_cells) {
    if (cursor_row_ != row || cursor_col_ != col) move_cursor(out, row, col, row_cells);
}

void Renderer::move_cursor(Out& out, int row, int col, const Cell* row_cells) {
    const int from_row = cursor_row_;
    const int from_col = cursor_col_;
    cursor_row_ = row;
    cursor_col_ = col;
    // The moves are weighed first; only the shortest is written.
    switch (best_move(from_row, from_col, row, col, row_cells).kind) {
        case Move::Kind::None: return;
        case Move::Kind::Absolute: return put_cursor_position(out, row, col);
        case Move::Kind::Relative: return put_relative_move(out, from_row, from_col, row, col);
        case Move::Kind::Gap: {
            const GlyphTable& glyphs = this->glyphs();
            for (int c = from_col; c < col; ++c) out.put(glyphs[row_cells[c - 1].ch]);
            return;
        }
    }
}

// ---- colours and glyphs -------------------------------------------------------------

inline void Renderer::set_pen(Out& out, const Cell& cell) {
    // A blank needs only its background; its foreground and blink do not show.
    if (pen_ && pen_->bg == background_of(cell.attr) &&
        (glyphs()[cell.ch].blank || (pen_->fg == foreground_of(cell.attr) && pen_->blink == blinks(cell.attr))))
        return;
    change_pen(out, cell);
}

void Renderer::change_pen(Out& out, const Cell& cell) {
    const Glyph& g = glyphs()[cell.ch];
    const int fg = foreground_of(cell.attr);
    const int bg = background_of(cell.attr);
    const bool blink = blinks(cell.attr);
    const bool shows_fg = !g.blank;

    const ColourParams& colours = colour_params(options_.true_colour);
    const std::string_view fg_text = colours.fg[static_cast<std::size_t>(fg)];
    const std::string_view bg_text = colours.bg[static_cast<std::size_t>(bg)];
    const std::string_view blink_text = blink ? "5" : "25";
    // Only the parameters that change, or every one of them from a reset, whichever is
    // shorter; the reset is shorter where blink goes off.
    const bool blink_changes = pen_ && shows_fg && pen_->blink != blink;
    const bool fg_changes = pen_ && shows_fg && pen_->fg != fg;
    const bool bg_changes = pen_ && pen_->bg != bg;
    const std::size_t changes = (blink_changes ? blink_text.size() + 1 : 0) + (fg_changes ? fg_text.size() + 1 : 0) +
                                (bg_changes ? bg_text.size() + 1 : 0);
    const std::size_t reset =
        1 + (shows_fg && blink ? 2 : 0) + (shows_fg ? 1 + fg_text.size() : 0) + 1 + bg_text.size();

    out.put("\x1b[");
    if (pen_ && changes - 1 <= reset) {
        bool first = true;
        const auto param = [&](std::string_view p) {
            if (!first) out.put(';');
            out.put(p);
            first = false;
        };
        if (blink_changes) param(blink_text);
        if (fg_changes) param(fg_text);
        if (bg_changes) param(bg_text);
        if (shows_fg) {
            pen_->fg = fg;
            pen_->blink = blink;
        }
        pen_->bg = bg;
    } else {
        out.put('0');
        if (shows_fg && blink) out.put(";5");
        if (shows_fg) {
            out.put(';');
            out.put(fg_text);
        }
        out.put(';');
        out.put(bg_text);
        pen_ = Pen{shows_fg ? fg : -1, bg, shows_fg && blink};
    }
    out.put('m');
}

namespace {

// The switch of G0 a glyph needs first, if any.
template <typename Charset>
std::string_view charset_switch(const Glyph& g, Charset& charset) {
    if (g.needs == Needs::Ascii && charset != Charset::Ascii) {
        charset = Charset::Ascii;
        return kAsciiSet;
    }
    if (g.needs == Needs::LineDrawing && charset != Charset::LineDrawing) {
        charset = Charset::LineDrawing;
        return kLineDrawingSet;
    }
    return {};
}

}  // namespace

inline void Renderer::put_glyph(Out& out, const Glyph& g, Charset& charset) {
    if (const std::string_view to = charset_switch(g, charset); !to.empty()) out.put(to);
    out.put(g);
}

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

void Renderer::draw_row(Out& out, int row, const Cell* cells, const ChangedCells& changed, int next_row, int next_col) {
    const GlyphTable& glyphs = this->glyphs();
    const int last_changed = changed.last_within(kCols);
    int col = 1;
    for (;;) {
        col = changed.next(col);
        if (col > kCols) return;
        const Cell& cell = cells[col - 1];
        move_to(out, row, col, cells);
        set_pen(out, cell);
        const Glyph& first = glyphs[cell.ch];
        if (!first.blank) {
            put_glyph(out, first, charset_);
            // The rest of a run of changed glyphs in the same colours, up to column 79,
            // goes out as it is.
            const int run_end = std::min(changed.next_unchanged(col + 1), kCols);
            const auto continues = [&](const Cell& next, const Glyph& g) {
                return !g.blank && next.attr == cell.attr && (g.needs == Needs::Either || g.needs == first.needs);
            };
            for (; col + 1 < run_end; ++col) {
                const Cell next = cells[col];
                const Glyph& g = glyphs[next.ch];
                if (g.blank && col + 2 < run_end && background_of(next.attr) == background_of(cell.attr) &&
                    continues(cells[col + 1], glyphs[cells[col + 1].ch])) {
                    // One blank between two words in the same colours: the space it would
                    // go out as on its own, in the run.
                    out.put(' ');
                    ++col;
                    out.put(glyphs[cells[col].ch]);
                    continue;
                }
                if (!continues(next, g)) break;
                out.put(g);
            }
            after_glyph(row, col);
            ++col;
            continue;
        }

        // Blanks in this background from here up to the last changed one among them:
        // spaces, or an erase of characters, which leaves the cursor where it is.
        // Past the row's last changed cell the blanks no longer matter.
        int end = col + 1;
        while (end <= last_changed && looks_alike(cells[end - 1], cell)) ++end;
        const int last = changed.last_within(end - 1);
        const int count = last - col + 1;
        {
            // What each way costs includes the move to whatever is drawn next.
            int target_row = row;
            int target_col = changed.next(last + 1);
            const Cell* target_cells = cells;
            if (target_col > kCols) {
                target_row = next_row;
                target_col = next_col;
                target_cells = nullptr;
            }
            std::size_t after_spaces = 0;
            std::size_t after_erase = 0;
            // A blank or three between changed cells (the space between two words) go
            // out as spaces: the erase alone is longer, and then needs a move.
            const bool short_gap = target_row == row && target_col == last + 1 && count < 4;
            if (target_row != 0 && !short_gap) {
                after_erase = best_move(cursor_row_, cursor_col_, target_row, target_col, target_cells).length;
                after_spaces = last == kCols ? absolute_length(target_row, target_col)
                                             : best_move(row, last + 1, target_row, target_col, target_cells).length;
            }
            if (csi_length(count) + after_erase <= static_cast<std::size_t>(count) + after_spaces) {
                out.put_csi(count, 'X');
                col = last + 1;
                continue;
            }
        }
        out.put(static_cast<std::size_t>(count), ' ');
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
    // Most updates of a wait change nothing (a tune's next note, a key not yet come):
    // they end here, before a row is looked at, and the code that draws stays apart
    // from the code of every wake.
    const Presented now{screen.version(), screen.row(), screen.col(), screen.attribute(), screen.cursor_shape()};
    if (!need_clear_ && presented_ == now) return;
    presented_ = now;
    draw_changes(screen, out);
}

void Renderer::draw_changes(const Screen& screen, std::string& out) {
    Out work(out);
    if (need_clear_) {
        // After a resize or a stop the terminal may show anything, outside 80x25 too.
        // The clear leaves every cell blank black, which the model's blank black cells
        // then need nothing more (with 24-bit colour, the palette's black).
        work.put(clear_black(options_.true_colour));
        need_clear_ = false;
        shown_.fill(Cell{' ', 0x07});
        presented_versions_.fill(0);
        cursor_row_ = 1;
        cursor_col_ = 1;
        pen_ = Pen{-1, 0, false};
    }

    // Which cells look different.
    std::array<ChangedCells, kRows> changed;
    std::array<int, kRows + 1> first_changed{};
    for (int row = 1; row <= rows_; ++row) {
        // A row written since the last update, and only such a row, has its cells read.
        std::uint64_t& seen = presented_versions_[static_cast<std::size_t>(row - 1)];
        if (screen.row_version(row) == seen) continue;
        seen = screen.row_version(row);
        const Cell* now = &screen.cell(row, 1);
        Cell* was = &shown_[index_of(row, 1)];
        ChangedCells& row_changed = changed[static_cast<std::size_t>(row - 1)];
        for (int col = 1; col <= kCols; ++col) {
            const auto i = static_cast<std::size_t>(col - 1);
            if (looks_alike(now[i], was[i])) continue;
            row_changed.at[i] = true;
            if (first_changed[static_cast<std::size_t>(row)] == 0) first_changed[static_cast<std::size_t>(row)] = col;
        }
        std::copy(now, now + kCols, was);
    }

    const CursorShape shape = screen.cursor_shape();
    const bool show = shape != CursorShape::Hidden;
    // (On 24 rows a cursor on row 25, which no screen of the program shows, stands on 24.)
    const int final_row = std::min(screen.row(), rows_);
    // A pending cursor (column 81) shows on the last column of its row.
    const int final_col = std::min(screen.col(), kCols);

    // The cursor does not wander over the screen while it is drawn: it is hidden first
    // when the update hides it, or draws anywhere but on the row where the cursor
    // stands and the row where it ends (typing and editing a reply keep it showing).
    bool draws_elsewhere = false;
    for (int row = 1; row <= rows_; ++row)
        if (first_changed[static_cast<std::size_t>(row)] != 0 && row != final_row && row != cursor_row_)
            draws_elsewhere = true;
    if (cursor_visible_ != false && (!show || draws_elsewhere)) {
        work.put(kCursorHidden);
        cursor_visible_ = false;
    }

    for (int row = 1; row <= rows_; ++row) {
        if (first_changed[static_cast<std::size_t>(row)] == 0) continue;
        int next_row = 0;
        int next_col = 0;
        for (int r = row + 1; r <= rows_ && next_row == 0; ++r) {
            if (first_changed[static_cast<std::size_t>(r)] != 0) {
                next_row = r;
                next_col = first_changed[static_cast<std::size_t>(r)];
            }
        }
        if (next_row == 0 && show) {
            next_row = final_row;
            next_col = final_col;
        }
        draw_row(work, row, &screen.cell(row, 1), changed[static_cast<std::size_t>(row - 1)], next_row, next_col);
    }
    // ASCII is in G0 between updates, whatever comes next (a stop, a signal, the end).
    if (charset_ == Charset::LineDrawing) {
        work.put(kAsciiSet);
        charset_ = Charset::Ascii;
    }

    if (show) {
        move_to(work, final_row, final_col, &screen.cell(final_row, 1));
        // What is typed next echoes in the colours in force on the model: set on the
        // terminal now, an echo is its glyph alone.
        set_pen(work, Cell{'A', screen.attribute()});
        if (cursor_shape_ != shape) {
            work.put(shape == CursorShape::Block ? kCursorBlock : kCursorUnderline);
            cursor_shape_ = shape;
        }
        if (cursor_visible_ != true) work.put(kCursorVisible);
        cursor_visible_ = true;
    }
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
            const Glyph& g = narrow_glyphs()[cell.ch];
            out += charset_switch(g, charset);
            out += g.text();
        }
        out += "\x1b[0m\r\n";
    }
    // The shell gets its ASCII back.
    if (!options_.utf8 && charset != Charset::Ascii) out += kAsciiSet;
    invalidate();
    return out;
}

}  // namespace vorandexis
