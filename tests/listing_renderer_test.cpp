// The listing renderer on the screen model: what every page of every region shows, where
// and in which colour; the footer and the key wait between pages; and that nothing
// outside the result area changes. Expected pictures are built from the records with the
// column sets and colours written out here, so a wrong column, colour or wipe shows.
#include "program/listing_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/region_table.hpp"
#include "support/case_names.hpp"
#include "support/screen_checks.hpp"
#include "support/session.hpp"

namespace vorandexis {
namespace {

using testing::blank;
using testing::ScriptExhausted;
using testing::Session;
using testing::shows;
using testing::text_at;

// The 26 characters fill columns 2 to 27 of row 24, which is why the California test expects
// blanks from column 28 on.
constexpr std::string_view kFooter = "Press any key to continue.";

// ---- The layout, written out ------------------------------------------------------

struct Label {
    // Screen column of the first character, counted from 1.
    int col;
    int colour;
    std::string_view text;
};

// Keep the labels of a row in ascending column order without overlap: the title row test walks
// them from left to right and expects blanks from the end of one to the start of the next.
constexpr Label kStateLabels[] = {
    {2, 5, "State"}, {18, 2, "Area Code"}, {29, 3, "City (Not all locales are listed.)"}, {71, 4, "Time Zone"}};
constexpr Label kDistrictLabels[] = {{2, 5, "District"}, {18, 2, "Area Code"}, {29, 3, "City"}, {71, 4, "Time Zone"}};
constexpr Label kUsTerritoryLabels[] = {
    {2, 5, "Territory"}, {28, 2, "Area Code"}, {39, 3, "City"}, {71, 4, "Time Zone"}};
// The city label has 30 characters and runs from 40 to 69, one blank before the time zone. The
// 34-character wording of the State row would reach column 73 here and run into it.
constexpr Label kProvinceLabels[] = {
    {2, 5, "Province"}, {29, 2, "Area Code"}, {40, 3, "City (Not all locales listed.)"}, {71, 4, "Time Zone"}};
constexpr Label kCanadianTerritoryLabels[] = {
    {2, 5, "Territory"}, {29, 2, "Area Code"}, {40, 3, "City (Not all locales listed.)"}, {71, 4, "Time Zone"}};

// A header kind's title row, the columns of its area codes and cities, and one region
// that uses it.
struct KindLayout {
    HeaderKind kind;
    // A view that owns nothing; it points at the constant label arrays above, or is empty for a
    // kind without a title row.
    std::span<const Label> labels;
    int area_code_col;
    int city_col;
    std::string_view example;
};

// The None kind has no labels but still needs columns, because its area codes and cities stand at
// 18 and 29 like those of a State listing.
constexpr KindLayout kLayouts[] = {
    {HeaderKind::State, kStateLabels, 18, 29, "AL"},
    {HeaderKind::None, {}, 18, 29, "AK"},
    {HeaderKind::District, kDistrictLabels, 18, 29, "DC"},
    {HeaderKind::UsTerritory, kUsTerritoryLabels, 28, 39, "GU"},
    {HeaderKind::Province, kProvinceLabels, 29, 40, "AB"},
    {HeaderKind::CanadianTerritory, kCanadianTerritoryLabels, 29, 40, "YT"},
};

// Returns a reference into the constant table, so callers may keep it. A kind added to HeaderKind
// needs a row in kLayouts, or the throw fails the tests that show such a listing.
const KindLayout& layout_of(HeaderKind kind) {
    for (const KindLayout& layout : kLayouts) {
        if (layout.kind == kind) return layout;
    }
    throw std::invalid_argument("no layout for this header kind");
}

const RegionListing& region(std::string_view code) {
    const auto it = std::find_if(region_table.begin(), region_table.end(),
                                 [&](const RegionListing& listing) { return listing.code == code; });
    // The check has to come before the dereference: end() points at no listing. A mistyped code
    // thus fails the test with its name in the message.
    if (it == region_table.end()) throw std::invalid_argument("no region " + std::string(code));
    return *it;
}

// ---- Expected pictures of the result area -------------------------------------------

// What columns 2 to 79 of rows 11 to 24 should hold: a character in every cell, and a
// colour on background 0 where it is not a blank (blanks may stand in any colour).
class Picture {
public:
    // Faults are noted in flags instead of ending the call, so a picture can be built in one go
    // and matches() reports them. Characters that fall outside are dropped; the rest of the text
    // is still placed.
    void place(int row, int col, std::string_view text, int colour) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int c = col + static_cast<int>(i);
            if (row < kFirst || row > kLast || c < kLeft || c > kRight) {
                outside_ = true;
                continue;
            }
            Expected& cell = at(row, c);
            // Looks at the character already there: a blank laid over a letter counts as an
            // overlap, a letter laid over an earlier text's blank does not.
            if (cell.ch != ' ') overlap_ = true;
            cell = {text[i], colour};
        }
    }

