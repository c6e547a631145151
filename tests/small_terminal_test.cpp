// A terminal smaller than 80x24: the notice at many sizes, decoded onto a grid of that
// size, and the program standing still behind it, keys typed meanwhile included; and a
// terminal of 24 rows, which shows the screen without its bottom border.
#include "console/small_terminal_notice.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "sound/tune_player.hpp"
#include "support/screen_checks.hpp"
#include "support/session.hpp"
#include "terminal/terminal_modes.hpp"

namespace vorandexis {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing::Session;
using testing::TestTerminal;

// The notice on a terminal of its size, entered as the program enters it.
TestTerminal notice_on(TerminalSize size) {
    TestTerminal terminal({}, size);
    terminal.feed(kEnter.bytes);
    terminal.feed(small_terminal_notice(size));
    return terminal;
}

// The rows of the terminal as text.
std::vector<std::string> rows_of(const TestTerminal& terminal) {
    std::vector<std::string> rows;
    const std::string text = terminal.text();
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        rows.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return rows;
}

// The rows that hold anything, without the blanks around.
std::vector<std::string> lines_of(const TestTerminal& terminal) {
    std::vector<std::string> out;
    for (const std::string& row : rows_of(terminal)) {
        const auto first = row.find_first_not_of(' ');
        if (first != std::string::npos) out.push_back(row.substr(first, row.find_last_not_of(' ') - first + 1));
    }
    return out;
}

// ---- the notice -----------------------------------------------------------------------

struct NoticeCase {
    const char* name;
    TerminalSize size;
    std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& os, const NoticeCase& c) { return os << c.size.cols << "x" << c.size.rows; }

class Notice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Notice, SaysWhatIsNeededAndWhatThereIsCentredInTheSpaceThereIs) {
    const NoticeCase& c = GetParam();
    TestTerminal terminal = notice_on(c.size);
    EXPECT_EQ(terminal.faults(), "");
    EXPECT_EQ(lines_of(terminal), c.lines);
    EXPECT_EQ(terminal.clears_, 1) << "nothing of what was there stays";
    EXPECT_FALSE(terminal.cursor_visible_);
    // Light grey on black where there is text, black elsewhere.
    const std::string colours = terminal.colours();
    EXPECT_EQ(colours.find_first_not_of("07\n"), std::string::npos) << colours;
    // Centred: the block of lines on the middle rows, each line in the middle of its row.
    const std::vector<std::string> rows = rows_of(terminal);
    const int top = (c.size.rows - static_cast<int>(c.lines.size())) / 2 + 1;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const std::string& row = rows[static_cast<std::size_t>(top - 1) + i];
        EXPECT_EQ(row.find(c.lines[i]), (row.size() - c.lines[i].size()) / 2) << "line " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Notice,
    ::testing::Values(
        NoticeCase{"Rows23",
                   {23, 80},
                   {"vorandexis needs 80x24; this terminal is 80x23. Enlarge the window, or press", "Ctrl+C to quit."}},
        NoticeCase{"Cols79",
                   {25, 79},
                   {"vorandexis needs 80x24; this terminal is 79x25. Enlarge the window, or press", "Ctrl+C to quit."}},
        NoticeCase{"Wide",
                   {20, 132},
                   {"vorandexis needs 80x24; this terminal is 132x20. Enlarge the window, or press Ctrl+C to quit."}},
        NoticeCase{
            "Size40x10",
            {10, 40},
            {"vorandexis needs 80x24; this terminal is", "40x10. Enlarge the window, or press", "Ctrl+C to quit."}},
        NoticeCase{"Size20x3", {3, 20}, {"vorandexis needs", "80x24, has 20x3.", "Ctrl+C quits."}},
        NoticeCase{"Size30x1", {1, 30}, {"Needs 80x24, has 30x1."}}, NoticeCase{"Size10x1", {1, 10}, {"Need 80x24"}},
        NoticeCase{"Size5x1", {1, 5}, {"80x24"}},
        // Narrower than the shortest wording: cut at the width, as far as the rows go.
        NoticeCase{"Size3x2", {2, 3}, {"80x", "24"}}, NoticeCase{"Size2x1", {1, 2}, {"80"}},
        NoticeCase{"Size1x1", {1, 1}, {"8"}}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST(Notice, NeverWritesPastTheLastColumnOrRowAtAnySize) {
    for (int rows = 1; rows <= 30; ++rows) {
        for (int cols = 1; cols <= 100; ++cols) {
            if (fits_screen({rows, cols})) continue;
            const TestTerminal terminal = notice_on({rows, cols});
            ASSERT_EQ(terminal.faults(), "") << cols << "x" << rows;
            EXPECT_FALSE(lines_of(terminal).empty()) << cols << "x" << rows;
        }
    }
}

TEST(Notice, TheScreenFitsFrom80x24On) {
    EXPECT_TRUE(fits_screen({25, 80}));
    EXPECT_TRUE(fits_screen({24, 80}));
    EXPECT_TRUE(fits_screen({50, 200}));
    EXPECT_FALSE(fits_screen({23, 80}));
    EXPECT_FALSE(fits_screen({24, 79}));
    EXPECT_FALSE(fits_screen({25, 79}));
    EXPECT_FALSE(fits_screen({60, 40}));
}

// ---- the program stands still while the terminal is too small -------------------------

constexpr TerminalSize kFull{25, 80};
constexpr TerminalSize k80x23{23, 80};
constexpr TerminalSize k80x24{24, 80};

class SmallTerminal : public ::testing::Test {
protected:
    Clock::time_point at(int ms) const { return t0 + milliseconds(ms); }
    // The bytes written from moment `from` to moment `to`, both included.
    std::string written(Clock::time_point from, Clock::time_point to) const {
        std::string out;
        for (const auto& w : s.terminal.log())
            if (w.at >= from && w.at <= to) out += w.bytes;
        return out;
    }
    int writes_at(Clock::time_point t) const {
        int n = 0;
        for (const auto& w : s.terminal.log()) n += w.at == t;
        return n;
    }

    Session s;
    const Clock::time_point t0 = s.clock.now();
};

TEST_F(SmallTerminal, AtStartTheNoticeStandsInPlaceOfTheScreenUntilItFits) {
    s.terminal.set_size(k80x23);
    s.console.locate(12, 30);
    s.console.put_text("the first screen");
    s.terminal.resize(kFull, at(1000));
    s.terminal.type("k", at(2000));
    EXPECT_EQ(s.console.wait_key(), "k");
    // Nothing of the screen reached the small terminal: after the renderer's start comes
    // the notice, in one write.
    ASSERT_GE(s.terminal.log().size(), 2u);
    EXPECT_EQ(s.terminal.log()[1].bytes, small_terminal_notice(k80x23));
    EXPECT_EQ(s.terminal.log()[1].at, t0);
    EXPECT_EQ(written(t0, at(999)), s.terminal.log()[0].bytes + small_terminal_notice(k80x23));
    // Once it fits, the whole screen is drawn.
    EXPECT_EQ(s.shown(at(1000)).check(s.screen()), "") << "grown to 80x25";
}

TEST_F(SmallTerminal, AHalfTypedReplyWaitsAndGoesOnOnceTheScreenFits) {
    s.console.set_color(15);
    s.console.locate(9, 57);
    s.terminal.type("ca", at(1000));
    s.terminal.resize(k80x23, at(2000));
    s.terminal.type("x", at(3000));  // typed blind: dropped
    s.terminal.resize(kFull, at(4000));
    s.terminal.type("\r", at(5000));
    EXPECT_EQ(s.console.read_reply(), "ca");
    EXPECT_EQ(written(at(2000), at(3999)), small_terminal_notice(k80x23));
    EXPECT_TRUE(testing::shows(s.screen(), 9, 57, "ca", 15));
    EXPECT_EQ(s.screen().cell(9, 59).ch, ' ') << "the x typed blind is not there";
    // The whole screen with the reply, the cursor where it stood, at once. (Enter changed
    // no cell, only hid the cursor.)
    const TestTerminal vt = s.shown(at(4000), at(4000));
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            EXPECT_TRUE(testing::same_look(vt.at(row, col), testing::expected(s.screen().cell(row, col))))
                << row << "," << col;
    EXPECT_EQ(vt.at(9, 58).glyph, U'a');
    EXPECT_TRUE(vt.cursor_visible_) << "read_reply still waits for a key at 4 s";
    EXPECT_EQ(vt.row_, 9);
    EXPECT_EQ(vt.col_, 59);
}

TEST_F(SmallTerminal, APageWaitWaitsOnAndTakesOnlyAKeyTypedOnceTheScreenFits) {
    s.console.locate(24, 2);
    s.console.put_text("Press any key to continue.");
    s.terminal.resize(k80x23, at(1000));
    s.terminal.type(" ", at(2000));
    s.terminal.resize(kFull, at(3000));
    s.terminal.type("k", at(4000));
    EXPECT_EQ(s.console.wait_key(), "k");
    EXPECT_EQ(s.clock.now(), at(4000));
    EXPECT_EQ(s.shown(at(3000), at(3000)).check(s.screen()), "") << "back at 80x25";
}

TEST_F(SmallTerminal, KeysTypedBeforeItShrankAreKeptForWhenItFitsAgain) {
    s.terminal.type("k", at(100));
    s.terminal.resize(k80x23, at(200));
    s.terminal.resize(kFull, at(2200));
    s.console.play_tune("T120 L4 O0 A+");
    s.console.play_tune("T120 L4 O0 G");
    s.console.play_tune("T120 L4 O0 A+");
    EXPECT_EQ(s.console.poll_key(), "k");
}

TEST_F(SmallTerminal, TheTunesStandStillWhileTheNoticeShows) {
    s.terminal.resize(k80x23, at(300));
    s.terminal.resize(kFull, at(2300));
    s.console.play_tune("T120 L4 O0 A+");
    s.console.play_tune("T120 L4 O0 G");
    s.console.play_tune("T120 L4 O0 A+");
    EXPECT_EQ(s.tones.cancelled_at, std::vector<Clock::time_point>{at(300)}) << "silent while it cannot be seen";
    // The third call returns two seconds late, and its note sounds two seconds late.
    EXPECT_EQ(s.clock.now(), t0 + seconds(2) + to_clock(Ticks{561}));
    EXPECT_EQ(s.tones.parts.back().end, t0 + seconds(2) + to_clock(Ticks{898}));
}

TEST_F(SmallTerminal, EachNewSizeGetsItsOwnNotice) {
    s.terminal.resize(k80x23, at(1000));
    s.terminal.resize({10, 40}, at(2000));
    s.terminal.resize({50, 200}, at(3000));  // larger than needed: the screen stands at the top left
    s.terminal.type("k", at(4000));
    EXPECT_EQ(s.console.wait_key(), "k");
    EXPECT_EQ(written(at(1000), at(1000)), small_terminal_notice(k80x23));
    EXPECT_EQ(written(at(2000), at(2000)), small_terminal_notice({10, 40}));
    EXPECT_EQ(writes_at(at(2000)), 1);
    EXPECT_EQ(s.shown(at(3000), at(3000)).check(s.screen()), "") << "at 200x50";
}

TEST_F(SmallTerminal, On24RowsTheScreenShowsWithoutItsBottomBorderAndGrownTo25WithIt) {
    s.terminal.set_size(k80x24);
    s.console.locate(25, 1);
    s.console.put_text("the bottom border");
    s.console.locate(24, 2);
    s.console.put_text("Press any key to continue.");
    s.console.locate(1, 1);
    s.console.put_text("the top row");
    s.terminal.type("k", at(1000));
    s.terminal.resize(kFull, at(2000));
    s.terminal.type("j", at(3000));
    // No notice: the key is taken as on 25 rows.
    EXPECT_EQ(s.console.wait_key(), "k");
    EXPECT_EQ(written(t0, at(1999)).find("vorandexis needs"), std::string::npos);
    // Everything written while the terminal had 24 rows, on a terminal of 24 rows:
    // nothing reaches for a row 25 it does not have, and rows 1 to 24 show the model.
    TestTerminal small({}, k80x24);
    for (const auto& w : s.terminal.log())
        if (w.at < at(2000)) small.feed(w.bytes);
    EXPECT_EQ(small.faults(), "");
    for (int row = 1; row < kRows; ++row)
        for (int col = 1; col <= kCols; ++col)
            ASSERT_TRUE(testing::same_look(small.at(row, col), testing::expected(s.screen().cell(row, col))))
                << row << "," << col;
    EXPECT_EQ(small.at(24, 2).glyph, U'P');
    // Grown to 25 rows, the bottom border comes too.
    EXPECT_EQ(s.console.wait_key(), "j");
    EXPECT_EQ(s.shown(at(2000)).check(s.screen()), "") << "grown to 80x25";
    EXPECT_EQ(s.shown().at(25, 1).glyph, U't');
}

TEST_F(SmallTerminal, AHangUpEndsTheWaitAtOnce) {
    s.terminal.resize(k80x23, at(1000));
    s.terminal.hang_up(at(2000));
    EXPECT_THROW(s.console.wait_key(), TerminalClosed);
    EXPECT_EQ(s.clock.now(), at(2000));
}

// ---- keys typed while the notice shows -----------------------------------------------

enum class Outcome { Quits, Suspends, Dropped };

struct NoticeKeyCase {
    const char* name;
    const char* bytes;
    Outcome outcome;
};

std::ostream& operator<<(std::ostream& os, const NoticeKeyCase& c) { return os << c.name; }

class KeysAtTheNotice : public SmallTerminal, public ::testing::WithParamInterface<NoticeKeyCase> {};

TEST_P(KeysAtTheNotice, AreNotActedOnBlindButCtrlCAndCtrlBackslashLeadOutAndCtrlZSuspends) {
    const NoticeKeyCase& c = GetParam();
    s.terminal.set_stop_length(seconds(10));
    s.console.locate(24, 2);
    s.console.put_text("Press any key to continue.");
    s.terminal.resize(k80x23, at(1000));
    s.terminal.type(c.bytes, at(2000));
    s.terminal.resize(kFull, at(13000));
    s.terminal.type("k", at(14000));
    switch (c.outcome) {
        case Outcome::Quits:
            try {
                s.console.wait_key();
                FAIL() << "the wait went on";
            } catch (const ProgramExit& exit) {
                EXPECT_EQ(exit.status, 0);
            }
            EXPECT_EQ(s.clock.now(), at(2000)) << "at once";
            EXPECT_TRUE(s.terminal.finished()) << "the terminal is given back";
            EXPECT_EQ(s.terminal.epilogue(), "") << "a screen never seen is not printed back";
            break;
        case Outcome::Suspends:
            EXPECT_EQ(s.console.wait_key(), "k");
            EXPECT_EQ(s.terminal.suspended_at(), std::vector<Clock::time_point>{at(2000)});
            // Back from the stop, the notice again.
            EXPECT_EQ(written(at(12000), at(12000)), small_terminal_notice(k80x23));
            break;
        case Outcome::Dropped:
            EXPECT_EQ(s.console.wait_key(), "k");
            EXPECT_TRUE(s.terminal.suspended_at().empty());
            EXPECT_EQ(written(at(1001), at(12999)), "") << "nothing typed shows";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysAtTheNotice,
    ::testing::Values(NoticeKeyCase{"CtrlC", "\x03", Outcome::Quits},
                      NoticeKeyCase{"CtrlBackslash", "\x1c", Outcome::Quits},
                      NoticeKeyCase{"CtrlZ", "\x1a", Outcome::Suspends}, NoticeKeyCase{"Letter", "q", Outcome::Dropped},
                      NoticeKeyCase{"Space", " ", Outcome::Dropped}, NoticeKeyCase{"Enter", "\r", Outcome::Dropped},
                      NoticeKeyCase{"Backspace", "\x7f", Outcome::Dropped},
                      NoticeKeyCase{"Esc", "\x1b", Outcome::Dropped}, NoticeKeyCase{"Up", "\x1b[A", Outcome::Dropped},
                      NoticeKeyCase{"F1", "\x1bOP", Outcome::Dropped}, NoticeKeyCase{"AltX", "\x1bx", Outcome::Dropped},
                      NoticeKeyCase{"Paste", "ca\r000\r", Outcome::Dropped}),
    [](const ::testing::TestParamInfo<NoticeKeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandexis
