#include "app/title_screen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/sound/tune_player.hpp"
#include "support/screen_checks.hpp"
#include "support/session.hpp"

namespace vorandexis {
namespace {

using testing::blank;
using testing::Session;
using testing::shows;

constexpr std::array<int, 6> kCycle = {4, 6, 14, 2, 1, 5};
constexpr std::size_t kOpeningParts = 2 * (2 + 2 * 35);  // every note is a tone and a silence

class TitleScreenTest : public ::testing::Test {
protected:
    void show() {
        s.console.clear_screen();
        show_title_screen(s.console);
    }
    // The rests handed to the tone output after the opening tunes.
    std::vector<TonePart> rests() const {
        const auto& parts = s.tones.parts;
        return {parts.begin() + static_cast<std::ptrdiff_t>(std::min(parts.size(), kOpeningParts)), parts.end()};
    }
    const Screen& screen() const { return s.screen(); }
    Session s;
};

TEST_F(TitleScreenTest, AKeyPressedDuringTheTunesEndsItBeforeTheCreditIsDrawn) {
    s.terminal.type("k");
    show();
    EXPECT_TRUE(s.terminal.script_done()) << "the key is taken";
    EXPECT_EQ(s.tones.parts.size(), kOpeningParts);
    EXPECT_TRUE(rests().empty());
    EXPECT_TRUE(shows(screen(), 17, 31, "◄", 13));
    EXPECT_TRUE(shows(screen(), 17, 50, "►", 13));
    EXPECT_TRUE(blank(screen(), 17, 32, 49)) << "the credit was never drawn";
    EXPECT_EQ(background_of(screen().attribute()), 0);
}

TEST_F(TitleScreenTest, DrawsTheFrameTheCountriesAndTheKeyTexts) {
    s.terminal.type("k");
    show();
    EXPECT_TRUE(shows(screen(), 1, 1, "╔", 8));
    EXPECT_TRUE(shows(screen(), 1, 80, "╗", 8));
    EXPECT_TRUE(shows(screen(), 25, 1, "╚", 8));
    EXPECT_TRUE(shows(screen(), 25, 80, "╝", 8));
    for (int col = 2; col <= 79; ++col) {
        EXPECT_TRUE(shows(screen(), 1, col, "═", 8)) << col;
        EXPECT_TRUE(shows(screen(), 25, col, "═", 8)) << col;
    }
    for (int row = 2; row <= 24; ++row) {
        EXPECT_TRUE(shows(screen(), row, 1, "║", 8)) << row;
        EXPECT_TRUE(shows(screen(), row, 80, "║", 8)) << row;
        EXPECT_TRUE(blank(screen(), row, 75, 79)) << row;
    }
    EXPECT_TRUE(shows(screen(), 9, 7, "U", 15, 4));
    EXPECT_TRUE(shows(screen(), 9, 8, "S", 15, 7));
    EXPECT_TRUE(shows(screen(), 9, 9, "A", 15, 1));
    EXPECT_TRUE(shows(screen(), 10, 7, "50 states", 7));
    EXPECT_TRUE(shows(screen(), 11, 7, "1 district", 7));
    EXPECT_TRUE(shows(screen(), 12, 7, "5 territories", 7));
    EXPECT_TRUE(shows(screen(), 9, 69, "CA", 4));
    EXPECT_TRUE(shows(screen(), 9, 71, "NA", 15));
    EXPECT_TRUE(shows(screen(), 9, 73, "DA", 4));
    EXPECT_TRUE(shows(screen(), 10, 63, "10 provinces", 7));
    EXPECT_TRUE(shows(screen(), 11, 62, "3 territories", 7));
    EXPECT_TRUE(shows(screen(), 16, 35, "Written  by:", 7));
    EXPECT_TRUE(shows(screen(), 20, 28, "Press any key to continue.", 7));
    EXPECT_TRUE(shows(screen(), 22, 23, "And do not ask where the any key is.", 7));
}

TEST_F(TitleScreenTest, TheBannerIsTenBlockLettersWithTwoBlankColumnsBetween) {
    s.terminal.type("k");
    show();
    const std::string glyphs = cp437_text("▄▀█ ");
    for (int row = 3; row <= 7; ++row) {
        for (int col = 7; col <= 74; ++col) {
            const auto ch = static_cast<char>(screen().cell(row, col).ch);
            EXPECT_NE(glyphs.find(ch), std::string::npos) << row << "," << col;
            EXPECT_EQ(foreground_of(screen().cell(row, col).attr), 7);
        }
        EXPECT_TRUE(blank(screen(), row, 2, 6));
        for (int gap = 12; gap < 74; gap += 7) EXPECT_TRUE(blank(screen(), row, gap, gap + 1)) << row << "," << gap;
    }
    for (int letter = 0; letter < 10; ++letter) {
        bool inked = false;
        for (int row = 3; row <= 7; ++row)
            inked |= !blank(screen(), row, 7 + 7 * letter, 11 + 7 * letter);
        EXPECT_TRUE(inked) << "letter " << letter;
    }
    // Each letter reaches both edges of its cell, so the banner spans columns 7 to 74.
    bool left = false, right = false;
    for (int row = 3; row <= 7; ++row) {
        left |= screen().cell(row, 7).ch != ' ';
        right |= screen().cell(row, 74).ch != ' ';
    }
    EXPECT_TRUE(left && right);
}

TEST_F(TitleScreenTest, AKeyDuringTheAnimationEndsItOnlyAfterTheSixthFrame) {
    // The opening tunes take about 3.3 s; this is within the first cycles of the credit.
    s.terminal.type("k", s.clock.now() + std::chrono::milliseconds(4200));
    show();
    EXPECT_TRUE(s.terminal.script_done());
    const std::vector<TonePart> played = rests();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.size() % 5, 0u) << "five rests per cycle, none after the sixth frame";
    // The credit stands in the colours of frame 5.
    const std::array<std::pair<int, std::string>, 14> items = {{{33, "D"}, {34, "o"}, {35, "r"}, {36, "v"},
                                                                {37, "i"}, {38, "n"}, {39, "  K"}, {42, "a"},
                                                                {43, "l"}, {44, "s"}, {45, "t"}, {46, "r"},
                                                                {47, "o"}, {48, "m"}}};
    for (std::size_t k = 0; k < items.size(); ++k)
        EXPECT_TRUE(shows(screen(), 17, items[k].first, items[k].second, kCycle[(k + 5) % 6])) << k;
    EXPECT_EQ(background_of(screen().attribute()), 0);
}

TEST_F(TitleScreenTest, TheFirstRestIsTheShortOne) {
    s.terminal.type("k", s.clock.now() + std::chrono::seconds(6));
    show();
    const std::vector<TonePart> played = rests();
    ASSERT_GE(played.size(), 10u);
    // Part moments are rounded to the nanosecond from exact tick counts.
    const auto length = [](const TonePart& p) { return ticks_in(p.end - p.start + std::chrono::nanoseconds{1}); };
    EXPECT_TRUE(played[0].silent());
    EXPECT_EQ(length(played[0]), Ticks{21});
    for (std::size_t i = 1; i < played.size(); ++i) {
        EXPECT_TRUE(played[i].silent());
        EXPECT_EQ(length(played[i]), Ticks{75}) << i;
    }
}

TEST_F(TitleScreenTest, FramesZeroToFourStayForARestAndFrameFiveGivesWayAtOnce) {
    s.terminal.type("k", s.clock.now() + std::chrono::seconds(5));
    show();
    // Between two rests handed over, the program drew one frame: the rests follow one
    // another without a gap, so the animation is paced by them alone.
    const std::vector<TonePart> played = rests();
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_EQ(played[i].start, played[i - 1].end) << i;
}

}  // namespace
}  // namespace vorandexis
