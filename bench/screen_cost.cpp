// For bench/run_bench.py: the program's updates on the test terminal (80x25, UTF-8, 16
// colours), each with the bytes it spent on every row and the floor of the bytes it
// needed. Reads commands on standard input, answers each with one line:
//
//   S <n> <bytes>  the terminal's modes and first clear: taken, nothing counted; the
//                  floor then starts at 1,1, in black, the cursor hidden
//   U <n> <bytes>  one update (one write of the program); answers
//                  25 sent per row, tail, trailing SGRs, visible, cursor row,
//                  25 floor per row, floor tail
//
// Sent bytes go to the row of the glyph they lead to (moves and colours with it, an
// erase to its own row); what follows the last glyph is the tail, of which the trailing
// SGRs set the colours for what is typed next. The floor of an update is the glyph bytes
// of the cells whose look changed, one shortest cursor move for each run of them that
// does not start where the cursor stands (or the gap written again where that is
// cheaper), the shortest colour change where the colours change, and the cursor's own
// changes. A sequence the terminal does not know ends the run: "F" and the faults.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "support/test_terminal.hpp"

namespace {

using namespace vorandexis;
using namespace vorandexis::testing;

using Cells = std::vector<VCell>;
using PerRow = std::array<long, kRows + 1>;

struct Position {
    int row;
    int col;
    friend bool operator==(const Position&, const Position&) = default;
};

struct Pen {
    int fg;
    int bg;
    bool blink;
};

Cells cells_of(const TestTerminal& vt) {
    Cells out;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) out.push_back(vt.at(r, c));
    return out;
}

