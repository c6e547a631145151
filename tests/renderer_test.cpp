#include "console/terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/screen/cp437.hpp"
#include "console/terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

// The ANSI codes the PC colours must show as: 1 blue, 4 red, 6 brown (ANSI yellow)...
constexpr int kFgCode[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
constexpr int kBgCode[8] = {40, 44, 42, 46, 41, 45, 43, 47};

struct VCell {
    char32_t glyph = U' ';
    int fg = 39;  // the terminal's defaults until an SGR says otherwise
    int bg = 49;
    bool blink = false;
    friend bool operator==(const VCell&, const VCell&) = default;
};

VCell expected(const Cell& c) {
    return {cp437_to_unicode(c.ch), kFgCode[foreground_of(c.attr)], kBgCode[background_of(c.attr)], blinks(c.attr)};
}

// A terminal of exactly 80x25 that understands only what the program may send, with
// autowrap-off semantics: after a glyph in column 80 it treats the cursor position as
// unknown, so text written before the next cursor move is an error. Anything it does
// not understand, a control byte among the glyphs included, is a test failure.
class VirtualTerminal {
public:
    VirtualTerminal() { lines_.emplace_back(); }

    void feed(std::string_view bytes) {
        for (char c : bytes) byte(static_cast<unsigned char>(c));
        EXPECT_EQ(state_, State::Ground) << "output ends inside a sequence or character";
    }

    const VCell& at(int row, int col) const {
        return alt_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
    }
    VCell& at(int row, int col) { return alt_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))]; }
    // Scrambles the screen, as a resize may.
    void scramble() {
        for (VCell& c : alt_) c = VCell{U'#', 35, 46, true};
    }

    // Compares every cell and the cursor with the model.
    void expect_shows(const Screen& screen, const std::string& context) const {
        int wrong = 0;
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                const VCell want = expected(screen.cell(r, c));
                const VCell& got = at(r, c);
                if (got != want && ++wrong <= 3) {
                    ADD_FAILURE() << context << ": cell " << r << "," << c << " shows U+" << std::hex
                                  << static_cast<unsigned>(got.glyph) << std::dec << " fg " << got.fg << " bg "
                                  << got.bg << " blink " << got.blink << ", model wants U+" << std::hex
                                  << static_cast<unsigned>(want.glyph) << std::dec << " fg " << want.fg << " bg "
                                  << want.bg << " blink " << want.blink;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << context;
        EXPECT_TRUE(alternate_) << context;
        EXPECT_FALSE(autowrap_) << context;
        if (screen.cursor_shape() == CursorShape::Hidden) {
            EXPECT_FALSE(cursor_visible_) << context;
        } else {
            EXPECT_TRUE(cursor_visible_) << context;
            EXPECT_TRUE(cursor_known_) << context;
            EXPECT_EQ(row_, screen.row()) << context;
            EXPECT_EQ(col_, std::min(screen.col(), kCols)) << context;
            EXPECT_EQ(cursor_style_, screen.cursor_shape() == CursorShape::Block ? 1 : 3) << context;
        }
    }

    bool alternate_ = false;
    bool autowrap_ = true;
    bool cursor_visible_ = true;
    int cursor_style_ = 0;
    int row_ = 1;
    int col_ = 1;
    bool cursor_known_ = true;
    int moves_ = 0;
    int sgrs_ = 0;
    int clears_ = 0;
    // The shell's screen, one line per row printed there; CR and LF are accepted only
    // there.
    std::vector<std::array<VCell, kCols>> lines_;

private:
    enum class State { Ground, Escape, Csi, Utf8 };

    void byte(unsigned char b) {
        switch (state_) {
            case State::Ground:
                if (b == 0x1B) {
                    state_ = State::Escape;
                } else if (!alternate_ && (b == '\r' || b == '\n')) {
                    line_control(b);
                } else if (b < 0x20 || b == 0x7F) {
                    ADD_FAILURE() << "control byte " << int{b} << " among the glyphs";
                } else if (b < 0x80) {
                    put(b);
                } else {
                    start_utf8(b);
                }
                break;
            case State::Escape:
                if (b == '[') {
                    state_ = State::Csi;
                    params_.clear();
                } else {
                    ADD_FAILURE() << "unexpected ESC " << char(b);
                    state_ = State::Ground;
                }
                break;
            case State::Csi:
                if (b >= 0x20 && b <= 0x3F) {
                    params_.push_back(static_cast<char>(b));
                } else {
                    csi(static_cast<char>(b));
                    state_ = State::Ground;
                }
                break;
            case State::Utf8:
                if ((b & 0xC0) != 0x80) {
                    ADD_FAILURE() << "broken UTF-8";
                    state_ = State::Ground;
                    break;
                }
                code_ = (code_ << 6) | (b & 0x3Fu);
                if (--left_ == 0) {
                    state_ = State::Ground;
                    EXPECT_FALSE(code_ >= 0x80 && code_ < 0xA0) << "C1 control character";
                    put(code_);
                }
                break;
        }
    }

    void start_utf8(unsigned char b) {
        if (b >= 0xC2 && b <= 0xDF) {
            left_ = 1;
            code_ = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            left_ = 2;
            code_ = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            left_ = 3;
            code_ = b & 0x07u;
        } else {
            ADD_FAILURE() << "invalid UTF-8 lead byte " << int{b};
            return;
        }
        state_ = State::Utf8;
    }

    void put(char32_t glyph) {
        const VCell cell{glyph, fg_, bg_, blink_};
        if (!alternate_) {
            ASSERT_LE(col_, kCols);
            lines_.back()[static_cast<std::size_t>(col_ - 1)] = cell;
            ++col_;
            return;
        }
        ASSERT_TRUE(cursor_known_) << "glyph written after column 80 without moving the cursor";
        ASSERT_FALSE(autowrap_) << "glyph written with autowrap on";
        at(row_, col_) = cell;
        if (col_ == kCols) cursor_known_ = false;
        else ++col_;
    }

    void line_control(unsigned char b) {
        if (b == '\r') {
            col_ = 1;
        } else {
            lines_.emplace_back();
        }
    }

    std::vector<int> numbers(std::string_view text) const {
        std::vector<int> out;
        int v = 0;
        bool any = false;
        for (char c : text) {
            if (c == ';') {
                out.push_back(any ? v : -1);
                v = 0;
                any = false;
            } else if (c >= '0' && c <= '9') {
                v = v * 10 + (c - '0');
                any = true;
            } else {
                ADD_FAILURE() << "unexpected parameter byte " << c;
            }
        }
        out.push_back(any ? v : -1);
        return out;
    }

    void csi(char final_byte) {
        const std::string p = params_;
        if (final_byte == 'H') {
            const auto n = numbers(p);
            const int r = n.size() >= 1 && n[0] > 0 ? n[0] : 1;
            const int c = n.size() >= 2 && n[1] > 0 ? n[1] : 1;
            EXPECT_TRUE(r >= 1 && r <= kRows && c >= 1 && c <= kCols) << "cursor moved off the grid";
            EXPECT_TRUE(alternate_) << "cursor move on the shell's screen";
            row_ = r;
            col_ = c;
            cursor_known_ = true;
            ++moves_;
        } else if (final_byte == 'J') {
            EXPECT_EQ(p, "2");
            for (VCell& c : alt_) c = VCell{U' ', fg_, bg_, false};
            ++clears_;
        } else if (final_byte == 'm') {
            ++sgrs_;
            for (int n : numbers(p)) {
                if (n == 0 || n == -1) {
                    fg_ = 39;
                    bg_ = 49;
                    blink_ = false;
                } else if (n == 5) {
                    blink_ = true;
                } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
                    fg_ = n;
                } else if (n >= 40 && n <= 47) {
                    bg_ = n;
                } else {
                    ADD_FAILURE() << "unexpected SGR " << n;
                }
            }
        } else if (final_byte == 'q' && !p.empty() && p.back() == ' ') {
            cursor_style_ = numbers(p.substr(0, p.size() - 1)).at(0);
        } else if ((final_byte == 'h' || final_byte == 'l') && !p.empty() && p[0] == '?') {
            const bool on = final_byte == 'h';
            const int mode = numbers(p.substr(1)).at(0);
            if (mode == 25) {
                cursor_visible_ = on;
            } else if (mode == 7) {
                autowrap_ = on;
            } else if (mode == 1049) {
                EXPECT_NE(alternate_, on) << "alternate screen mode sent twice";
                alternate_ = on;
                if (!on) col_ = 1;
            } else {
                ADD_FAILURE() << "unexpected mode " << mode;
            }
        } else {
            ADD_FAILURE() << "unexpected sequence CSI " << p << final_byte;
        }
    }

    State state_ = State::Ground;
    std::string params_;
    char32_t code_ = 0;
    int left_ = 0;
    int fg_ = 39;
    int bg_ = 49;
    bool blink_ = false;
    std::array<VCell, kRows * kCols> alt_{};
};

