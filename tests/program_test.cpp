#include "app/program.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "listings/region_table.hpp"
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
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { s.terminal.type(" "); }
    void type(const std::string& keys) { s.terminal.type(keys); }
    const Screen& screen() const { return s.screen(); }
    bool shows_banner() const {
        return shows(screen(), 11, 7, "██    ██  ██    ██            ██    ██  ██    ██      ██          ██", 15) &&
               shows(screen(), 21, 7, "███  ███  ██    ██            ███  ███  ██    ██", 15) && blank(screen(), 21, 55, 79);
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
}

TEST_F(ProgramTest, ZeroZeroZeroEndsWithStatusZeroAndLeavesTheScreen) {
    type("ak\r000\r");
    const auto result = run_session(s);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(shows(screen(), 12, 2, "Alaska", 13));
    EXPECT_TRUE(shows(screen(), 9, 57, "000", 15));
}

struct DispatchCase {
    const char* reply;
    const char* name;  // nullptr: the rejection banner
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.reply)) << " -> " << (c.name ? c.name : "the banner");
}

class DispatchTest : public ProgramTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, SelectsByTheWholeUpperCasedReply) {
    type(std::string(GetParam().reply) + "\r");
    run_session(s);
    if (GetParam().name == nullptr) {
        EXPECT_TRUE(shows_banner());
    } else {
        const std::string name = GetParam().name;
        EXPECT_TRUE(shows(screen(), 12, 2, name, 13));
        EXPECT_EQ(screen().cell(12, 2 + static_cast<int>(name.size())).ch, ' ');
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, DispatchTest,
    ::testing::Values(DispatchCase{"ca", "California"}, DispatchCase{"Ca", "California"},
                      DispatchCase{"cA", "California"}, DispatchCase{"CA", "California"},
                      DispatchCase{"nmi", "Northern Mariana Islands"}, DispatchCase{"NM", "New Mexico"},
                      DispatchCase{"NMI", "Northern Mariana Islands"}, DispatchCase{"VT", "Vermont"},
                      DispatchCase{"VA", "Virginia"}, DispatchCase{"  on  ", "Ontario"},
                      DispatchCase{"\"yt\"", "Yukon"}, DispatchCase{"", nullptr}, DispatchCase{"0", nullptr},
                      DispatchCase{"00", nullptr}, DispatchCase{"0000", nullptr}, DispatchCase{"CAL", nullptr},
                      DispatchCase{"C", nullptr}, DispatchCase{"N M", nullptr}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) {
        const DispatchCase& c = info.param;
        return testing::case_name(c.reply) + (c.name ? "_selects_" + testing::case_name(c.name) : "_is_refused");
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

TEST_F(ProgramTest, CaliforniaPageOneEndsWithTheFooterAndAWait) {
    type("ca\r");
    run_session(s);
    EXPECT_TRUE(shows(screen(), 11, 2, "State", 5));
    EXPECT_TRUE(shows(screen(), 11, 18, "Area Code", 2));
    EXPECT_TRUE(shows(screen(), 11, 29, "City (Not all locales are listed.)", 3));
    EXPECT_TRUE(shows(screen(), 11, 71, "Time Zone", 4));
    EXPECT_TRUE(shows(screen(), 12, 2, "California", 13));
    EXPECT_TRUE(shows(screen(), 12, 18, "209", 10));
    EXPECT_TRUE(shows(screen(), 12, 29, "Stockton, Atwater, Ceres", 11));
    EXPECT_TRUE(shows(screen(), 12, 71, "Pacific", 12));
    EXPECT_TRUE(shows(screen(), 13, 72, "(GMT -8)", 12));
    EXPECT_TRUE(shows(screen(), 23, 18, "559", 10));
    EXPECT_TRUE(shows(screen(), 24, 2, "Press any key to continue.", 15));
    EXPECT_TRUE(blank(screen(), 24, 28, 79));
    EXPECT_EQ(screen().cursor_shape(), CursorShape::Hidden) << "no cursor during a page wait";
}

TEST_F(ProgramTest, OneKeyShowsCaliforniaPageTwoOnAClearedArea) {
    type("ca\rx");
    run_session(s);
    EXPECT_TRUE(shows(screen(), 11, 2, "State", 5));
    EXPECT_TRUE(shows(screen(), 12, 2, "California", 13));
    EXPECT_TRUE(shows(screen(), 12, 18, "562", 10));
    EXPECT_TRUE(shows(screen(), 23, 18, "747", 10));
    EXPECT_TRUE(shows(screen(), 23, 29, "Los Angeles", 11));
    EXPECT_TRUE(blank(screen(), 23, 40, 79)) << "nothing of page one's longer city is left";
    EXPECT_TRUE(shows(screen(), 24, 2, "Press any key to continue.", 15));
}

TEST_F(ProgramTest, KeysTypedAheadEndOnePageWaitEach) {
    // Typed while the pages are drawn: one key per wait, then the next reply.
    type("ca\rxyny\r");
    run_session(s);
    EXPECT_TRUE(shows(screen(), 12, 2, "New York", 13));
    EXPECT_TRUE(shows(screen(), 24, 2, "Press any key to continue.", 15));
}

TEST_F(ProgramTest, TheKeyEndingAWaitIsNotPartOfTheNextReply) {
    type("ny\rq");
    run_session(s);
    EXPECT_TRUE(blank(screen(), 24, 2, 79)) << "the last page has no footer";
    EXPECT_TRUE(shows(screen(), 9, 57, "░░░", 15));
    EXPECT_EQ(screen().col(), 57);
}

TEST_F(ProgramTest, TheLastPageStaysUnderTheNewPromptWithoutAFooter) {
    type("ca\r  ");
    run_session(s);
    EXPECT_TRUE(shows(screen(), 12, 18, "760", 10));
    EXPECT_TRUE(shows(screen(), 22, 18, "951", 10));
    EXPECT_TRUE(blank(screen(), 23, 2, 79));
    EXPECT_TRUE(blank(screen(), 24, 2, 79));
    EXPECT_TRUE(shows(screen(), 9, 57, "░░░", 15)) << "the prompt line is back";
}

TEST_F(ProgramTest, AShorterListingLeavesNothingOfALongerOne) {
    type("ca\r  ak\r");
    run_session(s);
    EXPECT_TRUE(blank(screen(), 11, 2, 79)) << "Alaska has no title row";
    EXPECT_TRUE(shows(screen(), 12, 2, "Alaska", 13));
    EXPECT_TRUE(shows(screen(), 13, 71, "(GMT -10)", 12));
    for (int row = 14; row <= 24; ++row) EXPECT_TRUE(blank(screen(), row, 2, 79)) << row;
}

TEST_F(ProgramTest, TheBannerReplacesAListingAndAppearsAgainForASecondMiss) {
    type("tx\r  zz\rqq\r");
    run_session(s);
    EXPECT_TRUE(shows_banner());
    EXPECT_TRUE(blank(screen(), 24, 2, 79));
    EXPECT_TRUE(blank(screen(), 11, 2, 6));
}

TEST_F(ProgramTest, TheNextPromptOverwritesTheReplyButNotColumnEightyOrRowTen) {
    type(std::string(26, 'w') + "\r");  // columns 57 to 80, then row 10
    run_session(s);
    EXPECT_TRUE(shows_banner());
    EXPECT_TRUE(shows(screen(), 9, 57, "░░░", 15));
    EXPECT_TRUE(shows(screen(), 9, 60, " and press ◄─┘Enter.", 14));
    EXPECT_EQ(screen().cell(9, 80).ch, 'w');
    EXPECT_EQ(text_at(screen(), 10, 1, 3), "ww ");
}

TEST_F(ProgramTest, RedoFromStartStaysOnRowTenAndTheReplyIsReadBelowIt) {
    type("a,b\rnv\r");
    run_session(s);
    EXPECT_TRUE(shows(screen(), 10, 1, "Redo from start", 15));
    EXPECT_TRUE(shows(screen(), 12, 2, "Nevada", 13));
    // The second reply was typed on row 11, column 1, left of the result area, where
    // the listing's wipe does not reach.
    EXPECT_EQ(text_at(screen(), 11, 1, 1), "n");
}

TEST_F(ProgramTest, EveryRegionDrawsItsNameAndOnlyInsideTheResultArea) {
    for (const RegionListing& region : region_table) {
        Session session;
        session.terminal.type(" ");
        std::string keys = std::string(region.code) + "\r" + std::string(region.pages.size(), ' ');
        session.terminal.type(keys);
        run_session(session);
        const Screen& sc = session.screen();
        EXPECT_TRUE(shows(sc, 12, 2, std::string(region.name), 13)) << region.code;
        for (int row = 11; row <= 24; ++row) {
            EXPECT_TRUE(shows(sc, row, 1, "║", 8)) << region.code << " row " << row;
            EXPECT_TRUE(shows(sc, row, 80, "║", 8)) << region.code << " row " << row;
        }
        EXPECT_TRUE(shows(sc, 25, 1, "╚", 8));
    }
}

}  // namespace
}  // namespace vorandexis

namespace vorandexis {
namespace {

// Whatever arrives — binary garbage, half sequences, a paste far over the line limit —
// the program neither crashes nor hangs, and no byte of it reaches the terminal as a
// control character.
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
        for (unsigned char c : s.terminal.output()) {
            if (c < 0x20) {
                EXPECT_TRUE(c == 0x1b || c == '\a' || c == '\r' || c == '\n') << "run " << run << " sent " << int(c);
            }
        }
        EXPECT_GE(s.screen().row(), 1);
        EXPECT_LE(s.screen().row(), kRows);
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