    ::testing::AssertionResult matches(const Screen& screen) const {
        // Both flags are tested before the cells, because a picture with lost or overwritten
        // characters is no valid standard to compare the screen with.
        if (outside_) return ::testing::AssertionFailure() << "the record places a text outside the result area";
        if (overlap_) return ::testing::AssertionFailure() << "the record's texts overlap";
        std::ostringstream wrong;
        int mismatches = 0;
        for (int row = kFirst; row <= kLast; ++row) {
            for (int col = kLeft; col <= kRight; ++col) {
                const Expected& want = at(row, col);
                const Cell& got = screen.cell(row, col);
                // For an expected blank the character alone decides. A marker left over on row 11,
                // an L, therefore fails, while a blank in another colour passes.
                const bool ok =
                    got.ch == static_cast<std::uint8_t>(want.ch) &&
                    (want.ch == ' ' || (foreground_of(got.attr) == want.colour && background_of(got.attr) == 0));
                if (ok) continue;
                // Mismatches are all counted but just the first five are described, so that a
                // shifted page does not flood the log.
                if (++mismatches <= 5) {
                    wrong << "\n  row " << row << " col " << col << ": '" << static_cast<char>(got.ch) << "' colour "
                          << foreground_of(got.attr) << " on " << background_of(got.attr) << ", expected '" << want.ch
                          << "'";
                    if (want.ch != ' ') wrong << " colour " << want.colour << " on 0";
                    // Index 0 of the row text is column 1, so 78 characters from index 1 are
                    // columns 2 to 79.
                    wrong << "\n    screen: [" << screen.row_text(row).substr(1, 78) << "]";
                }
            }
        }
        if (mismatches == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << mismatches << " cells differ:" << wrong.str();
    }

private:
    // Both ends are inclusive, hence the + 1 in the array sizes below: 14 rows of 78 cells.
    static constexpr int kFirst = 11, kLast = 24, kLeft = 2, kRight = 79;
    // The default is a blank, so a cell that no text was placed on is expected to be wiped.
    struct Expected {
        char ch = ' ';
        int colour = 0;
    };
    // Does no range check of its own. place() filters its coordinates first and matches() loops
    // within the limits; row 24, column 79 becomes index 13, 77.
    Expected& at(int row, int col) {
        return cells_[static_cast<std::size_t>(row - kFirst)][static_cast<std::size_t>(col - kLeft)];
    }
    const Expected& at(int row, int col) const {
        return cells_[static_cast<std::size_t>(row - kFirst)][static_cast<std::size_t>(col - kLeft)];
    }

    std::array<std::array<Expected, kRight - kLeft + 1>, kLast - kFirst + 1> cells_{};
    bool outside_ = false;
    bool overlap_ = false;
};

// Page `page` (0-based) of a listing as it should stand, everything else in the result
// area blank.
Picture expected_page(const RegionListing& listing, std::size_t page) {
    // The header kind decides where area codes and cities go; the zone column comes from the row
    // itself, as it differs between rows of one listing.
    const KindLayout& layout = layout_of(listing.header);
    Picture picture;
    for (const Label& label : layout.labels) picture.place(11, label.col, label.text, label.colour);
    // The name is expected on row 12 of later pages too, not just on the first.
    picture.place(12, 2, listing.name, 13);
    for (const ListingRow& row : listing.pages[page].rows) {
        if (!row.area_code.empty()) picture.place(row.row, layout.area_code_col, row.area_code, 10);
        if (!row.city.empty()) picture.place(row.row, layout.city_col, row.city, 11);
        if (!row.zone.empty()) picture.place(row.row, row.zone_col, row.zone, 12);
        // Notes bring their own column and colour, and share the overlap check with the other
        // fields of the row.
        for (const ListingNote& note : row.notes) picture.place(row.row, note.col, note.text, note.colour);
    }
    // Placed last, so a record that puts text in columns 2 to 27 of row 24 on a page with a footer
    // is reported as an overlap. Adding 1 on the left avoids subtracting from an unsigned size.
    if (page + 1 < listing.pages.size()) picture.place(24, 2, kFooter, 15);
    return picture;
}

// ---- Driving the renderer ----------------------------------------------------------

// True when show_listing came back by itself; false when it waited for a key that the
// script does not hold.
bool show_returns(Session& s, const RegionListing& listing) {
    // An exhausted script stands for a program still waiting. The screen then remains as it was
    // during that wait and can be examined; other exceptions pass through and fail the test.
    try {
        show_listing(s.console, listing);
        return true;
    } catch (const ScriptExhausted&) {
        return false;
    }
}

// Brings page `page` (0-based) on the screen: one key typed for each wait before it, and
// the wait after it, if any, left unanswered.
::testing::AssertionResult show_page(Session& s, const RegionListing& listing, std::size_t page) {
    // For page 2 of a three-page listing two keys are typed and the listing must return; for page
    // 0 none is typed and it must still be waiting. Both directions are checked, so an extra wait
    // and a missing one are told apart.
    for (std::size_t k = 0; k < page; ++k) s.terminal.type("k");
    const bool last = page + 1 == listing.pages.size();
    const bool returned = show_returns(s, listing);
    if (returned && !last) return ::testing::AssertionFailure() << "returned without waiting after page " << page + 1;
    if (!returned && last) return ::testing::AssertionFailure() << "waited for a key after the last page";
    // Catches a page change that took place without using up its key.
    if (!s.terminal.script_done()) return ::testing::AssertionFailure() << "a key typed for a wait was left over";
    return ::testing::AssertionSuccess();
}

// Every cell gets a character of its own row, brown on blue, so a cell written later
// and a scroll both show; the colours left in force are the usual ones.
void fill_with_markers(Console& console) {
    // Row 1 is filled with B, row 11 with L and row 24 with Y. None of the markers is a blank, so
    // a cell that was not wiped cannot pass for an empty one.
    console.set_color(6, 1);
    for (int row = 1; row <= kRows; ++row) {
        // Locating anew for each row keeps a full-width line from wrapping on into the next one.
        console.locate(row, 1);
        console.put_text(std::string(kCols, static_cast<char>('A' + row)));
    }
    // The wipe uses the colour in force, so leaving 6 on 1 would have the listing lay its blanks
    // on blue.
    console.set_color(7, 0);
}

// Copies the cells row by row, since the screen goes on changing. Row r, column c ends up at index
// (r - 1) * kCols + (c - 1), and the comparisons depend on this order.
std::vector<Cell> snapshot(const Screen& screen) {
    std::vector<Cell> cells;
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) cells.push_back(screen.cell(row, col));
    }
    return cells;
}

