// The help panel at the first prompt: the instruction lines in grey with the codes
// offered in white, the frame left whole, nothing of the title screen left, and the
// panel as the terminal shows it.
#include "program/help_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.hpp"
#include "support/screen_checks.hpp"
#include "support/test_terminal.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

using testing::blank;
using testing::run_session;
using testing::Session;
using testing::shows;
using testing::text_at;

// The first prompt: title screen, a key, the help panel.
class HelpPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.terminal.type(" ", s.clock.now() + std::chrono::seconds(3));  // after some credit frames
        run_session(s);
    }
    const Screen& screen() const { return s.screen(); }
    Session s;
};

TEST_F(HelpPanelTest, InstructionLinesStandInGreyWithTheirCodesInWhite) {
    const std::string row2 = "For the US district and territories use DC for Washington, DC, AS for American";
    EXPECT_EQ(text_at(screen(), 2, 2, 78), row2);
    EXPECT_TRUE(shows(screen(), 2, 2, "For the US district and territories use ", 7));
    EXPECT_TRUE(shows(screen(), 2, 42, "DC", 15));
    EXPECT_TRUE(shows(screen(), 2, 44, " for Washington, DC, ", 7)) << "the DC of a place name is not highlighted";
    EXPECT_TRUE(shows(screen(), 2, 65, "AS", 15));
    EXPECT_TRUE(shows(screen(), 3, 22, "NMI", 15));
    EXPECT_TRUE(shows(screen(), 3, 25, " for", 7));
    EXPECT_TRUE(shows(screen(), 5, 73, "MB", 15));
    EXPECT_TRUE(shows(screen(), 5, 75, " for", 7));
    EXPECT_TRUE(shows(screen(), 7, 70, "SK", 15));
    EXPECT_TRUE(shows(screen(), 7, 72, " for", 7));
    EXPECT_TRUE(shows(screen(), 5, 2, "For the Candian provinces use ", 7));
    EXPECT_TRUE(shows(screen(), 8, 66, "YT", 15));
    EXPECT_TRUE(shows(screen(), 8, 68, " for Yukon.", 7));
}

TEST_F(HelpPanelTest, LongRowsEndInColumnSeventyNineAndTheFrameStays) {
    for (int row : {2, 4}) {
        EXPECT_NE(screen().cell(row, 79).ch, ' ') << row;
        EXPECT_TRUE(shows(screen(), row, 80, "║", 8)) << row;
    }
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(foreground_of(screen().cell(row, 1).attr), 8) << row;
        EXPECT_EQ(foreground_of(screen().cell(row, 80).attr), 8) << row;
    }
    EXPECT_TRUE(shows(screen(), 1, 1, "╔", 8));
    EXPECT_TRUE(shows(screen(), 25, 80, "╝", 8));
}

TEST_F(HelpPanelTest, NothingOfTheTitleScreenRemains) {
    EXPECT_TRUE(blank(screen(), 10, 2, 79));
    for (int row = 11; row <= 24; ++row) EXPECT_TRUE(blank(screen(), row, 2, 79)) << row;
    EXPECT_TRUE(blank(screen(), 7, 77, 79)) << "right of row 7's text";
}

TEST_F(HelpPanelTest, TheWhiteRunsSpellTheCodesOfferedAndNothingElse) {
    // A highlight one column off would show half a code in white and a letter of the
    // grey text over-written; the runs of white on each row catch both.
    const std::vector<std::string> expected = {"DC AS",    "GU NMI PR",   "VI",      "AB BC MB",
                                               "NB NL NS", "ON PE QC SK", "NT NU YT"};
    for (int row = 2; row <= 8; ++row) {
        std::string runs;
        bool in_run = false;
        for (int col = 2; col <= 79; ++col) {
            const Cell& cell = screen().cell(row, col);
            const bool white = foreground_of(cell.attr) == 15 && cell.ch != ' ';
            if (white && !in_run && !runs.empty()) runs += ' ';
            if (white) runs += static_cast<char>(cell.ch);
            in_run = white;
        }
        EXPECT_EQ(runs, expected[static_cast<std::size_t>(row - 2)]) << "row " << row;
    }
}

TEST_F(HelpPanelTest, TheTerminalShowsThePanelAsDrawn) {
    // Every glyph of the panel as the user's terminal decodes it: the arrow of character
    // 17 must arrive as ◄, not as the control byte it is in code page 437.
    EXPECT_EQ(testing::terminal_shows(s), "") << "the help panel at the first prompt";
    testing::TestTerminal vt;
    vt.feed(kEnterModes);
    vt.feed(s.terminal.output());
    EXPECT_EQ(vt.at(9, 71).glyph, U'◄');
    EXPECT_EQ(vt.at(9, 72).glyph, U'─');
    EXPECT_EQ(vt.at(9, 73).glyph, U'┘');
    EXPECT_EQ(vt.at(9, 57).glyph, U'░');
    EXPECT_EQ(vt.at(2, 42).fg, testing::kFgCode[15]) << "DC in white";
    EXPECT_EQ(vt.at(2, 61).fg, testing::kFgCode[7]) << "the DC of Washington, DC in grey";
}

TEST(HelpPanel, LooksTheSameWhateverForegroundWasLeftInForce) {
    Session plain;
    show_help_panel(plain.console);
    Session tinted;
    tinted.console.set_color(29, 0);
    tinted.console.locate(14, 10);
    tinted.console.put_text("left over from before");
    show_help_panel(tinted.console);
    for (int row = 2; row <= 24; ++row) {
        for (int col = 2; col <= 78; ++col) {
            const Cell& a = plain.screen().cell(row, col);
            const Cell& b = tinted.screen().cell(row, col);
            ASSERT_EQ(a.ch, b.ch) << row << "," << col;
            if (a.ch != ' ') {
                EXPECT_EQ(a.attr, b.attr) << row << "," << col;
            }
            EXPECT_EQ(background_of(b.attr), 0);
        }
    }
    EXPECT_EQ(foreground_of(plain.screen().attribute()), 15) << "colour 15 is left in force";
}

TEST(HelpPanel, WithoutTheTitleTheFirstPromptIsTheSameScreenAtOnceAndInSilence) {
    Session titled;
    titled.terminal.type(" ", titled.clock.now() + std::chrono::seconds(3));
    run_session(titled);

    Session untitled;
    const auto start = untitled.clock.now();
    try {
        run_program(untitled.console, {.title = false});
    } catch (const testing::ScriptExhausted&) {
    }
    // The frame, the panel and the prompt, every cell as it looks, the cursor waiting at
    // the input field; and neither a tone nor a pause on the way.
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const Cell& got = untitled.screen().cell(row, col);
            const Cell& want = titled.screen().cell(row, col);
            ASSERT_EQ(got.ch, want.ch) << row << "," << col;
            // A blank shows only its background.
            ASSERT_EQ(got.ch == ' ' ? background_of(got.attr) : got.attr,
                      want.ch == ' ' ? background_of(want.attr) : want.attr)
                << row << "," << col;
        }
    }
    EXPECT_EQ(untitled.screen().row(), 9);
    EXPECT_EQ(untitled.screen().col(), 57);
    EXPECT_TRUE(untitled.tones.parts.empty());
    EXPECT_EQ(untitled.clock.now(), start);
    EXPECT_FALSE(titled.tones.parts.empty()) << "the titled run is the one with the tunes";
    EXPECT_EQ(testing::terminal_shows(untitled), "") << "the first prompt without the title";
}

}  // namespace
}  // namespace vorandexis
