// The renderer checked through the virtual terminal: every update shows the model, and
// costs what its changes need.
#include "console/terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/screen/cp437.hpp"
#include "console/terminal/terminal_modes.hpp"
#include "support/virtual_terminal.hpp"

namespace vorandexis {
namespace {

using testing::expected;
using testing::VCell;
using testing::VirtualTerminal;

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