// Same limits as in Picture, so the two checks together cover the whole screen; change them
// together.
bool in_result_area(int row, int col) { return row >= 11 && row <= 24 && col >= 2 && col <= 79; }

// The cells outside the result area still hold what `before` held.
::testing::AssertionResult untouched_outside_result_area(const Screen& screen, const std::vector<Cell>& before) {
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            // Cells inside the area are left to the picture comparison. The first change found
            // outside ends the search, so the message names the topmost row affected.
            if (in_result_area(row, col)) continue;
            const Cell& was = before[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
            if (screen.cell(row, col) != was)
                return ::testing::AssertionFailure() << "row " << row << " col " << col << " changed to '"
                                                     << static_cast<char>(screen.cell(row, col).ch) << "'";
        }
    }
    return ::testing::AssertionSuccess();
}

// ---- Every page of every region ----------------------------------------------------

class EveryRegion : public ::testing::TestWithParam<std::size_t> {
protected:
    // The parameter is an index into region_table, not a code, and must be below its size.
    const RegionListing& listing() const { return region_table[GetParam()]; }
};

TEST_P(EveryRegion, EachPageShowsItsRecordInTheFieldColoursOverAFullResultArea) {
    for (std::size_t page = 0; page < listing().pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        // A new session for each page, because show_page types its keys from the first page on and
        // may leave the listing stopped in a wait.
        Session s;
        // Markers in the result area stand for whatever was shown before: all of it goes.
        fill_with_markers(s.console);
        ASSERT_TRUE(show_page(s, listing(), page));
        EXPECT_TRUE(expected_page(listing(), page).matches(s.screen()));
    }
}

TEST_P(EveryRegion, NothingOutsideTheResultAreaChangesOrScrolls) {
    for (std::size_t page = 0; page < listing().pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        Session s;
        fill_with_markers(s.console);
        // Taken after the markers and before the listing; taken any earlier, the markers
        // themselves would count as changes.
        const std::vector<Cell> before = snapshot(s.screen());
        ASSERT_TRUE(show_page(s, listing(), page));
        EXPECT_TRUE(untouched_outside_result_area(s.screen(), before));
        // Also confirms that the marker fill, which writes the bottom row to its last column, did
        // not scroll.
        EXPECT_EQ(s.screen().scroll_count(), 0u);
    }
}