const VCell& cell(const Cells& cells, int row, int col) {
    return cells[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
}

bool blank(const VCell& c) { return is_blank_glyph(c.glyph); }

int utf8_size(char32_t g) { return g < 0x80 ? 1 : g < 0x800 ? 2 : g < 0x10000 ? 3 : 4; }

int digits(int n) { return static_cast<int>(std::to_string(n).size()); }

// A colour's SGR parameters, as the terminal was told it.
std::string colour_text(int colour, bool foreground) {
    if (!(colour & kRgb)) return std::to_string(colour);
    const int rgb = colour & 0xFFFFFF;
    return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(rgb >> 16) + ";" +
           std::to_string(rgb >> 8 & 0xFF) + ";" + std::to_string(rgb & 0xFF);
}

int joined_size(const std::vector<std::string>& parts) {
    int n = parts.empty() ? 0 : static_cast<int>(parts.size()) - 1;
    for (const std::string& p : parts) n += static_cast<int>(p.size());
    return n;
}

// The shortest SGR that makes the pen right for the cell (0 when it is), and the pen after.
int sgr_cost(std::optional<Pen>& pen, const VCell& c) {
    const bool glyph = !blank(c);
    std::vector<std::string> changes;
    if (pen) {
        if (glyph && pen->blink != c.blink) changes.emplace_back(c.blink ? "5" : "25");
        if (glyph && pen->fg != c.fg) changes.push_back(colour_text(c.fg, true));
        if (pen->bg != c.bg) changes.push_back(colour_text(c.bg, false));
        if (changes.empty()) return 0;
    }
    std::vector<std::string> reset{"0"};
    if (glyph && c.blink) reset.emplace_back("5");
    if (glyph) reset.push_back(colour_text(c.fg, true));
    reset.push_back(colour_text(c.bg, false));
    if (pen && joined_size(changes) <= joined_size(reset)) {
        pen = Pen{glyph ? c.fg : pen->fg, c.bg, glyph ? c.blink : pen->blink};
        return 3 + joined_size(changes);
    }
    pen = Pen{glyph ? c.fg : kDefaultFg, c.bg, c.blink && glyph};
    return 3 + joined_size(reset);
}

// The shortest cursor move: absolute with its defaults left out, or relative.
int move_cost(std::optional<Position> from, Position to) {
    const int absolute = 3 + (to.row != 1 ? digits(to.row) : 0) + (to.col != 1 ? 1 + digits(to.col) : 0);
    if (!from) return absolute;
    if (*from == to) return 0;
    const int dr = std::abs(to.row - from->row);
    const int dc = std::abs(to.col - from->col);
    const int vertical = dr == 0 ? 0 : dr == 1 ? 3 : 3 + digits(dr);
    const int horizontal = dc == 0 ? 0 : dc == 1 ? 3 : 3 + digits(dc);
    const int from_left = 1 + (to.col == 1 ? 0 : to.col == 2 ? 3 : 3 + digits(to.col - 1));
    return std::min(absolute, vertical + std::min(horizontal, from_left));
}

// The floor: the cursor and colours a terminal drawn at the floor is left with.
struct Floor {
    std::optional<Position> cursor;
    std::optional<Pen> pen;
    bool visible = true;
    int shape = 0;

    long update(const Cells& before, const Cells& after, bool now_visible, Position now_cursor, int now_shape,
                PerRow& spent) {
        // A cursor that hides does so before the drawing, on the first row drawn; one
        // that stays visible hides all the same while rows away from it are drawn, and
        // shows again at the end.
        bool away_from_cursor = false;
        for (int r = 1; r <= kRows; ++r) {
            bool drawn = false;
            for (int c = 1; c <= kCols && !drawn; ++c) drawn = !same_look(cell(before, r, c), cell(after, r, c));
            if (drawn && r != now_cursor.row && !(cursor && cursor->row == r)) away_from_cursor = true;
        }
        long hide = visible && (!now_visible || away_from_cursor) ? 6 : 0;
        const bool showing_again = visible && now_visible && hide != 0;
        for (int r = 1; r <= kRows; ++r) {
            int c = 1;
            while (c <= kCols) {
                if (same_look(cell(before, r, c), cell(after, r, c))) {
                    ++c;
                    continue;
                }
                int move = move_cost(cursor, {r, c});
                if (cursor && cursor->row == r && cursor->col < c) {
                    std::optional<int> gap = 0;
                    for (int g = cursor->col; g < c; ++g) {
                        const VCell& between = cell(after, r, g);
                        std::optional<Pen> probe = pen;
                        if (sgr_cost(probe, between) != 0) {
                            gap.reset();
                            break;
                        }
                        *gap += blank(between) ? 1 : utf8_size(between.glyph);
                    }
                    if (gap) move = std::min(move, *gap);
                }
                long cost = move;
                while (c <= kCols && !same_look(cell(before, r, c), cell(after, r, c))) {
                    const VCell& drawn = cell(after, r, c);
                    cost += sgr_cost(pen, drawn);
                    cost += blank(drawn) ? 1 : utf8_size(drawn.glyph);
                    ++c;
                }
                cursor = c <= kCols ? std::optional<Position>(Position{r, c}) : std::nullopt;
                spent[static_cast<std::size_t>(r)] += cost + hide;
                hide = 0;
            }
        }
        long tail = hide;
        if (now_visible && (!visible || showing_again)) tail += 6;
        if (now_visible) {
            tail += move_cost(cursor, now_cursor);
            cursor = now_cursor;
            if (now_shape != shape) tail += 5;
            shape = now_shape;
        }
        visible = now_visible;
        return tail;
    }
};

bool read_bytes(std::string& out) {
    std::size_t n = 0;
    if (!(std::cin >> n)) return false;
    std::cin.get();
    out.resize(n);
    return static_cast<bool>(std::cin.read(out.data(), static_cast<std::streamsize>(n)));
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    TestTerminal vt(RenderOptions{.utf8 = true}, TerminalSize{kRows, kCols});
    Floor least;
    std::string command;
    std::string bytes;
    while (std::cin >> command) {
        if (!read_bytes(bytes)) return 2;
        if (command == "S") {
            vt.feed(bytes);
            least.cursor = Position{1, 1};
            least.pen = Pen{kDefaultFg, 40, false};
            least.visible = false;
            std::cout << "ok" << std::endl;
            continue;
        }
        if (command != "U") return 2;
        const Cells before = cells_of(vt);
        PerRow sent{};
        long pending = 0;
        long trailing_sgr = 0;
        std::size_t sequence_start = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\x1b') sequence_start = i;
            const int glyphs = vt.glyphs_;
            const int erases = vt.erases_;
            const int sgrs = vt.sgrs_;
            vt.feed(std::string_view(bytes).substr(i, 1));
            ++pending;
            if (vt.glyphs_ != glyphs || vt.erases_ != erases) {
                sent[static_cast<std::size_t>(vt.row_)] += pending;
                pending = 0;
                trailing_sgr = 0;
            } else if (vt.sgrs_ != sgrs) {
                trailing_sgr += static_cast<long>(i - sequence_start + 1);
            }
        }
        if (const std::string faults = vt.faults(); !faults.empty()) {
            std::cout << "F " << faults << std::endl;
            return 1;
        }
        PerRow floor_spent{};
        const long floor_tail =
            least.update(before, cells_of(vt), vt.cursor_visible_, {vt.row_, vt.col_}, vt.cursor_style_, floor_spent);
        for (int r = 1; r <= kRows; ++r) std::cout << sent[static_cast<std::size_t>(r)] << ' ';
        std::cout << pending << ' ' << trailing_sgr << ' ' << vt.cursor_visible_ << ' ' << vt.row_;
        for (int r = 1; r <= kRows; ++r) std::cout << ' ' << floor_spent[static_cast<std::size_t>(r)];
        std::cout << ' ' << floor_tail << std::endl;
    }
    return 0;
}
