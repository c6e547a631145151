// The renderer against the virtual terminal: every update leaves the terminal showing
// the model, in few bytes, in every terminal mode.
#include "terminal/renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "screen/cp437.hpp"
#include "support/test_terminal.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

using testing::expected;
using testing::expected_glyph;
using testing::TestTerminal;
using testing::VCell;

// A renderer started on a virtual terminal, with its screen model.
class RendererTest : public ::testing::Test {
protected:
    explicit RendererTest(RenderOptions mode = {}) : renderer(mode), vt(mode) {}

    void present(const std::string& context = "present") {
        last = renderer.present(screen);
        vt.feed(last);
        EXPECT_EQ(vt.check(screen), "") << context;
    }
    void SetUp() override {
        // The terminal's modes come first, from the terminal.
        vt.feed(kEnter.bytes);
        present("first present");
    }
    // Counters back to zero, before the update a test looks at.
    void reset_counts() { vt.moves_ = vt.sgrs_ = vt.clears_ = vt.erases_ = vt.drawn_while_visible_ = 0; }

    Screen screen;
    Renderer renderer;
    TestTerminal vt;
    std::string last;
};

TEST_F(RendererTest, TheFirstScreenComesWithTheClearInOneWriteAndBlankBlackCellsCostNothing) {
    Renderer fresh;
    Screen blank;
    EXPECT_EQ(fresh.present(blank), kClearBlack) << "the clear made every cell right; the modes hid the cursor";

    // A frame after the clear: only its cells, one move each for the rows it spans.
    Renderer framed;
    TestTerminal t;
    t.feed(kEnter.bytes);
    Screen s;
    s.set_color(8);
    s.locate(1, 1);
    s.put_text(std::string(80, '\xCD'));
    s.locate(25, 1);
    s.put_text(std::string(80, '\xCD'));
    for (int row = 2; row <= 24; ++row) {
        s.write_cell(row, 1, '\xBA');
        s.write_cell(row, 80, '\xBA');
    }
    const std::string out = framed.present(s);
    t.feed(out);
    EXPECT_EQ(t.check(s), "") << "frame";
    EXPECT_EQ(t.clears_, 1);
    const std::size_t glyph_bytes = (160 + 46) * 3;
    EXPECT_LE(out.size(), kClearBlack.size() + glyph_bytes + 48 * 8 + 10) << "only the frame's cells are sent";
}

// Random screens, in every mode the terminal can be in: after each update the terminal
// shows the model, cell for cell and cursor too.
class RandomScreensTest : public RendererTest, public ::testing::WithParamInterface<RenderOptions> {
protected:
    RandomScreensTest() : RendererTest(GetParam()) {}
};

TEST_P(RandomScreensTest, KeepTheTerminalEqualToTheModel) {
    std::mt19937 rng(4711);
    std::string total;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 3000; ++round) {
        const int ops = pick(1, 8);
        for (int i = 0; i < ops; ++i) {
            switch (pick(0, 12)) {
                case 0: screen.set_color(pick(0, 31), pick(0, 15)); break;
                case 1: screen.set_color(pick(0, 31)); break;
                case 2:
                case 3: screen.locate(pick(1, kRows), pick(1, kCols)); break;
                case 4:
                case 5: {
                    std::string text(static_cast<std::size_t>(pick(1, 90)), ' ');
                    for (char& c : text) c = static_cast<char>(pick(0, 255));
                    screen.put_text(text);
                    break;
                }
                case 6:
                    screen.write_cell(pick(1, kRows), pick(1, kCols), static_cast<std::uint8_t>(pick(0, 255)));
                    break;
                case 7: screen.set_cursor_shape(static_cast<CursorShape>(pick(0, 2))); break;
                case 8:
                    if (pick(0, 15) == 0) screen.clear();
                    break;
                case 9:
                    if (pick(0, 3) == 0) screen.put_line("x");
                    break;
                case 10: {
                    // Blanks in any colour, over text or over other blanks: the case
                    // for erasing and for invisible foregrounds.
                    const std::uint8_t blanks[] = {' ', 0, 0xFF};
                    std::string text(static_cast<std::size_t>(pick(1, 40)), ' ');
                    for (char& c : text) c = static_cast<char>(blanks[pick(0, 2)]);
                    screen.put_text(text);
                    break;
                }
                case 11: {
                    // Short words with gaps, as the listings are.
                    const int row = pick(1, kRows);
                    for (int col = pick(1, 10); col < kCols; col += pick(2, 12))
                        screen.write_cell(row, col, 'a' + pick(0, 25));
                    break;
                }
                case 12: {
                    // The program's own glyphs: frames, shades, blocks, arrows.
                    const std::uint8_t glyphs[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xB0, 0xDB, 0xDC, 0xDF,
                                                   0x10, 0x11, 0xC4, 0xD9, 'q',  'x',  '+',  '-',  '0',  '_'};
                    std::string text(static_cast<std::size_t>(pick(1, 20)), ' ');
                    for (char& c : text) c = static_cast<char>(glyphs[pick(0, 19)]);
                    screen.put_text(text);
                    break;
                }
            }
        }
        if (pick(0, 40) == 0) {
            // A resize: the terminal shows garbage until everything is drawn again.
            vt.scramble();
            renderer.invalidate();
        }
        present("round " + std::to_string(round));
        if (::testing::Test::HasFailure()) break;
        total += last;
    }
    // The rounds reach every kind of sequence the renderer has.
    for (std::string_view kind : {"X", "C", "D", "A", "B", "\r", "H", "25m", "5m", "?25l"}) {
        const bool sent = kind.size() == 1 && kind[0] >= 'A' && kind[0] <= 'X'
                              ? std::regex_search(total, std::regex(std::string("\x1b\\[[0-9]*") + kind[0]))
                              : total.find(kind) != std::string::npos;
        EXPECT_TRUE(sent) << "never sent: " << kind;
    }
    if (!GetParam().utf8) {
        EXPECT_NE(total.find("\x1b(0"), std::string::npos);
        EXPECT_NE(total.find("\x1b(B"), std::string::npos);
    }
}