// The end of Range is exclusive, so the indexes run from 0 to the last region and a new table
// entry is tested without a change here. Codes serve as test names and therefore must be distinct.
INSTANTIATE_TEST_SUITE_P(Regions, EveryRegion, ::testing::Range<std::size_t>(0, region_table.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(region_table[info.param].code);
                         });

// ---- Title rows --------------------------------------------------------------------

void PrintTo(const KindLayout& layout, std::ostream* os) { *os << "the kind of " << layout.example; }

class TitleRowTest : public ::testing::TestWithParam<KindLayout> {};

TEST_P(TitleRowTest, DrawsOnlyTheLabelsAtTheirColumnsInTheirColours) {
    Session s;
    fill_with_markers(s.console);
    const std::vector<Cell> before = snapshot(s.screen());
    // Called directly, without a listing around it, so nothing has wiped the markers and an extra
    // character drawn shows up as a change.
    draw_title_row(s.console, GetParam().kind);

    // One slot more than there are columns, so that it can be indexed by columns counted from 1;
    // slot 0 stays unused.
    std::vector<bool> labelled(kCols + 1, false);
    for (const Label& label : GetParam().labels) {
        EXPECT_TRUE(shows(s.screen(), 11, label.col, label.text, label.colour));
        for (std::size_t i = 0; i < label.text.size(); ++i) labelled[static_cast<std::size_t>(label.col) + i] = true;
    }
    // Wiping the rest of the row is the listing's job, not the title row's.
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            // Blanks inside a label, as in Area Code, belong to it and are skipped too. For the
            // kind without labels nothing is skipped and the whole screen must be unchanged.
            if (row == 11 && labelled[static_cast<std::size_t>(col)]) continue;
            EXPECT_EQ(s.screen().cell(row, col), before[static_cast<std::size_t>((row - 1) * kCols + (col - 1))])
                << "row " << row << " col " << col;
        }
    }
}

TEST_P(TitleRowTest, ARegionOfTheKindShowsItWithBlanksBetweenTheLabels) {
    const RegionListing& listing = region(GetParam().example);
    // No key is typed here, so an example with a second page would stop in its wait.
    ASSERT_EQ(listing.pages.size(), 1u);
    Session s;
    fill_with_markers(s.console);
    ASSERT_TRUE(show_returns(s, listing));
    // The next column to account for. In the State row the first label ends at 6, so 7 to 17 must
    // be blank before the area code label at 18. A label at column 2 gives the empty range 2 to 1.
    int col = 2;
    for (const Label& label : GetParam().labels) {
        EXPECT_TRUE(blank(s.screen(), 11, col, label.col - 1)) << "before column " << label.col;
        EXPECT_TRUE(shows(s.screen(), 11, label.col, label.text, label.colour));
        col = label.col + static_cast<int>(label.text.size());
    }
    // After a time zone label that ends in 79 this range is empty; for the kind without labels col
    // is still 2 and the whole row must be blank.
    EXPECT_TRUE(blank(s.screen(), 11, col, 79));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TitleRowTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<KindLayout>& info) {
                             return std::string(info.param.example);
                         });

// ---- Alaska, the listing without a title row ---------------------------------------

TEST(ListingRenderer, AlaskaLeavesRowElevenBlankAfterAListingWithATitleRow) {
    // Both listings run in one session, so the title row of the first is really there to be wiped.
    // The check for State proves that before Alaska is shown.
    Session s;
    fill_with_markers(s.console);
    ASSERT_TRUE(show_returns(s, region("AL")));
    ASSERT_TRUE(shows(s.screen(), 11, 2, "State", 5));
    ASSERT_TRUE(show_returns(s, region("AK")));

    EXPECT_TRUE(blank(s.screen(), 11, 2, 79));
    EXPECT_TRUE(shows(s.screen(), 12, 2, "Alaska", 13));
    EXPECT_TRUE(shows(s.screen(), 12, 18, "907", 10));
    EXPECT_TRUE(shows(s.screen(), 12, 29, "The entire state", 11));
    EXPECT_TRUE(shows(s.screen(), 12, 71, "Alaska", 12));
    EXPECT_TRUE(shows(s.screen(), 13, 71, "(GMT -10)", 12));
    for (int row = 14; row <= 24; ++row) EXPECT_TRUE(blank(s.screen(), row, 2, 79)) << "row " << row;
}

