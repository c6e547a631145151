// The help panel at the first prompt, drawn after the credit has cycled: the terminal
// shows its golden screen (tests/golden/help-panel.*), whatever colour was left in force
// before it.
#include "program/help_panel.hpp"

#include <gtest/gtest.h>

#include <chrono>

#include "support/golden_files.hpp"
#include "support/program_run.hpp"

namespace vorandexis {
namespace {

using testing::golden_differences;
using testing::run_session;
using testing::Session;

// After credit frames were drawn, the panel still shows as its golden screen: the
// credit and the key texts wiped, the frame whole, every glyph and colour as the
// terminal decodes it.
TEST(HelpPanel, ThePanelWipesTheCreditAndShowsAsItsGoldenScreen) {
    Session s;
    s.terminal.type(" ", s.clock.now() + std::chrono::seconds(5));
    run_session(s);
    EXPECT_EQ(testing::terminal_shows(s), "");
    EXPECT_EQ(golden_differences(s.shown(), "help-panel"), "");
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