// Every cell in colours of its own (foreground, background and blink all change from
// one to the next), and glyphs that need the other character set or several UTF-8
// bytes: an update as long as one can be, drawn whole and then replaced by its shift.
TEST_P(RandomScreensTest, TheLongestUpdatesArriveWhole) {
    const std::uint8_t glyphs[] = {0xC4, '_', 0xB3, 'a', 0xDB, 0xFE};
    for (int shift = 0; shift < 2; ++shift) {
        for (int row = 1; row <= kRows; ++row) {
            for (int col = 1; col <= kCols; ++col) {
                const int n = row * kCols + col + shift;
                screen.set_color(n % 16 + (n % 2) * 16, (n / 2 + shift) % 8);
                screen.write_cell(row, col, glyphs[static_cast<std::size_t>(n) % std::size(glyphs)]);
            }
        }
        if (shift == 0) renderer.invalidate();
        present("shift " + std::to_string(shift));
        EXPECT_GT(last.size(), 8u * kRows * kCols) << "every cell should need a colour change of its own";
    }
}

std::string mode_name(const ::testing::TestParamInfo<RenderOptions>& info) {
    return std::string(info.param.utf8 ? "Utf8" : "NoUtf8") + (info.param.true_colour ? "TrueColour" : "AnsiColours");
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomScreensTest,
                         ::testing::Values(RenderOptions{true, false}, RenderOptions{false, false},
                                           RenderOptions{true, true}, RenderOptions{false, true}),
                         mode_name);

TEST_F(RendererTest, UnchangedScreenPresentsNothing) {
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

    // No cell changed, but the cursor did: it moves, and takes the colours in which
    // the next key echoes.
    screen.locate(12, 5);
    present("moved");
    EXPECT_EQ(last, "\x1b[12;5H");
    screen.set_color(14, 1);
    present("recoloured");
    EXPECT_EQ(last, "\x1b[93;44m");
    present();
    EXPECT_EQ(last, "");
}

TEST_F(RendererTest, BlanksThatDifferOnlyInWhatDoesNotShowSendNothing) {
    // The result area wiped in one colour, then in another, then blinking: a blank
    // shows only its background.
    screen.set_color(7, 0);
    for (int row = 11; row <= 24; ++row) {
        screen.locate(row, 2);
        screen.put_text(std::string(78, ' '));
    }
    present("grey blanks");
    EXPECT_EQ(last, "");
    for (int fg : {15, 10, 28}) {
        screen.set_color(fg, 0);
        for (int row = 11; row <= 24; ++row) {
            screen.locate(row, 2);
            screen.put_text(std::string(78, ' '));
        }
        present("blanks in colour " + std::to_string(fg));
        EXPECT_EQ(last, "") << "colour " << fg;
    }
    // The background shows.
    screen.set_color(15, 1);
    screen.locate(11, 2);
    screen.put_text("   ");
    present("blue blanks");
    EXPECT_FALSE(last.empty());
}

