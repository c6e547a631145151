// The terminal modes: each string leaves the terminal in the state it says, as the test
// terminal decodes it; the end of the program leaves the alternate screen, prints the
// last screen while autowrap is still off, then resets the rest; and the renderer starts
// from the state the modes leave.
#include "terminal/terminal_modes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/test_terminal.hpp"
#include "terminal/renderer.hpp"

namespace vorandexis {
namespace {

using testing::kShellModes;
using testing::ScreenModes;
using testing::TestTerminal;

// The state the test terminal reached, in the terms of ModesState.
void expect_state(const TestTerminal& t, const ModesState& said, const std::string& context) {
    EXPECT_EQ(t.faults(), "") << context;
    EXPECT_EQ(t.alternate_, said.alternate_screen) << context;
    EXPECT_EQ(t.autowrap_, said.autowrap) << context;
    EXPECT_EQ(t.bracketed_paste_, said.bracketed_paste) << context;
    if (said.cursor_visible) {
        EXPECT_EQ(t.cursor_visible_, *said.cursor_visible) << context;
    }
    if (said.ascii_in_g0) {
        EXPECT_FALSE(t.line_drawing_) << context;
    }
}

TEST(TerminalModes, EachStringLeavesTheStateItSays) {
    TestTerminal t(RenderOptions{false, false});
    // A shell that left the cursor hidden: the program's modes say nothing of it but
    // hide it anyway.
    t.cursor_visible_ = false;
    t.feed(kEnter.bytes);
    expect_state(t, kEnter.leaves, "entered");
    EXPECT_EQ(t.modes(), (ScreenModes{true, false, false, true}));

    // Restored from anything the program may have left: the cursor shown in the
    // underline shape, colours set, an update cut short with the line-drawing set in G0.
    t.feed("\x1b[3 q\x1b[?25h\x1b[0;5;93;44m\x1b(0qq");
    t.feed(kRestore.bytes);
    expect_state(t, kRestore.leaves, "restored");
    EXPECT_EQ(t.modes(), kShellModes);
    EXPECT_EQ(t.cursor_style_, 0) << "the terminal's own cursor shape";
    EXPECT_FALSE(t.line_drawing_) << "the shell's letters are letters";
    t.feed("x");
    EXPECT_EQ(t.lines_.back()[0], (testing::VCell{U'x', testing::kDefaultFg, testing::kDefaultBg, false}))
        << "the shell writes in its own colours";
}

// A screen whose rows are all full: on the shell's screen each must stay one line.
Screen full_screen() {
    Screen screen;
    screen.set_color(14, 1);
    for (int row = 1; row <= kRows; ++row) {
        screen.locate(row, 1);
        screen.put_text(std::string(kCols, static_cast<char>('A' + row)));
    }
    return screen;
}

TEST(TerminalModes, TheEndLeavesTheAlternateScreenThenPrintsTheLastScreenWithoutAutowrapThenResetsTheRest) {
    const Screen screen = full_screen();
    Renderer renderer;
    TestTerminal t;
    t.feed(kEnter.bytes);
    t.feed(renderer.present(screen));
    ASSERT_EQ(t.check(screen), "");

    const std::string epilogue = renderer.transcript(screen);
    const std::string bytes = leave_modes(epilogue);
    t.feed(bytes);
    EXPECT_EQ(t.faults(), "");
    EXPECT_EQ(t.modes(), kShellModes);
    expect_state(t, kRestore.leaves, "after the end");
    // Every row a line of its own on the shell's screen, none wrapped, and the shell's
    // prompt on the line below.
    ASSERT_EQ(t.lines_.size(), static_cast<std::size_t>(kRows) + 1);
    for (int r = 1; r <= kRows; ++r)
        EXPECT_EQ(t.lines_[static_cast<std::size_t>(r - 1)][kCols - 1].glyph, static_cast<char32_t>('A' + r)) << r;
    EXPECT_EQ(t.col_, 1);

    // The order, piece by piece: the shell's screen first, the last screen, the rest.
    ASSERT_EQ(bytes.rfind(kLeaveAlternateScreen, 0), 0u);
    EXPECT_EQ(bytes.substr(kLeaveAlternateScreen.size(), epilogue.size()), epilogue);
    EXPECT_EQ(bytes.substr(kLeaveAlternateScreen.size() + epilogue.size()), kResetModes);
}

TEST(TerminalModes, AnotherOrderAtTheEndIsSeenByTheTestTerminal) {
    // What the check above guards against: the modes reset before the last screen turn
    // autowrap on under its full rows; the last screen before the shell's screen draws on
    // the alternate one, which is then thrown away.
    const Screen screen = full_screen();
    const std::string epilogue = Renderer().transcript(screen);
    TestTerminal reset_first;
    reset_first.feed(kEnter.bytes);
    reset_first.feed(std::string(kResetModes) + std::string(kLeaveAlternateScreen) + epilogue);
    EXPECT_NE(reset_first.faults().find("autowrap on"), std::string::npos) << reset_first.faults();

    TestTerminal lines_first;
    lines_first.feed(kEnter.bytes);
    lines_first.feed(epilogue + std::string(kLeaveAlternateScreen) + std::string(kResetModes));
    EXPECT_NE(lines_first.faults(), "");
}

TEST(TerminalModes, TheRendererStartsFromTheStateTheModesLeave) {
    Screen screen;
    screen.locate(3, 3);
    screen.put_text("hi");
    // Entered: the cursor is hidden already, the first write draws at once.
    Renderer entered;
    const std::string first = entered.present(screen);
    EXPECT_EQ(first.find(kCursorHidden), std::string::npos) << "hidden again";
    TestTerminal t;
    t.feed(kEnter.bytes);
    t.feed(first);
    EXPECT_EQ(t.check(screen), "");

    // On a terminal where the cursor may show, it is hidden before anything is drawn.
    ModesState shown_cursor = kEnter.leaves;
    shown_cursor.cursor_visible = true;
    Renderer other(RenderOptions{}, shown_cursor);
    const std::string hiding = other.present(screen);
    EXPECT_LT(hiding.find(kCursorHidden), hiding.find("hi")) << hiding;
    // And where nothing is known of it, too.
    ModesState unknown = kEnter.leaves;
    unknown.cursor_visible.reset();
    Renderer unsure(RenderOptions{}, unknown);
    const std::string unsure_first = unsure.present(screen);
    EXPECT_LT(unsure_first.find(kCursorHidden), unsure_first.find("hi")) << unsure_first;
}

TEST(TerminalModes, TheClearsBlankEveryCellInThePalettesBlack) {
    for (const RenderOptions mode : {RenderOptions{true, false}, RenderOptions{true, true}}) {
        TestTerminal t(mode);
        t.feed(kEnter.bytes);
        t.scramble();
        t.feed(mode.true_colour ? kClearBlackExact : kClearBlack);
        EXPECT_EQ(t.faults(), "");
        Screen blank;
        EXPECT_EQ(t.cells_differ(blank), "") << (mode.true_colour ? "24-bit" : "16 colours");
        EXPECT_EQ(t.row_, 1);
        EXPECT_EQ(t.col_, 1);
    }
}

}  // namespace
}  // namespace vorandexis
