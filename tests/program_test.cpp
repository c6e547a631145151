// The whole program on the scripted terminal: which listing or banner a reply brings up,
// what stays on the screen from one pass to the next, the ways it ends, and what the
// terminal shows; and garbage input taken in stride.
#include "program/program.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "data/region_table.hpp"
#include "support/case_names.hpp"
#include "support/program_run.hpp"
#include "support/screen_checks.hpp"

namespace vorandexis {
namespace {

using testing::blank;
using testing::run_session;
using testing::Session;
using testing::shows;
using testing::text_at;

// A session past the title screen (any key ends it) that then types the given keys.
// The program tests check the wiring: which listing or banner a reply brings up, what
// stays on the screen between passes, and that the terminal shows it. Where each text
// of a listing stands is the listing tests' business: here a listing is compared whole
// with what show_listing draws of it alone.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { s.terminal.type(" "); }
    void type(const std::string& keys) { s.terminal.type(keys); }
    const Screen& screen() const { return s.screen(); }
    bool shows_banner() const {
        return shows(screen(), 11, 7, "██    ██  ██    ██            ██    ██  ██    ██      ██          ██", 15) &&
               shows(screen(), 21, 7, "███  ███  ██    ██            ███  ███  ██    ██", 15) &&
               blank(screen(), 21, 55, 79);
    }
    // The result area shows the region's listing as it stands after `keys` page waits.
    ::testing::AssertionResult shows_listing(std::string_view code, const std::string& keys = "") const {
        return testing::same_result_area(screen(), testing::listing_alone(code, keys)) << " (" << code << ")";
    }
    Session s;
};

TEST_F(ProgramTest, ThePromptLineIsDrawnPieceByPieceInItsColours) {
    const auto result = run_session(s);
    EXPECT_FALSE(result.ended);
    EXPECT_TRUE(shows(screen(), 9, 2, "Enter ", 7));
    EXPECT_TRUE(shows(screen(), 9, 8, "000", 15));
    EXPECT_TRUE(shows(screen(), 9, 11, " to exit.               ", 7));
    EXPECT_TRUE(shows(screen(), 9, 35, "Type your choice here ", 14));
    EXPECT_TRUE(shows(screen(), 9, 57, "░░░", 15));
    EXPECT_TRUE(shows(screen(), 9, 60, " and press ◄─┘Enter.", 14));
    EXPECT_TRUE(shows(screen(), 9, 1, "║", 8));
    EXPECT_TRUE(shows(screen(), 9, 80, "║", 8));
    // read_reply waits at the input field with its cursor showing.
    EXPECT_EQ(screen().row(), 9);
    EXPECT_EQ(screen().col(), 57);
    EXPECT_EQ(screen().cursor_shape(), CursorShape::Underline);
    EXPECT_EQ(testing::terminal_shows(s), "") << "at the first prompt";
}

TEST_F(ProgramTest, ZeroZeroZeroEndsWithStatusZeroAndLeavesTheScreen) {
    type("ak\r000\r");
    const auto result = run_session(s);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(shows_listing("AK"));
    EXPECT_TRUE(shows(screen(), 9, 57, "000", 15));
    EXPECT_TRUE(s.terminal.finished());
    // The alternate screen showed the model to the end, and the shell's screen gets it.
    EXPECT_EQ(testing::terminal_shows(s), "") << "after 000";
}

struct DispatchCase {
    const char* reply;
    const char* code;  // the listing shown; nullptr: the rejection banner
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.reply)) << " -> " << (c.code ? c.code : "the banner");
}