TEST_F(RendererTest, AnEchoedCharacterCostsOneByte) {
    // The input field in white, the cursor on it, as the prompt stands.
    screen.set_color(15);
    screen.locate(9, 57);
    screen.put_text("\xB0\xB0\xB0");
    screen.locate(9, 57);
    screen.set_cursor_shape(CursorShape::Underline);
    present("prompt");
    screen.put_text("c");
    present("typed c");
    EXPECT_EQ(last, "c");
    screen.put_text("a");
    present("typed a");
    EXPECT_EQ(last, "a");
    // Backspace: the cursor back one, a blank where the letter was.
    screen.locate(9, 58);
    screen.write_cell(9, 58, ' ');
    present("backspace");
    EXPECT_EQ(last, "\x1b[D\x1b[X") << "back one, erase one";
}

TEST_F(RendererTest, ColourChangesSendOnlyTheParametersThatDiffer) {
    struct Case {
        int fg1, bg1, fg2, bg2;
        std::string sgr;
    };
    const Case cases[] = {
        {7, 0, 15, 0, "\x1b[97m"},        // brighter: the new code only
        {15, 0, 7, 0, "\x1b[37m"},        // bright to normal: the new code only, no reset
        {7, 0, 7, 1, "\x1b[44m"},         // the background only
        {7, 0, 23, 0, "\x1b[5m"},         // blink on
        {23, 0, 7, 0, "\x1b[25m"},        // blink off
        {23, 0, 15, 1, "\x1b[0;97;44m"},  // blink off with both colours: a reset is shorter
        {12, 4, 14, 1, "\x1b[93;44m"},    // both colours
        {20, 0, 25, 0, "\x1b[94m"},       // blinking to blinking
    };
    int row = 2;
    for (const Case& c : cases) {
        screen.set_color(c.fg1, c.bg1);
        screen.write_cell(row, 10, 'A');
        present("first colour, row " + std::to_string(row));
        screen.set_color(c.fg2, c.bg2);
        screen.write_cell(row, 11, 'B');
        present("second colour, row " + std::to_string(row));
        EXPECT_EQ(last, c.sgr + "B") << c.fg1 << "," << c.bg1 << " to " << c.fg2 << "," << c.bg2;
        ++row;
    }
}

TEST_F(RendererTest, RunsOfBlanksAreErasedInTheBackgroundInForce) {
    screen.set_color(10, 0);
    screen.locate(12, 2);
    screen.put_text(std::string(70, 'w'));
    present("text");
    // The text wiped: one erase of characters, no spaces.
    screen.locate(12, 2);
    screen.put_text(std::string(70, ' '));
    reset_counts();
    present("wiped");
    EXPECT_EQ(vt.erases_, 1);
    EXPECT_LE(last.size(), 14u) << last;

    // A blue run erases in blue: the background is set first.
    screen.set_color(7, 1);
    screen.locate(13, 5);
    screen.put_text(std::string(40, ' '));
    reset_counts();
    present("blue blanks");
    EXPECT_EQ(vt.erases_, 1);
    EXPECT_NE(last.find("\x1b[44m"), std::string::npos) << last;

    // Two blanks among letters are cheaper as spaces.
    screen.set_color(10, 0);
    screen.locate(14, 2);
    screen.put_text("ab  cd");
    present("short text");
    screen.locate(14, 2);
    screen.put_text("xy  zw");
    reset_counts();
    present("short blanks");
    EXPECT_EQ(vt.erases_, 0);
}