// A renderer started on a virtual terminal, with its screen model.
struct RendererFixture : ::testing::Test {
    void present(const std::string& context = "present") {
        last = renderer.present(screen);
        vt.feed(last);
        vt.expect_shows(screen, context);
    }
    void SetUp() override {
        // The terminal's modes come first, from the terminal.
        vt.feed(kEnterModes);
        vt.feed(renderer.start());
        present("first present");
    }

    Screen screen;
    Renderer renderer;
    VirtualTerminal vt;
    std::string last;
};

TEST_F(RendererFixture, StartBlanksTheTerminalInBlack) {
    Renderer fresh;
    const std::string out = fresh.start();
    VirtualTerminal t;
    t.feed(kEnterModes);
    t.feed(out);
    EXPECT_EQ(t.clears_, 1);
    EXPECT_EQ(out.find("\x1b[?"), std::string::npos) << "the terminal's modes are the terminal's own";
}

TEST_F(RendererFixture, RandomChangesKeepTheTerminalEqualToTheModel) {
    std::mt19937 rng(4711);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        const int ops = pick(1, 6);
        for (int i = 0; i < ops; ++i) {
            switch (pick(0, 9)) {
                case 0: screen.set_color(pick(0, 31), pick(0, 15)); break;
                case 1: screen.set_color(pick(0, 31)); break;
                case 2: case 3: screen.locate(pick(1, kRows), pick(1, kCols)); break;
                case 4: case 5: {
                    std::string text(static_cast<std::size_t>(pick(1, 90)), ' ');
                    for (char& c : text) c = static_cast<char>(pick(0, 255));
                    screen.put_text(text);
                    break;
                }
                case 6: screen.write_cell(pick(1, kRows), pick(1, kCols), static_cast<std::uint8_t>(pick(0, 255))); break;
                case 7: screen.set_cursor_shape(static_cast<CursorShape>(pick(0, 2))); break;
                case 8: if (pick(0, 15) == 0) screen.clear(); break;
                case 9: if (pick(0, 3) == 0) screen.put_line("x"); break;
            }
        }
        if (pick(0, 30) == 0) {
            // A resize: the terminal shows garbage until everything is drawn again.
            vt.scramble();
            renderer.invalidate();
        }
        present("round " + std::to_string(round));
        if (::testing::Test::HasFailure()) break;
    }
}

