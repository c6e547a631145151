// The test terminal itself: what a terminal could show wrong, or take for something else,
// it reports; what the program may send, it takes without a word; a capture of a tmux
// pane reads as the same cells; its tables of its own know the program's glyphs.
#include "support/test_terminal.hpp"

#include <gtest/gtest.h>

#include <string>

#include "terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

using testing::TestTerminal;

struct FaultCase {
    const char* name;
    std::string bytes;
    RenderOptions mode;
    const char* fault;  // a part of the fault it must report
};

class TestTerminalFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TestTerminalFaults, AreReported) {
    const FaultCase& c = GetParam();
    TestTerminal t(c.mode);
    t.feed(kEnter.bytes);
    ASSERT_EQ(t.faults(), "");
    t.feed(c.bytes);
    EXPECT_NE(t.faults().find(c.fault), std::string::npos) << t.faults();
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, TestTerminalFaults,
    ::testing::Values(FaultCase{"ControlByte", "\x1b[Ha\x01", {}, "control byte 1"},
                      FaultCase{"LineFeed", "\x1b[Ha\n", {}, "line feed on the alternate screen"},
                      FaultCase{"PastTheGrid", "\x1b[26;1Hx", {}, "off the grid"},
                      FaultCase{"PastTheLastColumn", "\x1b[1;80Hxy", {}, "after the last column"},
                      FaultCase{"AutowrapOn", "\x1b[?7h\x1b[Hx", {}, "autowrap on"},
                      FaultCase{"RelativeFromUnknown", "\x1b[1;80Hx\x1b[C", {}, "unknown cursor position"},
                      FaultCase{"HighByteWithoutUtf8", "\x1b[H\xc3\xa9", {false, false}, "without UTF-8"},
                      FaultCase{"LineDrawingWithUtf8", "\x1b(0", {}, "character set"},
                      FaultCase{"BrokenUtf8", "\x1b[H\xc3x", {}, "broken UTF-8"},
                      FaultCase{"C1Control", "\x1b[H\xc2\x85", {}, "C1 control"},
                      FaultCase{"TrueColourIn16Colours", "\x1b[38;2;1;2;3m", {}, "unexpected SGR 38"},
                      FaultCase{"SixteenColoursInTrueColour", "\x1b[31m", {true, true}, "unexpected SGR 31"},
                      FaultCase{"UnknownSequence", "\x1b[5n", {}, "unexpected sequence"},
                      FaultCase{"UnknownMode", "\x1b[?1000h", {}, "unexpected mode 1000"},
                      FaultCase{"AlternateScreenTwice", std::string(kEnterModes), {}, "sent twice"},
                      FaultCase{"CountOfZero", "\x1b[H\x1b[0C", {}, "a count of 0"},
                      FaultCase{"EndsInsideASequence", "\x1b[1;", {}, "ends inside a sequence"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(TestTerminal, ShowsWhatAScreenModelDrawnByHandSends) {
    // A cell in dark grey, a blinking white on blue one, the line-drawing set without
    // UTF-8: the decoder's cells against the model's, through its own tables.
    Screen screen;
    screen.set_color(8);
    screen.write_cell(1, 1, 0xC9);
    screen.set_color(31, 1);
    screen.write_cell(1, 2, 'A');
    TestTerminal utf8;
    utf8.feed(kEnter.bytes);
    utf8.feed("\x1b[0;40m\x1b[H\x1b[2J\x1b[0;90;40m\xe2\x95\x94\x1b[0;5;97;44mA");
    EXPECT_EQ(utf8.cells_differ(screen), "");
    EXPECT_EQ(utf8.colours().substr(0, 4), "089f");
    EXPECT_EQ(utf8.text().substr(0, 4), "╔A");

    TestTerminal narrow(RenderOptions{false, false});
    narrow.feed(kEnter.bytes);
    narrow.feed("\x1b[0;40m\x1b[H\x1b[2J\x1b[0;90;40m\x1b(0l\x1b(B\x1b[0;5;97;44mA");
    EXPECT_EQ(narrow.faults(), "");
    EXPECT_EQ(narrow.cells_differ(screen), "");
    EXPECT_EQ(narrow.at(1, 1).glyph, U'┌') << "the double corner as the set's single one";

    // One glyph wrong, one colour wrong: both are seen.
    TestTerminal wrong;
    wrong.feed(kEnter.bytes);
    wrong.feed("\x1b[0;40m\x1b[H\x1b[2J\x1b[0;37;40m\xe2\x95\x97\x1b[0;97;44mA");
    const std::string differ = wrong.cells_differ(screen);
    EXPECT_NE(differ.find("cell 1,1"), std::string::npos) << differ;
    EXPECT_NE(differ.find("cell 1,2"), std::string::npos) << differ;
}

TEST(TestTerminal, ItsGlyphTablesKnowTheProgramsGlyphs) {
    struct Case {
        std::uint8_t ch;
        char32_t utf8;
        char32_t narrow;
    };
    const RenderOptions narrow{false, false};
    for (const Case& c :
         {Case{0xC9, U'╔', U'┌'}, Case{0xBB, U'╗', U'┐'}, Case{0xC8, U'╚', U'└'}, Case{0xBC, U'╝', U'┘'},
          Case{0xCD, U'═', U'─'}, Case{0xBA, U'║', U'│'}, Case{0xB0, U'░', U'.'}, Case{0xDC, U'▄', U'_'},
          Case{0xDF, U'▀', U'"'}, Case{0xDB, U'█', U'#'}, Case{0xC4, U'─', U'─'}, Case{0xD9, U'┘', U'┘'},
          Case{0x10, U'►', U'>'}, Case{0x11, U'◄', U'<'}, Case{'A', U'A', U'A'}}) {
        EXPECT_EQ(testing::expected_glyph(c.ch), c.utf8) << int{c.ch};
        EXPECT_EQ(testing::expected_glyph(c.ch, narrow), c.narrow) << int{c.ch};
    }
}

TEST(TestTerminal, ACaptureOfAPaneReadsAsTheSameCells) {
    // What capture-pane -p -e gives: rows as lines, colours where they change, the
    // line-drawing set between SO and SI, cleared cells at a line's end left out.
    TestTerminal pane({}, {3, 6});
    pane.feed_capture("\x1b[90m\x0elqk\x0f\x1b[39m\n\x1b[97;44mhi\x1b[0m\n", 40);
    EXPECT_EQ(pane.faults(), "");
    EXPECT_EQ(pane.text(), "┌─┐   \nhi    \n      \n");
    EXPECT_EQ(pane.at(1, 1).fg, 90);
    EXPECT_EQ(pane.at(2, 1), (testing::VCell{U'h', 97, 44, false}));
    EXPECT_EQ(pane.at(3, 6).bg, 40) << "a cleared cell is blank black";
}

}  // namespace
}  // namespace vorandexis