// ---- Paging ------------------------------------------------------------------------

TEST(ListingRenderer, AOnePageListingReturnsAtOnceAndLeavesATypedKeyAlone) {
    // Counts the listings tried; if none had a single page the loop would check nothing and still
    // pass, which the last line prevents.
    std::size_t one_page = 0;
    for (const RegionListing& listing : region_table) {
        if (listing.pages.size() != 1) continue;
        ++one_page;
        SCOPED_TRACE(std::string(listing.code));
        Session s;
        s.terminal.type("q");
        ASSERT_TRUE(show_returns(s, listing));
        EXPECT_EQ(s.console.poll_key(), "q") << "a one-page listing must not wait for a key";
        // Reads 26 cells from column 2, exactly the place of the footer.
        EXPECT_NE(text_at(s.screen(), 24, 2, static_cast<int>(kFooter.size())), kFooter);
    }
    EXPECT_GT(one_page, 0u);
}

TEST(ListingRenderer, CaliforniaWaitsWithAFooterAfterPagesOneAndTwoOnly) {
    const RegionListing& california = region("CA");
    ASSERT_EQ(california.pages.size(), 3u);
    for (std::size_t keys = 0; keys <= 2; ++keys) {
        SCOPED_TRACE(std::to_string(keys) + " keys typed");
        Session s;
        for (std::size_t k = 0; k < keys; ++k) s.terminal.type(" ");
        const bool returned = show_returns(s, california);
        EXPECT_EQ(returned, keys == 2) << "two keys are needed to reach the last page";
        EXPECT_TRUE(s.terminal.script_done());
        const Screen& screen = s.screen();
        EXPECT_TRUE(shows(screen, 11, 2, "State", 5));
        EXPECT_TRUE(shows(screen, 11, 18, "Area Code", 2));
        EXPECT_TRUE(shows(screen, 11, 29, "City (Not all locales are listed.)", 3));
        EXPECT_TRUE(shows(screen, 11, 71, "Time Zone", 4));
        EXPECT_TRUE(shows(screen, 12, 2, "California", 13));
        EXPECT_TRUE(expected_page(california, keys).matches(screen));
        if (keys < 2) {
            EXPECT_TRUE(shows(screen, 24, 2, "Press any key to continue.", 15));
            EXPECT_TRUE(blank(screen, 24, 28, 79));
            // The page is on the terminal, not only in the model, while the program waits.
            EXPECT_EQ(s.shown().check(screen), "");
        } else {
            EXPECT_TRUE(blank(screen, 24, 2, 79));
        }
    }
}

struct TypeAhead {
    const char* keys;      // typed in one go before the listing starts
    bool returns;          // show_listing of California came back by itself
    std::size_t page;      // the page left on the screen (0-based)
    const char* leftover;  // what poll_key hands out afterwards
};

void PrintTo(const TypeAhead& t, std::ostream* os) { *os << ::testing::PrintToString(std::string(t.keys)); }

class TypeAheadTest : public ::testing::TestWithParam<TypeAhead> {};

TEST_P(TypeAheadTest, EachWaitTakesOneKeyThatWasAlreadyWaiting) {
    const RegionListing& california = region("CA");
    Session s;
    s.terminal.type(GetParam().keys);
    EXPECT_EQ(show_returns(s, california), GetParam().returns);
    EXPECT_TRUE(expected_page(california, GetParam().page).matches(s.screen()));
    // When the listing is still waiting the script has run out, so there is no leftover to compare
    // and the field is not used.
    if (GetParam().returns) {
        EXPECT_EQ(s.console.poll_key(), GetParam().leftover);
    }
}

// California has two waits. From abc the first takes a, the second b, and c is left. Three Enters
// show that equal keys are not merged: two are taken and the third remains.
INSTANTIATE_TEST_SUITE_P(Keys, TypeAheadTest,
                         ::testing::Values(TypeAhead{"a", false, 1, ""}, TypeAhead{"ab", true, 2, ""},
                                           TypeAhead{"abc", true, 2, "c"}, TypeAhead{"\r\r\r", true, 2, "\r"}),
                         [](const ::testing::TestParamInfo<TypeAhead>& info) {
                             return testing::case_name(info.param.keys);
                         });

// ---- The wait between pages ----------------------------------------------------------

struct WaitKey {
    // Used for test names and messages, since the bytes of the keys are partly control codes.
    const char* name;
    const char* bytes;
};