TEST_F(RendererFixture, UnchangedScreenPresentsNothing) {
    screen.put_text("hello");
    present();
    EXPECT_FALSE(last.empty());
    present();
    EXPECT_EQ(last, "");

    // A visible cursor, pending after column 80, costs nothing either once shown.
    screen.locate(10, 1);
    screen.put_text(std::string(80, '='));
    screen.set_cursor_shape(CursorShape::Underline);
    present();
    present();
    EXPECT_EQ(last, "");
}

TEST_F(RendererFixture, ChangesCostFewBytesMovesAndColourChanges) {
    screen.set_color(15, 1);
    screen.write_cell(12, 40, 'Q');
    vt.moves_ = vt.sgrs_ = 0;
    present("one cell");
    // A cursor move, one SGR and the glyph.
    EXPECT_LE(last.size(), 24u) << last;
    EXPECT_EQ(vt.moves_, 1);
    EXPECT_EQ(vt.sgrs_, 1);

    // A text in one colour: one move, one SGR; the next text in the same colour on
    // another row needs a move but no SGR.
    screen.set_color(10, 0);
    screen.locate(5, 10);
    screen.put_text("Texas");
    screen.locate(7, 10);
    screen.put_text("Utah");
    vt.moves_ = vt.sgrs_ = 0;
    present("two texts");
    EXPECT_EQ(vt.moves_, 2);
    EXPECT_EQ(vt.sgrs_, 1);
    EXPECT_LE(last.size(), 2 * 7 + 12 + 9u) << last;

    // Two changes one unchanged cell apart in the colour in force: that cell is sent
    // again instead of a cursor move.
    screen.write_cell(5, 10, 't');
    screen.write_cell(5, 12, 'X');
    vt.moves_ = vt.sgrs_ = 0;
    present("a gap of one cell");
    EXPECT_EQ(vt.moves_, 1);
    EXPECT_EQ(vt.sgrs_, 0);
}