TEST_F(RendererTest, CursorMovesTakeTheShortestForm) {
    struct Case {
        int row1, col1, row2, col2;
        std::string move;
    };
    // After a glyph at (row1, col1) the cursor stands at col1 + 1.
    const Case cases[] = {
        {5, 10, 5, 20, "\x1b[9C"},       // right in the row
        {5, 40, 5, 30, "\x1b[11D"},      // left in the row
        {5, 40, 5, 40, "\x1b[D"},        // one back
        {5, 40, 5, 1, "\r"},             // to the left edge: a carriage return
        {5, 40, 5, 2, "\r\x1b[C"},       // near the left edge
        {5, 40, 6, 41, "\x1b[B"},        // straight down
        {5, 40, 3, 41, "\x1b[2A"},       // straight up
        {5, 70, 12, 29, "\x1b[12;29H"},  // far: absolute
        {5, 70, 1, 1, "\x1b[H"},         // home
        {5, 70, 1, 30, "\x1b[;30H"},     // row 1: the row left out
        {5, 70, 7, 1, "\x1b[7H"},        // column 1: the column left out
        {5, 10, 5, 12, "x"},             // over one unchanged cell in the colours in force: written again
    };
    screen.set_color(7, 0);
    int k = 0;
    for (const Case& c : cases) {
        screen.clear();
        for (int col = 1; col <= kCols; ++col) screen.write_cell(c.row1, col, 'x');
        present("fill " + std::to_string(k));
        screen.write_cell(c.row1, c.col1, 'a');
        present("first " + std::to_string(k));
        screen.write_cell(c.row2, c.col2, 'b');
        present("second " + std::to_string(k));
        EXPECT_EQ(last, c.move + "b") << "case " << k << ": " << c.row1 << "," << c.col1 << " to " << c.row2 << ","
                                      << c.col2;
        ++k;
    }
}

TEST_F(RendererTest, ColourChangesAndGlyphsGoOutOncePerRun) {
    screen.set_color(15, 1);
    screen.write_cell(12, 40, 'Q');
    reset_counts();
    present("one cell");
    // A cursor move, one SGR and the glyph.
    EXPECT_LE(last.size(), 17u) << last;
    EXPECT_EQ(vt.moves_, 1);
    EXPECT_EQ(vt.sgrs_, 1);

    // A text in one colour: one move, one SGR; the next text in the same colour on
    // another row needs a move but no SGR.
    screen.set_color(10, 0);
    screen.locate(5, 10);
    screen.put_text("Texas");
    screen.locate(7, 10);
    screen.put_text("Utah");
    reset_counts();
    present("two texts");
    EXPECT_EQ(vt.moves_, 2);
    EXPECT_EQ(vt.sgrs_, 1);
}

TEST_F(RendererTest, NoCellContentReachesTheTerminalAsAControlByte) {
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
        // CR moves the cursor; nothing else below the space.
        EXPECT_FALSE((b < 0x20 && b != '\r') || b == 0x7F) << "byte " << int{b};
    }
}

TEST_F(RendererTest, ColumnEightyAndRowTwentyFiveNeverWrapOrScroll) {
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
    reset_counts();
    present("after column 80");
    EXPECT_EQ(vt.moves_, 3);
    // The pending cursor of a full row shows on column 80.
    screen.set_cursor_shape(CursorShape::Underline);
    present("pending cursor");
    EXPECT_EQ(vt.col_, 80);
    EXPECT_EQ(vt.row_, 25);
}