void PrintTo(const WaitKey& key, std::ostream* os) { *os << key.name; }

class WaitForKeyTest : public ::testing::TestWithParam<WaitKey> {};

TEST_P(WaitForKeyTest, AnyKeyEndsTheWaitAndIsTakenAlone) {
    Session s;
    s.terminal.type(GetParam().bytes);
    // Keeps the key apart from the y. Terminals send Alt+y as Esc followed by y, so without a gap
    // a lone Esc and the y could be read as one key.
    s.terminal.pause();
    s.terminal.type("y");
    EXPECT_NO_THROW(wait_for_key(s.console));
    // The key is gone, the next one still waits.
    EXPECT_EQ(s.console.wait_key(), "y");
    EXPECT_TRUE(s.terminal.script_done());
    // Nothing may remain after the y, neither a second copy of it nor a stray byte of the first
    // key.
    EXPECT_EQ(s.console.poll_key(), "");
}

TEST_P(WaitForKeyTest, EndsTheWaitBetweenPagesAndIsConsumed) {
    const RegionListing& ontario = region("ON");
    ASSERT_EQ(ontario.pages.size(), 2u);
    Session s;
    s.terminal.type(GetParam().bytes);
    // Ontario has two pages and so a single wait, which one key must end. If Up ended it with its
    // Esc byte alone, the rest of the sequence would turn up in the poll below.
    ASSERT_TRUE(show_returns(s, ontario));
    EXPECT_TRUE(expected_page(ontario, 1).matches(s.screen()));
    EXPECT_EQ(s.console.poll_key(), "") << "the key that ended the wait must not reach the next reply";
}

// Up, F1 and LoneEsc start with the same byte, so the input has to tell a sequence from a single
// Esc before the wait ends.
INSTANTIATE_TEST_SUITE_P(Keys, WaitForKeyTest,
                         ::testing::Values(WaitKey{"Letter", "x"}, WaitKey{"Blank", " "}, WaitKey{"Enter", "\r"},
                                           WaitKey{"CtrlC", "\x03"}, WaitKey{"Up", "\x1b[A"}, WaitKey{"F1", "\x1bOP"},
                                           WaitKey{"LoneEsc", "\x1b"}),
                         [](const ::testing::TestParamInfo<WaitKey>& info) { return std::string(info.param.name); });

TEST(ListingRenderer, WaitForKeyKeepsWaitingWithoutAKeyAndOverCtrlBreak) {
    {
        // The script is empty, and the exception is the proof that the call asked for a key
        // instead of returning.
        Session s;
        EXPECT_THROW(wait_for_key(s.console), ScriptExhausted);
    }
    {
        // Ctrl+Break is taken and ignored outside the reply; the page stays up.
        Session s;
        // Had this byte ended the wait, the second and last page would have come up and the
        // listing would have returned. The false result and the unchanged first page rule that
        // out.
        s.terminal.type("\x1c");
        EXPECT_FALSE(show_returns(s, region("ON")));
        EXPECT_TRUE(expected_page(region("ON"), 0).matches(s.screen()));
    }
}

// ---- Pages that reach the edges ------------------------------------------------------

TEST(ListingRenderer, IndianaUsesRowTwentyFourWithoutScrolling) {
    Session s;
    fill_with_markers(s.console);
    const std::vector<Cell> before = snapshot(s.screen());
    ASSERT_TRUE(show_returns(s, region("IN")));
    // The 13 rows from 12 to 24 must all be in use, or the listing would no longer test the bottom
    // edge.
    for (int row = 12; row <= 24; ++row) EXPECT_FALSE(blank(s.screen(), row, 2, 79)) << "row " << row;
    EXPECT_TRUE(shows(s.screen(), 24, 18, "930", 10));
    EXPECT_TRUE(shows(s.screen(), 24, 29, "Michigan City", 11));
    EXPECT_TRUE(shows(s.screen(), 24, 71, "Eastern", 12));
    EXPECT_EQ(s.screen().scroll_count(), 0u);
    EXPECT_TRUE(untouched_outside_result_area(s.screen(), before));
    // A pending cursor would move on to a new row with the next character drawn, and from row 24
    // that means a scroll.
    EXPECT_FALSE(s.screen().pending());
}

// Texts quoted as they must stand; each is followed by a blank unless it ends in column 79.
struct Placed {
    const char* code;
    std::size_t page;  // 0-based
    int row;
    // Column of the first character, counted from 1; the last one may stand in column 79 at most.
    int col;
    const char* text;
    int colour;
};