TEST_F(RendererFixture, ColoursFollowThePcPalette) {
    struct Case {
        int fg, bg;
        int fg_code, bg_code;
        bool blink;
    };
    const Case cases[] = {
        {1, 0, 34, 40, false},   // blue
        {4, 0, 31, 40, false},   // red
        {6, 0, 33, 40, false},   // brown
        {3, 0, 36, 40, false},   // cyan
        {2, 0, 32, 40, false},   // green
        {5, 0, 35, 40, false},   // magenta
        {0, 7, 30, 47, false},   // black on light grey
        {7, 0, 37, 40, false},   // light grey
        {8, 0, 90, 40, false},   // dark grey is bright black, not bold
        {14, 1, 93, 44, false},  // yellow on blue
        {9, 4, 94, 41, false},   // light blue on red
        {12, 0, 91, 40, false},  // light red
        {15, 1, 97, 44, false},  // white on blue
        {28, 0, 91, 40, true},   // 16 to 31 blink
        {16, 7, 30, 47, true},
        {7, 9, 37, 44, false},   // background 9 shows as 1
        {7, 15, 37, 47, false},
    };
    int col = 1;
    for (const Case& c : cases) {
        screen.set_color(c.fg, c.bg);
        screen.write_cell(3, col, 'A');
        present("colour " + std::to_string(c.fg) + "," + std::to_string(c.bg));
        const VCell& got = vt.at(3, col);
        EXPECT_EQ(got.fg, c.fg_code) << "fg " << c.fg;
        EXPECT_EQ(got.bg, c.bg_code) << "bg " << c.bg;
        EXPECT_EQ(got.blink, c.blink) << "fg " << c.fg;
        ++col;
    }
    EXPECT_EQ(sgr_for(0x9F), "\x1b[0;5;97;44m");
    EXPECT_EQ(sgr_for(0x07), "\x1b[0;37;40m");
}

TEST_F(RendererFixture, NoCellContentReachesTheTerminalAsAControlByte) {
    // Every byte value, in every column position of a row; the virtual terminal fails
    // on any control byte among the glyphs.
    for (int i = 0; i < kRows * kCols; ++i) {
        screen.write_cell(i / kCols + 1, i % kCols + 1, static_cast<std::uint8_t>(i % 256));
    }
    present("all bytes");
    bool in_sequence = false;
    for (char ch : last) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0x1B) {
            in_sequence = true;
            continue;
        }
        if (in_sequence) {
            if (b >= 0x40 && b <= 0x7E && b != '[') in_sequence = false;
            continue;
        }
        EXPECT_FALSE(b < 0x20 || b == 0x7F) << "byte " << int{b};
    }
}