TEST_F(RendererTest, CursorShapeVisibilityAndPositionAreSentWhenTheyChange) {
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

TEST_F(RendererTest, TheCursorIsHiddenBeforeAPageIsDrawnAndShownOnlyAtTheEnd) {
    // The prompt with the cursor showing, as the user presses Enter.
    screen.set_color(15);
    screen.locate(9, 57);
    screen.put_text("ak");
    screen.set_cursor_shape(CursorShape::Underline);
    present("prompt");

    // A page below, the cursor hidden for the wait: hidden first.
    screen.set_cursor_shape(CursorShape::Hidden);
    screen.set_color(10);
    for (int row = 12; row <= 20; ++row) {
        screen.locate(row, 28);
        screen.put_text("907");
    }
    reset_counts();
    present("page");
    EXPECT_EQ(last.rfind(kCursorHidden, 0), 0u) << "the cursor is hidden before anything is drawn";
    EXPECT_EQ(vt.drawn_while_visible_, 0);

    // Back at the prompt: the page's last changes and the prompt drawn hidden, the
    // cursor shown at the end.
    screen.locate(22, 28);
    screen.put_text("999");
    screen.set_color(15);
    screen.locate(9, 57);
    screen.put_text("\xB0\xB0\xB0");
    screen.locate(9, 57);
    screen.set_cursor_shape(CursorShape::Underline);
    reset_counts();
    present("prompt again");
    EXPECT_EQ(vt.drawn_while_visible_, 0);
    EXPECT_EQ(last.size() - last.rfind(kCursorVisible), kCursorVisible.size()) << "shown at the end";

    // The rejection banner: drawn below the prompt while the cursor is to show there
    // again. It hides for the drawing all the same.
    screen.set_color(15);
    for (int row = 11; row <= 23; ++row) {
        screen.locate(row, 7);
        screen.put_text("\xDB\xDB    \xDB\xDB");
    }
    screen.locate(9, 57);
    reset_counts();
    present("banner");
    EXPECT_EQ(last.rfind(kCursorHidden, 0), 0u) << last;
    EXPECT_EQ(vt.drawn_while_visible_, 0);
    EXPECT_TRUE(vt.cursor_visible_);

    // Echoes and edits on the cursor's row keep it showing.
    screen.put_text("x");
    present("echo");
    EXPECT_EQ(last.find("?25"), std::string::npos) << last;
}

TEST_F(RendererTest, InvalidateClearsAndDrawsEverythingAgain) {
    screen.set_color(10, 0);
    screen.locate(4, 4);
    screen.put_text("kept");
    screen.set_cursor_shape(CursorShape::Underline);
    present();
    vt.scramble();
    vt.cursor_visible_ = false;
    vt.cursor_style_ = 2;
    renderer.invalidate();
    reset_counts();
    present("after invalidate");
    EXPECT_EQ(vt.clears_, 1);
}

// The shell's screen, as the terminal finishes: off the alternate screen, the
// transcript, then the modes reset.
void expect_transcript(const Screen& screen, Renderer& renderer, TestTerminal& vt, const RenderOptions& mode) {
    vt.feed(kLeaveAlternateScreen);
    vt.feed(renderer.transcript(screen));
    vt.feed(kResetModes);
    EXPECT_FALSE(vt.alternate_);
    EXPECT_TRUE(vt.autowrap_);
    EXPECT_TRUE(vt.cursor_visible_);
    EXPECT_FALSE(vt.line_drawing_) << "the shell gets ASCII back in G0";
    EXPECT_EQ(vt.cursor_style_, 0);
    // 25 rows and the line below them, where the shell's prompt comes.
    ASSERT_EQ(vt.lines_.size(), 26u);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            EXPECT_EQ(vt.lines_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)],
                      expected(screen.cell(r, c), mode))
                << r << "," << c;
        }
    }
    EXPECT_EQ(vt.col_, 1);
}

void draw_transcript_screen(Screen& screen) {
    screen.set_color(8, 0);
    screen.locate(1, 1);
    screen.put_text(std::string(80, '\xCD'));
    screen.set_color(30, 1);
    screen.locate(12, 3);
    screen.put_text("California\x10 \xC4\xD9 abc_~");
    screen.set_cursor_shape(CursorShape::Block);
}

TEST_F(RendererTest, TranscriptPrintsTheLastScreenOnTheShellsScreen) {
    draw_transcript_screen(screen);
    present();
    expect_transcript(screen, renderer, vt, {});
}

// ---- terminals without UTF-8 ----------------------------------------------------------

class NarrowRendererTest : public RendererTest {
protected:
    NarrowRendererTest() : RendererTest(RenderOptions{false, false}) {}
};

TEST_F(NarrowRendererTest, TranscriptLeavesAsciiInG0AndNoByteOverSeven) {
    draw_transcript_screen(screen);
    present();
    const std::string out = renderer.transcript(screen);
    for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    renderer.invalidate();
    expect_transcript(screen, renderer, vt, RenderOptions{false, false});
}