void PrintTo(const Placed& p, std::ostream* os) {
    *os << p.code << " page " << p.page + 1 << " " << p.row << "," << p.col << " \"" << p.text << "\"";
}

class PlacedTextTest : public ::testing::TestWithParam<Placed> {};

TEST_P(PlacedTextTest, StandsWhereItBelongs) {
    const Placed& p = GetParam();
    Session s;
    fill_with_markers(s.console);
    // Types one key for each page before the wanted one, so a case on page 2 passes two waits
    // first.
    ASSERT_TRUE(show_page(s, region(p.code), p.page));
    EXPECT_TRUE(shows(s.screen(), p.row, p.col, p.text, p.colour));
    // Last column of the text: the 19 characters of "The entire province" from column 40 end at 40
    // + 19 - 1 = 58, so column 59 must be blank.
    const int end = p.col + static_cast<int>(std::string_view(p.text).size()) - 1;
    ASSERT_LE(end, 79);
    // Column 80 lies outside the result area and keeps its marker, so a text that ends in 79 has
    // no neighbour to check.
    if (end < 79) {
        EXPECT_EQ(s.screen().cell(p.row, end + 1).ch, ' ') << "column " << end + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlacedTextTest,
    ::testing::Values(
        // A city without a zone beside it may run to column 71: 754's on page 1 and 954's on page 2.
        Placed{"FL", 0, 20, 18, "754", 10}, Placed{"FL", 0, 20, 29, "Fort Lauderdale, Coconut Creek, Cooper City", 11},
        Placed{"FL", 1, 21, 18, "954", 10}, Placed{"FL", 1, 21, 29, "Fort Lauderdale, Coconut Creek, Cooper City", 11},
        // Indiana's one page reaches the last row.
        Placed{"IN", 0, 24, 18, "930", 10},
        // Offsets at 72 and at 71 end in column 79, beside the frame.
        Placed{"AL", 0, 13, 72, "(GMT -6)", 12}, Placed{"HI", 0, 13, 71, "(GMT -10)", 12},
        Placed{"TN", 0, 13, 44, "Some of southwestern 423 is Central.", 12},
        Placed{"TN", 0, 20, 31, "The eastern part of Cumberland County is Eastern.", 12},
        Placed{"TX", 2, 13, 72, "(GMT -7)", 12}, Placed{"TX", 2, 14, 59, "The eastern most part", 12},
        Placed{"TX", 2, 15, 62, "of 915 is Central.", 12}, Placed{"TX", 2, 16, 72, "(GMT -7)", 12},
        Placed{"KY", 0, 13, 73, "(GMT-5)", 12}, Placed{"KY", 0, 15, 73, "(GMT-6)", 12},
        Placed{"DC", 0, 11, 2, "District", 5}, Placed{"DC", 0, 12, 72, "Eastern", 12},
        Placed{"DC", 0, 13, 73, "(GMT-5)", 12}, Placed{"DC", 0, 13, 29, "The entire district", 11},
        // New Mexico and the Northern Mariana Islands are two regions, the second a US territory.
        // Its name, the longest, fills columns 2 to 25, two blanks before the area code.
        Placed{"NM", 0, 12, 2, "New Mexico", 13}, Placed{"NMI", 0, 11, 2, "Territory", 5},
        Placed{"NMI", 0, 11, 28, "Area Code", 2}, Placed{"NMI", 0, 12, 2, "Northern Mariana Islands", 13},
        Placed{"NMI", 0, 12, 28, "670", 10}, Placed{"NMI", 0, 12, 39, "All of Northern Mariana Islands", 11},
        Placed{"NB", 0, 12, 29, "506", 10}, Placed{"NB", 0, 12, 40, "The entire province", 11},
        // The listings' slips stay as they are: names, Hawai'i's twice, places.
        Placed{"DE", 0, 12, 2, "Deleware", 13}, Placed{"MA", 0, 12, 2, "Massachusettes", 13},
        Placed{"HI", 0, 12, 2, "Hawai'i", 13}, Placed{"HI", 0, 12, 71, "Hawai'i", 12},
        Placed{"MI", 0, 21, 29, "Marquette. Sault Sait Marie", 11},
        Placed{"FL", 1, 20, 29, "North Port, Bradenton, Port Charlott", 11},
        Placed{"PR", 0, 12, 39, "All of Puerto Rico", 11}, Placed{"PR", 0, 13, 39, "All of Pierto Rico", 11},
        Placed{"GA", 0, 13, 29, "Atlanta, Candler-mcafee, College Park", 11},
        // Surprising codes: 939 (San Juan) under Prince Edward Island, 236 under Quebec; and
        // Ontario's 416 after 519, in the listing's order.
        Placed{"PE", 0, 14, 29, "939", 10}, Placed{"PE", 0, 14, 40, "San Juan", 11}, Placed{"QC", 0, 13, 29, "236", 10},
        Placed{"ON", 0, 17, 29, "519", 10}, Placed{"ON", 0, 18, 29, "416", 10}),
    [](const ::testing::TestParamInfo<Placed>& info) {
        const Placed& p = info.param;
        return std::string(p.code) + "_page" + std::to_string(p.page + 1) + "_row" + std::to_string(p.row) + "_col" +
               std::to_string(p.col);
    });

// ---- One listing after another ---------------------------------------------------------

struct Predecessor {
    const char* code;
    const char* keys;  // one per wait
};

void PrintTo(const Predecessor& p, std::ostream* os) {
    *os << p.code << " with keys " << ::testing::PrintToString(std::string(p.keys));
}

class AfterALongerListing : public ::testing::TestWithParam<Predecessor> {};

TEST_P(AfterALongerListing, GuamShowsNoneOfItsRows) {
    Session s;
    // The keys are typed up front, one for each wait of the first listing. They are used up when
    // it returns, so Guam has to get by without one.
    s.terminal.type(GetParam().keys);
    const RegionListing& before = region(GetParam().code);
    ASSERT_TRUE(show_returns(s, before));
    // Guards the test itself: if the longer listing ended at row 14 or above, there would be
    // nothing below Guam for the wipe to remove. The last record row is taken as the lowest.
    ASSERT_GT(before.pages.back().rows.back().row, 14) << "its last page must reach below Guam's rows";
    ASSERT_TRUE(show_returns(s, region("GU")));
    // Checked ahead of the full picture so that a leftover row is named directly.
    for (int row = 15; row <= 24; ++row) EXPECT_TRUE(blank(s.screen(), row, 2, 79)) << "row " << row;
    EXPECT_TRUE(expected_page(region("GU"), 0).matches(s.screen()));
}

// The strings hold as many keys as the listing has waits: two for three pages, one for two, none
// for a single page.
INSTANTIATE_TEST_SUITE_P(Listings, AfterALongerListing,
                         ::testing::Values(Predecessor{"TX", "ab"}, Predecessor{"CA", "ab"}, Predecessor{"IN", ""},
                                           Predecessor{"ON", "a"}),
                         [](const ::testing::TestParamInfo<Predecessor>& info) {
                             return std::string(info.param.code);
                         });

// ---- The colour left in force ----------------------------------------------------------

TEST(ListingRenderer, TheColourLeftInForceChangesNothingThatShows) {
    // Blanks of the wipe take the colour in force, invisible on background 0; every
    // drawn character must look the same whatever colour was left behind.
    for (const char* code : {"ON", "TN", "AK", "NMI"}) {
        SCOPED_TRACE(code);
        // Two sessions show the same listing and differ just in the colour set beforehand, so a
        // difference in a drawn character comes from that colour.
        Session light_blue;
        Session blinking_red;
        light_blue.console.set_color(9);
        // 20 is 16 + 4, blinking red, so a text drawn without setting its own colour would differ
        // from the light blue session and blink.
        blinking_red.console.set_color(20);
        // Ontario needs this key for its one wait; in a listing with a single page it stays
        // unused.
        light_blue.terminal.type("k");
        blinking_red.terminal.type("k");
        ASSERT_TRUE(show_returns(light_blue, region(code)));
        ASSERT_TRUE(show_returns(blinking_red, region(code)));
        for (int row = 1; row <= kRows; ++row) {
            for (int col = 1; col <= kCols; ++col) {
                const Cell& a = light_blue.screen().cell(row, col);
                const Cell& b = blinking_red.screen().cell(row, col);
                ASSERT_EQ(a.ch, b.ch) << "row " << row << " col " << col;
                // Blanks may differ in foreground, which does not show. Once the attributes of a
                // drawn character are equal, testing one of them for blinking covers both.
                if (a.ch != ' ') {
                    EXPECT_EQ(a.attr, b.attr) << "row " << row << " col " << col;
                    EXPECT_FALSE(blinks(a.attr)) << "row " << row << " col " << col;
                }
                // Outside the condition on purpose: on a blank the background is the part that
                // would be seen.
                EXPECT_EQ(background_of(a.attr), 0);
                EXPECT_EQ(background_of(b.attr), 0);
            }
        }
    }
}

}  // namespace
}  // namespace vorandexis