TEST_F(RendererFixture, ColumnEightyAndRowTwentyFiveNeverWrapOrScroll) {
    // A full last row, then cells right after column 80 in scan order: each needs its
    // own cursor move, or it would land on column 80 or on the row below.
    screen.set_color(14, 4);
    screen.locate(25, 1);
    screen.put_text(std::string(80, '\xDB'));
    screen.write_cell(24, 80, '\xBA');
    screen.write_cell(25, 1, '\xC8');
    present("row 25");
    screen.write_cell(24, 80, 'a');
    screen.write_cell(25, 1, 'b');
    screen.write_cell(25, 80, 'c');
    vt.moves_ = 0;
    present("after column 80");
    EXPECT_EQ(vt.moves_, 3);
    // The pending cursor of a full row shows on column 80.
    screen.set_cursor_shape(CursorShape::Underline);
    present("pending cursor");
    EXPECT_EQ(vt.col_, 80);
    EXPECT_EQ(vt.row_, 25);
}

TEST_F(RendererFixture, CursorShapeVisibilityAndPositionAreSentWhenTheyChange) {
    screen.locate(9, 57);
    screen.set_cursor_shape(CursorShape::Underline);
    present("underline");
    EXPECT_NE(last.find(kCursorUnderline), std::string::npos);
    EXPECT_NE(last.find(kCursorVisible), std::string::npos);

    // Typing a character moves the cursor along with it; the shape is not sent again.
    screen.put_text("c");
    present("typed");
    EXPECT_EQ(last.find(" q"), std::string::npos) << last;
    EXPECT_EQ(last.find("?25"), std::string::npos) << last;

    screen.set_cursor_shape(CursorShape::Block);
    present("block");
    EXPECT_EQ(last, kCursorBlock);

    screen.set_cursor_shape(CursorShape::Hidden);
    present("hidden");
    EXPECT_EQ(last, kCursorHidden);
    present("still hidden");
    EXPECT_EQ(last, "");

    screen.set_cursor_shape(CursorShape::Block);
    present("shown again");
    EXPECT_EQ(last, kCursorVisible);
}

TEST_F(RendererFixture, InvalidateClearsAndDrawsEverythingAgain) {
    screen.set_color(10, 0);
    screen.locate(4, 4);
    screen.put_text("kept");
    screen.set_cursor_shape(CursorShape::Underline);
    present();
    vt.scramble();
    vt.cursor_visible_ = false;
    vt.cursor_style_ = 2;
    renderer.invalidate();
    vt.clears_ = 0;
    present("after invalidate");
    EXPECT_EQ(vt.clears_, 1);
}

TEST_F(RendererFixture, TranscriptPrintsTheLastScreenOnTheShellsScreen) {
    screen.set_color(8, 0);
    screen.locate(1, 1);
    screen.put_text(std::string(80, '\xCD'));
    screen.set_color(30, 1);
    screen.locate(12, 3);
    screen.put_text("California\x10");
    screen.set_cursor_shape(CursorShape::Block);
    present();

    // As the terminal finishes: off the alternate screen, the transcript, then the
    // modes reset.
    vt.feed(kLeaveAlternateScreen);
    vt.feed(renderer.transcript(screen));
    vt.feed(kResetModes);
    EXPECT_FALSE(vt.alternate_);
    EXPECT_TRUE(vt.autowrap_);
    EXPECT_TRUE(vt.cursor_visible_);
    EXPECT_EQ(vt.cursor_style_, 0);
    // 25 rows and the line below them, where the shell's prompt comes.
    ASSERT_EQ(vt.lines_.size(), 26u);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            EXPECT_EQ(vt.lines_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)],
                      expected(screen.cell(r, c)))
                << r << "," << c;
        }
    }
    EXPECT_EQ(vt.col_, 1);
}

}  // namespace
}  // namespace vorandexis