class DispatchTest : public ProgramTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, SelectsByTheWholeUpperCasedReply) {
    type(std::string(GetParam().reply) + "\r");
    run_session(s);
    if (GetParam().code == nullptr) {
        EXPECT_TRUE(shows_banner());
    } else {
        EXPECT_TRUE(shows_listing(GetParam().code));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DispatchTest,
    ::testing::Values(DispatchCase{"ca", "CA"}, DispatchCase{"Ca", "CA"}, DispatchCase{"cA", "CA"},
                      DispatchCase{"CA", "CA"}, DispatchCase{"nmi", "NMI"}, DispatchCase{"NM", "NM"},
                      DispatchCase{"NMI", "NMI"}, DispatchCase{"VT", "VT"}, DispatchCase{"VA", "VA"},
                      DispatchCase{"  on  ", "ON"}, DispatchCase{"\"yt\"", "YT"}, DispatchCase{"", nullptr},
                      DispatchCase{"0", nullptr}, DispatchCase{"00", nullptr}, DispatchCase{"0000", nullptr},
                      DispatchCase{"CAL", nullptr}, DispatchCase{"C", nullptr}, DispatchCase{"N M", nullptr}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
        const DispatchCase& c = info.param;
        return testing::case_name(c.reply) + (c.code ? "_selects_" + std::string(c.code) : "_is_refused");
    });

TEST_F(ProgramTest, EveryCodeOfTheTableSelectsItsOwnRegion) {
    for (const RegionListing& region : region_table) {
        EXPECT_EQ(find_region(region.code), &region) << region.code;
    }
    EXPECT_EQ(find_region("ca"), nullptr) << "the caller upper-cases";
    EXPECT_EQ(find_region("NMIX"), nullptr);
}

TEST_F(ProgramTest, ZerosInQuotesEndTheProgramToo) {
    // "000" is compared with the value read_reply returns, quotes and blanks gone.
    type("\"000\"\r");
    const auto result = run_session(s);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
}

TEST_F(ProgramTest, AListingWaitsBetweenPagesWithoutACursorAndOneKeyShowsTheNext) {
    type("ca\r");
    run_session(s);
    EXPECT_TRUE(shows_listing("CA"));
    EXPECT_EQ(screen().cursor_shape(), CursorShape::Hidden) << "no cursor during a page wait";
    EXPECT_EQ(testing::terminal_shows(s), "") << "California, page 1";

    Session next;
    next.terminal.type(" ");
    next.terminal.type("ca\rx");
    run_session(next);
    EXPECT_TRUE(testing::same_result_area(next.screen(), testing::listing_alone("CA", "x")));
    EXPECT_EQ(next.screen().cursor_shape(), CursorShape::Hidden);
    EXPECT_EQ(testing::terminal_shows(next), "") << "California, page 2";
}

TEST_F(ProgramTest, KeysTypedAheadEndOnePageWaitEach) {
    // Typed while the pages are drawn: one key per wait, then the next reply.
    type("ca\rxyny\r");
    run_session(s);
    EXPECT_TRUE(shows_listing("NY"));
}

TEST_F(ProgramTest, TheKeyEndingAWaitIsNotPartOfTheNextReply) {
    type("ny\rq");
    run_session(s);
    EXPECT_TRUE(shows_listing("NY", "q"));
    EXPECT_TRUE(shows(screen(), 9, 57, "░░░", 15));
    EXPECT_EQ(screen().col(), 57);
}

TEST_F(ProgramTest, TheLastPageStaysUnderTheNewPrompt) {
    type("ca\r  ");
    run_session(s);
    EXPECT_TRUE(shows_listing("CA", "  "));
    EXPECT_TRUE(shows(screen(), 9, 57, "░░░", 15)) << "the prompt line is back";
    EXPECT_EQ(screen().cursor_shape(), CursorShape::Underline);
    EXPECT_EQ(testing::terminal_shows(s), "") << "the prompt over California's last page";
}

TEST_F(ProgramTest, AShorterListingLeavesNothingOfALongerOne) {
    type("ca\r  ak\r");
    run_session(s);
    EXPECT_TRUE(shows_listing("AK"));
}

TEST_F(ProgramTest, TheBannerReplacesAListingAndAppearsAgainForASecondMiss) {
    type("tx\r  zz\rqq\r");
    run_session(s);
    EXPECT_TRUE(shows_banner());
    EXPECT_TRUE(blank(screen(), 24, 2, 79));
    EXPECT_TRUE(blank(screen(), 11, 2, 6));
    EXPECT_EQ(testing::terminal_shows(s), "") << "the banner after a listing";
}

TEST_F(ProgramTest, TheNextPromptOverwritesTheReplyButNotColumnEightyOrRowTen) {
    type(std::string(26, 'w') + "\r");  // columns 57 to 80, then row 10
    run_session(s);
    EXPECT_TRUE(shows_banner());
    EXPECT_TRUE(shows(screen(), 9, 57, "░░░", 15));
    EXPECT_TRUE(shows(screen(), 9, 60, " and press ◄─┘Enter.", 14));
    EXPECT_EQ(screen().cell(9, 80).ch, 'w');
    EXPECT_EQ(text_at(screen(), 10, 1, 3), "ww ");
    EXPECT_EQ(testing::terminal_shows(s), "") << "after a reply into the frame";
}

TEST_F(ProgramTest, RedoFromStartStaysOnRowTenAndTheReplyIsReadBelowIt) {
    type("a,b\rnv\r");
    run_session(s);
    EXPECT_TRUE(shows(screen(), 10, 1, "Redo from start", 15));
    EXPECT_TRUE(shows_listing("NV"));
    // The second reply was typed on row 11, column 1, left of the result area, where
    // the listing's wipe does not reach.
    EXPECT_EQ(text_at(screen(), 11, 1, 1), "n");
}

TEST_F(ProgramTest, EveryCodeInSmallLettersShowsItsListingInsideTheFrame) {
    for (const RegionListing& region : region_table) {
        Session session;
        session.terminal.type(" ");
        std::string code(region.code);
        for (char& c : code) c = static_cast<char>(c - 'A' + 'a');
        const std::string waits(region.pages.size(), ' ');
        session.terminal.type(code + "\r" + waits);
        run_session(session);
        const Screen& sc = session.screen();
        EXPECT_TRUE(testing::same_result_area(sc, testing::listing_alone(region.code, waits))) << region.code;
        for (int row = 2; row <= 24; ++row) {
            EXPECT_TRUE(shows(sc, row, 1, "║", 8)) << region.code << " row " << row;
            EXPECT_TRUE(shows(sc, row, 80, "║", 8)) << region.code << " row " << row;
        }
        EXPECT_TRUE(shows(sc, 1, 1, "╔", 8));
        EXPECT_TRUE(shows(sc, 1, 80, "╗", 8));
        EXPECT_TRUE(shows(sc, 25, 1, "╚", 8));
        EXPECT_TRUE(shows(sc, 25, 80, "╝", 8));
        EXPECT_EQ(testing::terminal_shows(session), "") << std::string(region.code);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace vorandexis

namespace vorandexis {
namespace {

// Whatever arrives — binary garbage, half sequences, a paste far over the line limit —
// the program neither crashes nor hangs, no byte of it reaches the terminal as a
// control character, and the terminal shows what the program drew.
TEST(ProgramRobustness, GarbageAndHugePastesAreTakenInStride) {
    std::mt19937 random(20261220);
    for (int run = 0; run < 30; ++run) {
        Session s;
        s.terminal.type(" ");
        std::string garbage;
        const int length = run == 0 ? 5000 : 1 + static_cast<int>(random() % 600);
        for (int i = 0; i < length; ++i) {
            // The first run is a paste of printable text without line ends.
            garbage += run == 0 ? static_cast<char>('a' + i % 26) : static_cast<char>(random() % 256);
        }
        s.terminal.type(garbage);
        s.terminal.pause();
        s.terminal.type("\x1b[");  // a sequence cut short
        s.terminal.pause();
        s.terminal.type("\r000\r");
        const testing::RunResult result = testing::run_session(s);
        if (result.ended) {
            EXPECT_EQ(result.status, 0);
        }
        // The virtual terminal refuses any control byte outside the sequences it knows.
        EXPECT_EQ(testing::terminal_shows(s), "") << "run " + std::to_string(run);
        EXPECT_GE(s.screen().row(), 1);
        EXPECT_LE(s.screen().row(), kRows);
        if (HasFailure()) break;
    }
}

TEST(ProgramRobustness, AHugePasteKeepsTheFirst255CharactersAndEndsAtItsEnter) {
    Session s;
    s.terminal.type(" ");
    s.terminal.type(std::string(1000, 'x') + "\r");
    testing::run_session(s);
    // 24 characters in the field, 80 on each of rows 10 and 11, the last 71 on row 12:
    // the banner and the wipe of the result area leave columns 1 and 80 to show them.
    EXPECT_EQ(testing::text_at(s.screen(), 10, 1, 80), std::string(80, 'x'));
    EXPECT_EQ(s.screen().cell(11, 80).ch, 'x');
    EXPECT_EQ(s.screen().cell(12, 1).ch, 'x');
    EXPECT_TRUE(shows(s.screen(), 12, 80, "║", 8)) << "the 256th character and later were refused";
    EXPECT_NE(s.screen().cell(13, 1).ch, 'x');
    EXPECT_EQ(s.screen().scroll_count(), 0u);
    EXPECT_TRUE(shows(s.screen(), 11, 7, "██", 15));
    EXPECT_EQ(s.screen().col(), 57);
    EXPECT_EQ(s.screen().row(), 9);
}

}  // namespace
}  // namespace vorandexis