TEST(NarrowGlyphTest, EveryByteHasOnePrintableAsciiByte) {
    for (int b = 0; b < 256; ++b) {
        const NarrowGlyph g = narrow_glyph(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(g.byte >= 0x20 && g.byte <= 0x7E) << "byte " << b;
        // The line-drawing set holds its glyphs at 0x5F to 0x7E.
        if (g.line_drawing) {
            EXPECT_TRUE(g.byte >= 0x60 && g.byte <= 0x7E) << "byte " << b;
        }
        // Printable ASCII stays itself.
        if (b >= 0x20 && b < 0x7F) {
            EXPECT_EQ(g.byte, static_cast<char>(b));
            EXPECT_FALSE(g.line_drawing);
        }
    }
}

TEST(NarrowGlyphTest, TheProgramsGlyphsKeepTheirShapes) {
    struct Case {
        std::uint8_t ch;
        char32_t shows;
    };
    const RenderOptions narrow{false, false};
    const Case cases[] = {
        {0xC9, U'┌'}, {0xBB, U'┐'}, {0xC8, U'└'}, {0xBC, U'┘'},  // the frame's corners
        {0xCD, U'─'}, {0xBA, U'│'}, {0xC4, U'─'}, {0xD9, U'┘'},  // its sides, the Enter glyph's lines
        {0xB0, U'.'}, {0xB1, U':'}, {0xB2, U'#'},                // the shades, the input field's first
        {0xDB, U'#'}, {0xDC, U'_'}, {0xDF, U'"'},                // blocks
        {0x10, U'>'}, {0x11, U'<'},                              // arrows
        {0x82, U'e'}, {0x9C, U'£'}, {0xF8, U'°'}, {0xE3, U'π'},  // letters and signs
        {0x00, U' '}, {0xFF, U' '},                              // blanks
    };
    for (const Case& c : cases) EXPECT_EQ(expected_glyph(c.ch, narrow), c.shows) << "byte " << int{c.ch};
    // Every box-drawing glyph of code page 437 is a line shape of the set.
    for (int b = 0xB3; b <= 0xDA; ++b) {
        const char32_t g = expected_glyph(static_cast<std::uint8_t>(b), narrow);
        EXPECT_TRUE(g >= U'\u2500' && g <= U'\u253C') << "byte " << b << " shows U+" << std::hex << unsigned(g);
    }
}

TEST_F(NarrowRendererTest, TheFrameIsDrawnWithTheLineDrawingSetAndNoByteOverSeven) {
    screen.set_color(8);
    screen.locate(1, 1);
    screen.put_text("\xC9" + std::string(78, '\xCD') + "\xBB");
    screen.set_color(14);
    screen.locate(9, 36);
    screen.put_text("here \xB0\xB0\xB0 and press \x11\xC4\xD9");
    screen.put_text("Enter.");
    present("frame and prompt");
    for (char c : last) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    // One switch to the set for the frame; to and fro for the Enter glyph's lines among
    // the prompt's letters (the shade is plain ASCII).
    EXPECT_NE(last.find("\x1b(0l" + std::string(78, 'q') + "k"), std::string::npos) << last;
    int switches = 0;
    for (std::size_t at = last.find("\x1b("); at != std::string::npos; at = last.find("\x1b(", at + 1)) ++switches;
    EXPECT_EQ(switches, 4) << last;
}

// ---- 24-bit colour ----------------------------------------------------------------------

TEST(TrueColourTest, ColoursAreThePcPalettesOwn) {
    const std::uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) EXPECT_EQ(pc_rgb(c), palette[c]) << "colour " << c;

    const RenderOptions mode{true, true};
    Renderer renderer(mode);
    TestTerminal vt(mode);
    vt.feed(kEnter.bytes);
    Screen screen;
    for (int fg = 0; fg < 16; ++fg) {
        screen.set_color(fg, fg & 7);
        screen.write_cell(3, fg + 1, 'A');
    }
    screen.set_color(6, 0);
    screen.write_cell(5, 1, 'b');
    vt.feed(renderer.present(screen));
    EXPECT_EQ(vt.check(screen), "") << "palette";
    EXPECT_EQ(vt.at(5, 1).fg, testing::kRgb | 0xAA5500) << "brown is brown, not dark yellow";
    EXPECT_EQ(vt.at(3, 9).fg, testing::kRgb | 0x555555);
    EXPECT_EQ(sgr_for(0x16, true), "\x1b[0;38;2;170;85;0;48;2;0;0;170m");
}

TEST_F(RendererTest, AnsiColoursFollowThePcPalette) {
    struct Case {
        int fg, bg;
        int fg_code, bg_code;
        bool blink;
    };
    const Case cases[] = {
        {1, 0, 34, 40, false},                          // blue
        {4, 0, 31, 40, false},                          // red
        {6, 0, 33, 40, false},                          // brown
        {3, 0, 36, 40, false},                          // cyan
        {2, 0, 32, 40, false},                          // green
        {5, 0, 35, 40, false},                          // magenta
        {0, 7, 30, 47, false},                          // black on light grey
        {7, 0, 37, 40, false},                          // light grey
        {8, 0, 90, 40, false},                          // dark grey is bright black, not bold
        {14, 1, 93, 44, false},                         // yellow on blue
        {9, 4, 94, 41, false},                          // light blue on red
        {12, 0, 91, 40, false},                         // light red
        {15, 1, 97, 44, false},                         // white on blue
        {28, 0, 91, 40, true},                          // 16 to 31 blink
        {16, 7, 30, 47, true},  {7, 9, 37, 44, false},  // background 9 shows as 1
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

}  // namespace
}  // namespace vorandexis
