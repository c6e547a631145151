// The region table at the data level: the listing rules reject broken records, and the
// table's shape and its deliberate oddities hold. These tests look records up by code and
// search their texts; they do not restate the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/listing_invariants.hpp"
#include "data/region_table.hpp"

namespace vorandexis {
namespace {

// ---- Lookups over the table ----------------------------------------------------

const RegionListing* find_listing(std::string_view code) {
    // Compares whole codes, so "NM" does not stop at "NMI". The result points into region_table
    // itself, or is null for an unknown code, which a test should rule out before it reads the
    // record.
    for (const RegionListing& listing : region_table) {
        if (listing.code == code) return &listing;
    }
    return nullptr;
}

// Gives a position rather than a pointer, because the table tests change a copy of the table at
// the same index. An unknown code gives the table's size, which is one past the last valid index.
std::size_t index_of(std::string_view code) {
    for (std::size_t i = 0; i < region_table.size(); ++i) {
        if (region_table[i].code == code) return i;
    }
    return region_table.size();
}

// One row of a listing together with the page it stands on (0-based).
struct PageRow {
    std::size_t page;
    // Points at the row inside the listing, so a PageRow must not outlive the rows it was made
    // from.
    const ListingRow* row;
};

// Joins the pages in order into one list. Row numbers start again on each page, so a row number
// alone does not identify an entry; the page kept beside it does.
std::vector<PageRow> rows_of(const RegionListing& listing) {
    std::vector<PageRow> rows;
    for (std::size_t p = 0; p < listing.pages.size(); ++p) {
        // The loop variable is a reference, so &row is the address of the record's own row; a copy
        // here would leave dangling pointers.
        for (const ListingRow& row : listing.pages[p].rows) rows.push_back({p, &row});
    }
    return rows;
}

// Every text the record holds: name, area codes, cities, zones and notes.
std::vector<std::string_view> texts_of(const RegionListing& listing) {
    // The name goes in first, then the texts row by row. Empty area codes, cities and zones are
    // left out because an empty field means that the row draws nothing there.
    std::vector<std::string_view> texts{listing.name};
    for (const PageRow& pr : rows_of(listing)) {
        for (std::string_view text : {pr.row->area_code, pr.row->city, pr.row->zone}) {
            if (!text.empty()) texts.push_back(text);
        }
        for (const ListingNote& note : pr.row->notes) texts.push_back(note.text);
    }
    return texts;
}

// Columns count from 1 and the last one is included, hence the -1: "(GMT -5)" has 8 characters, so
// from column 72 it ends in 79. This takes one byte per column, which holds for ASCII texts.
int last_col(int first_col, std::string_view text) { return first_col + static_cast<int>(text.size()) - 1; }

// ---- The listing rules reject broken records ----------------------------------

constexpr ListingRow kGoodRows[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Central"},
    {.row = 13, .area_code = "556", .city = "Shelbyville", .zone = "(GMT -6)", .zone_col = 72},
};
constexpr ListingPage kGoodPages[] = {{.rows = kGoodRows}};

// The defaults make a valid record, so a case passes just the part it wants to break. The pages
// arrive as a span and are not copied; the arrays behind them therefore stand at namespace scope
// and outlive the records.
constexpr RegionListing listing_of(std::span<const ListingPage> pages, std::string_view name = "Testland",
                                   HeaderKind header = HeaderKind::State, std::string_view code = "ZZ") {
    return RegionListing{.code = code, .name = name, .header = header, .pages = pages};
}

// Rows after row 12, so that a long name meets no other text on its row.
constexpr ListingRow kRowsFrom13[] = {{.row = 13, .area_code = "555", .city = "Springfield"}};
// Row 12 is left to the name. "Seventeen letters" runs from column 2 to 18, where the area code
// column begins, and with no area code on that row the overlap check stays out of it.
constexpr ListingPage kPagesFrom13[] = {{.rows = kRowsFrom13}};

constexpr ListingRow kDescendingRows[] = {{.row = 13, .area_code = "555"}, {.row = 12, .area_code = "556"}};
constexpr ListingRow kRepeatedRows[] = {{.row = 13, .area_code = "555"}, {.row = 13, .zone = "Central"}};
constexpr ListingRow kRow11[] = {{.row = 11, .area_code = "555"}};
constexpr ListingRow kRow25[] = {{.row = 25, .area_code = "555"}};
constexpr ListingRow kRow24[] = {{.row = 24, .area_code = "555", .city = "Springfield"}};
constexpr ListingRow kZoneOnRow24[] = {{.row = 12, .area_code = "555", .city = "Springfield"},
                                       {.row = 24, .zone = "Central"}};
constexpr ListingRow kBlankRow[] = {{.row = 12, .area_code = "555"}, {.row = 13}};
constexpr ListingRow kLeadingBlank[] = {{.row = 12, .area_code = "555", .city = " Springfield"}};
constexpr ListingRow kTrailingBlank[] = {{.row = 12, .area_code = "555", .zone = "Central "}};
constexpr ListingNote kEmptyNote[] = {{.col = 40, .colour = 12, .text = ""}};
constexpr ListingRow kEmptyNoteRow[] = {{.row = 13, .notes = kEmptyNote}};
constexpr ListingRow kTab[] = {{.row = 12, .area_code = "555", .city = "Spring\tfield"}};
constexpr ListingRow kNonAscii[] = {{.row = 12,
                                     .area_code = "555",
                                     .city = "Montr\xe9"
                                             "al"}};
constexpr ListingRow kCodeIntoCity[] = {{.row = 13, .area_code = "555555555555"}};
// 43 characters from column 29 end in column 71; 44 end in 72.
constexpr ListingRow kCityTo71WithZone[] = {
    {.row = 13, .city = "Fort Lauderdale, Coconut Creek, Cooper City", .zone = "(GMT -5)", .zone_col = 72}};
constexpr ListingRow kCityTo72[] = {{.row = 13, .city = "Fort Lauderdale, Coconut Creek, Cooper Cityx"}};
constexpr ListingRow kZoneAt70[] = {{.row = 13, .zone = "and", .zone_col = 70}};
constexpr ListingRow kZoneAt74[] = {{.row = 13, .zone = "and", .zone_col = 74}};
constexpr ListingNote kNoteAtColumn1[] = {{.col = 1, .colour = 12, .text = "a note"}};
constexpr ListingRow kNoteAtColumn1Row[] = {{.row = 13, .notes = kNoteAtColumn1}};
constexpr ListingNote kNoteColour16[] = {{.col = 40, .colour = 16, .text = "a note"}};
constexpr ListingRow kNoteColour16Row[] = {{.row = 13, .notes = kNoteColour16}};
constexpr ListingNote kNote[] = {{.col = 60, .colour = 12, .text = "a note"}};
constexpr ListingRow kNoteBesideCity[] = {{.row = 13, .city = "Springfield", .notes = kNote}};
constexpr ListingRow kNoteOnNameRow[] = {{.row = 12, .notes = kNote}};
constexpr ListingNote kOverlappingNotes[] = {{.col = 40, .colour = 12, .text = "first note"},
                                             {.col = 45, .colour = 12, .text = "second"}};
constexpr ListingRow kOverlappingNotesRow[] = {{.row = 13, .notes = kOverlappingNotes}};

// Accepted by every rule: texts that end exactly where the rules allow.
constexpr ListingNote kNoteTo79[] = {{.col = 44, .colour = 12, .text = "Some of southwestern 423 is Central."}};
// The ends work out as follows: "Eastern" from 72 ends in 78, "(GMT-5)" from 73 in 79, the
// 43-character city from 29 in 71, "(GMT -10)" from the default column 71 in 79, and the
// 36-character note from 44 in 79. Row 24 is allowed because the single page is also the last.
constexpr ListingRow kLimitRows[] = {
    {.row = 12, .area_code = "555", .city = "Springfield", .zone = "Eastern", .zone_col = 72},
    {.row = 13, .zone = "(GMT-5)", .zone_col = 73},
    {.row = 14, .area_code = "556", .city = "Fort Lauderdale, Coconut Creek, Cooper City"},
    {.row = 15, .zone = "(GMT -10)"},
    {.row = 16, .notes = kNoteTo79},
    {.row = 24, .area_code = "930", .city = "Michigan City", .zone = "Eastern"},
};

// Wraps an array of rows as a one-page listing. Each set of rows gets its own array with static
// storage, so the spans in the records stay valid; the rows must themselves be objects with static
// storage to serve as template arguments.
template <const auto& Rows>
constexpr ListingPage kPageOf[] = {{.rows = Rows}};

// The order of the arguments matters: the first set of rows stands on a page that another follows,
// where row 24 is not allowed.
template <const auto& FirstRows, const auto& LastRows>
constexpr ListingPage kTwoPagesOf[] = {{.rows = FirstRows}, {.rows = LastRows}};

struct BrokenRecord {
    // Becomes the last part of the test's name, so it must be unique and hold letters and digits
    // without blanks.
    const char* name;
    // Holds views of rows and pages, so build it from the namespace-scope arrays and page
    // templates, never from local arrays.
    RegionListing listing;
    std::vector<std::string_view> rejected_by;  // the checks that must reject it; all others accept
};

void PrintTo(const BrokenRecord& record, std::ostream* out) { *out << record.name; }

const std::vector<BrokenRecord>& broken_records() {
    static const std::vector<BrokenRecord> records{
        {"Good", listing_of(kGoodPages), {}},
        {"AtTheLimits", listing_of(kPageOf<kLimitRows>), {}},
        {"Row24OnLastPage", listing_of(kTwoPagesOf<kGoodRows, kRow24>), {}},
        {"RowsDescending", listing_of(kPageOf<kDescendingRows>), {"rows_ascending_from_12_to_24"}},
        {"RowRepeated", listing_of(kPageOf<kRepeatedRows>), {"rows_ascending_from_12_to_24"}},
        // Row 11 is the title row's: the area code also lands on its "Area Code" label.
        {"Row11", listing_of(kPageOf<kRow11>), {"rows_ascending_from_12_to_24", "texts_of_a_page_do_not_overlap"}},
        {"Row25", listing_of(kPageOf<kRow25>), {"rows_ascending_from_12_to_24"}},
        // The footer is one of the page's texts: the area code and city run into it.
        {"Row24BeforeAnotherPage",
         listing_of(kTwoPagesOf<kRow24, kGoodRows>),
         {"row_24_only_on_last_page", "texts_of_a_page_do_not_overlap"}},
        {"Row24BesideTheFooterBeforeAnotherPage",
         listing_of(kTwoPagesOf<kZoneOnRow24, kGoodRows>),
         {"row_24_only_on_last_page"}},
        {"RowDrawingNothing", listing_of(kPageOf<kBlankRow>), {"rows_draw_something"}},
        {"LeadingBlank", listing_of(kPageOf<kLeadingBlank>), {"texts_trimmed_and_not_empty"}},
        {"TrailingBlank", listing_of(kPageOf<kTrailingBlank>), {"texts_trimmed_and_not_empty"}},
        {"EmptyNote", listing_of(kPageOf<kEmptyNoteRow>), {"texts_trimmed_and_not_empty"}},
        {"EmptyName", listing_of(kGoodPages, ""), {"texts_trimmed_and_not_empty"}},
        {"Tab", listing_of(kPageOf<kTab>), {"texts_printable_ascii"}},
        {"NonAscii", listing_of(kPageOf<kNonAscii>), {"texts_printable_ascii"}},
        {"Name26Characters",
         listing_of(kPagesFrom13, "Abcdefghijklmnopqrstuvwxyz", HeaderKind::Province),
         {"name_ends_before_area_code_column"}},
        {"NameToAreaCodeColumn", listing_of(kPagesFrom13, "Seventeen letters"), {"name_ends_before_area_code_column"}},
        {"AreaCodeIntoCityColumn", listing_of(kPageOf<kCodeIntoCity>), {"area_code_ends_before_city_column"}},
        {"CityTo71BesideZone", listing_of(kPageOf<kCityTo71WithZone>), {"city_ends_before_zone_column"}},
        {"CityTo72", listing_of(kPageOf<kCityTo72>), {"city_ends_before_zone_column"}},
        {"ZoneAt70", listing_of(kPageOf<kZoneAt70>), {"zone_col_71_to_73"}},
        {"ZoneAt74", listing_of(kPageOf<kZoneAt74>), {"zone_col_71_to_73"}},
        {"NoteAtColumn1", listing_of(kPageOf<kNoteAtColumn1Row>), {"notes_in_result_area_and_palette"}},
        {"NoteColour16", listing_of(kPageOf<kNoteColour16Row>), {"notes_in_result_area_and_palette"}},
        {"NoteBesideCity", listing_of(kPageOf<kNoteBesideCity>), {"note_rows_hold_nothing_else"}},
        {"NoteOnNameRow", listing_of(kPageOf<kNoteOnNameRow>), {"note_rows_hold_nothing_else"}},
        {"OverlappingNotes", listing_of(kPageOf<kOverlappingNotesRow>), {"texts_of_a_page_do_not_overlap"}},
    };
    return records;
}

class ListingRules : public testing::TestWithParam<BrokenRecord> {};

// Works in both directions: a listed check that accepts the record fails the test, and so does an
// unlisted one that rejects it. A new check is thereby tried on all these records, and each record
// it rejects must name it.
TEST_P(ListingRules, ExactlyTheNamedChecksRejectTheRecord) {
    const BrokenRecord& record = GetParam();
    // Makes sure that the expected names exist. The loop below goes through the real checks, so a
    // misspelt extra name in a record would otherwise be ignored there.
    for (std::string_view expected : record.rejected_by) {
        const auto& checks = invariants::kListingChecks;
        EXPECT_TRUE(
            std::any_of(checks.begin(), checks.end(), [&](const auto& named) { return named.name == expected; }))
            << "no check is named " << expected;
    }
    for (const invariants::NamedCheck& named : invariants::kListingChecks) {
        const bool must_reject =
            std::find(record.rejected_by.begin(), record.rejected_by.end(), named.name) != record.rejected_by.end();
        // A check returns true to accept, so the expected value is the negation of must_reject.
        EXPECT_EQ(named.check(record.listing), !must_reject)
            << named.name << (must_reject ? " accepts" : " rejects") << " the record";
    }
}

INSTANTIATE_TEST_SUITE_P(BrokenRecords, ListingRules, testing::ValuesIn(broken_records()),
                         [](const testing::TestParamInfo<BrokenRecord>& info) { return std::string(info.param.name); });

// "BB" and "CC" carry the same fault, so the result shows that the search stops at the first
// offender and does not keep the last.
TEST(ListingRuleHelpers, FirstRejectedNamesTheFirstBrokenRecordsCode) {
    const std::array<RegionListing, 3> listings{
        listing_of(kGoodPages, "Testland", HeaderKind::State, "AA"),
        listing_of(kPageOf<kCityTo72>, "Testland", HeaderKind::State, "BB"),
        listing_of(kPageOf<kCityTo72>, "Testland", HeaderKind::State, "CC"),
    };
    const invariants::RegionCode rejected =
        invariants::first_rejected(listings, invariants::city_ends_before_zone_column);
    // The code is wrapped in a string_view so that its characters are compared.
    EXPECT_EQ(std::string_view(rejected.text), "BB");
    // All three records pass the zone column check, and an empty code is how first_rejected says
    // so.
    EXPECT_TRUE(invariants::first_rejected(listings, invariants::zone_col_71_to_73).empty());
}

// The table itself passes these checks when it is built (region_table.cpp); here they
// meet broken tables.
TEST(TableRules, RejectADuplicateCode) {
    std::array<RegionListing, kRegionCount> table = region_table;
    table[index_of("VA")].code = "VT";
    EXPECT_FALSE(invariants::codes_in_dispatch_order(table));
}

TEST(TableRules, RejectCodesOutOfDispatchOrder) {
    std::array<RegionListing, kRegionCount> swapped = region_table;
    // Swapping two records keeps all codes distinct, so this table is wrong in its order alone.
    std::swap(swapped[index_of("VT")], swapped[index_of("VA")]);
    EXPECT_FALSE(invariants::codes_in_dispatch_order(swapped));

    const std::span<const RegionListing> all(region_table);
    // The remaining codes are still in order, but the last region is gone: an incomplete table
    // must be refused too.
    EXPECT_FALSE(invariants::codes_in_dispatch_order(all.first(kRegionCount - 1)));
}

// ---- The walk over a page's texts ------------------------------------------------

std::vector<PlacedText> walk(const RegionListing& listing, std::size_t page) {
    // Collects what for_each_text passes to its callback, in the order of the calls, so that tests
    // can index and count it. The page counts from 0.
    std::vector<PlacedText> texts;
    for_each_text(listing, page, [&](const PlacedText& text) { texts.push_back(text); });
    return texts;
}

// count_if returns a signed number; the cast lets the result be compared with unsigned literals
// such as 12u.
std::size_t count_role(const std::vector<PlacedText>& texts, TextRole role) {
    return static_cast<std::size_t>(
        std::count_if(texts.begin(), texts.end(), [role](const PlacedText& t) { return t.role == role; }));
}

// The walk is what the renderer draws and the checks check: the title row and the footer
// belong to it as much as the record's own texts.
TEST(ListingWalk, GivesTheTitleRowTheNameTheRowsAndTheFooterInDrawingOrder) {
    const RegionListing* california = find_listing("CA");
    ASSERT_NE(california, nullptr);
    const std::vector<PlacedText> first = walk(*california, 0);
    // Guards the indexes 0 to 5 used below: four labels, the name and the first area code.
    ASSERT_GE(first.size(), 6u);
    // The two arrays run in parallel: the label at index i stands in label_cols[i] and is drawn in
    // label_colours[i].
    const int label_cols[] = {2, 18, 29, 71};
    const int label_colours[] = {5, 2, 3, 4};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i].role, TextRole::TitleLabel);
        EXPECT_EQ(first[i].row, 11);
        EXPECT_EQ(first[i].col, label_cols[i]);
        EXPECT_EQ(first[i].colour, label_colours[i]);
    }
    EXPECT_EQ(first[3].text, "Time Zone");
    EXPECT_EQ(first[4].role, TextRole::Name);
    EXPECT_EQ(first[4].text, "California");
    EXPECT_EQ(first[5].role, TextRole::AreaCode);
    EXPECT_EQ(first[5].text, "209");
    EXPECT_EQ(first.back().role, TextRole::Footer);
    EXPECT_EQ(first.back().row, 24);
    EXPECT_EQ(first.back().text, "Press any key to continue.");
    // A page that another follows has rows 12 to 23 for its entries, as row 24 holds the footer.
    // Twelve area codes therefore fill the page.
    EXPECT_EQ(count_role(first, TextRole::AreaCode), 12u);
    EXPECT_EQ(count_role(first, TextRole::Footer), 1u);
    // Index 2 is California's third and last page. No page follows it, so there is no footer.
    EXPECT_EQ(count_role(walk(*california, 2), TextRole::Footer), 0u);

    const RegionListing* alaska = find_listing("AK");
    ASSERT_NE(alaska, nullptr);
    const std::vector<PlacedText> alone = walk(*alaska, 0);
    // Alaska's header kind is None, so the walk gives no labels and begins with the name.
    EXPECT_EQ(count_role(alone, TextRole::TitleLabel), 0u);
    EXPECT_EQ(alone.front().role, TextRole::Name);

    const RegionListing* tennessee = find_listing("TN");
    ASSERT_NE(tennessee, nullptr);
    const std::vector<PlacedText> notes = walk(*tennessee, 0);
    EXPECT_EQ(count_role(notes, TextRole::Note), 2u);
}

// ---- The shape of the table ----------------------------------------------------

// How many regions of each kind there are; where each stands in the table is the
// dispatch order, which the build checks.
TEST(RegionTable, HoldsTheRegionsOfEachKind) {
    // Indexing the map creates a missing kind with count 0, so a kind that vanished from the table
    // shows up as a wrong number. The expected counts add up to 69 regions.
    std::map<HeaderKind, int> counts;
    for (const RegionListing& listing : region_table) ++counts[listing.header];
    EXPECT_EQ(counts[HeaderKind::State], 49);
    EXPECT_EQ(counts[HeaderKind::None], 1);
    EXPECT_EQ(find_listing("AK")->header, HeaderKind::None) << "Alaska is the state without a title row";
    EXPECT_EQ(counts[HeaderKind::District], 1);
    EXPECT_EQ(counts[HeaderKind::UsTerritory], 5);
    EXPECT_EQ(counts[HeaderKind::Province], 10);
    EXPECT_EQ(counts[HeaderKind::CanadianTerritory], 3);
}

TEST(RegionTable, MultiPageRegionsAreExactlyTheseSix) {
    // Regions with one page are left out, and whole maps are compared: a listing that gains a
    // second page fails here just like one that loses a page.
    std::map<std::string_view, std::size_t> multi_page;
    for (const RegionListing& listing : region_table) {
        if (listing.pages.size() > 1) multi_page[listing.code] = listing.pages.size();
    }
    const std::map<std::string_view, std::size_t> expected{{"CA", 3}, {"FL", 2}, {"MI", 2},
                                                           {"NY", 2}, {"TX", 3}, {"ON", 2}};
    EXPECT_EQ(multi_page, expected);
}

TEST(RegionTable, NamesAreDistinct) {
    std::set<std::string_view> names;
    for (const RegionListing& listing : region_table) {
        // insert reports false in second when the name is already there, so the failure names the
        // later of the two regions.
        EXPECT_TRUE(names.insert(listing.name).second) << listing.name;
    }
}

// Each page starts again with the first area code, its places and its time zone beside
// the name; a lost or shifted first row shows here.
TEST(RegionTable, EveryPageStartsOnRow12WithCodeCityAndZone) {
    for (const RegionListing& listing : region_table) {
        for (std::size_t p = 0; p < listing.pages.size(); ++p) {
            // This has to be an ASSERT placed before front(), which has no defined result on an
            // empty page. Page numbers in the messages count from 1.
            ASSERT_FALSE(listing.pages[p].rows.empty()) << listing.code << " page " << p + 1;
            const ListingRow& first = listing.pages[p].rows.front();
            EXPECT_EQ(first.row, 12) << listing.code << " page " << p + 1;
            EXPECT_FALSE(first.area_code.empty()) << listing.code << " page " << p + 1;
            EXPECT_FALSE(first.city.empty()) << listing.code << " page " << p + 1;
            EXPECT_FALSE(first.zone.empty()) << listing.code << " page " << p + 1;
        }
    }
}

TEST(RegionTable, NotesOnlyInTennesseeAndTexasPage3EndingInColumn79) {
    // A set, because a page with several notes should count once; Tennessee's page has two.
    std::set<std::pair<std::string_view, std::size_t>> pages_with_notes;
    for (const RegionListing& listing : region_table) {
        for (const PageRow& pr : rows_of(listing)) {
            for (const ListingNote& note : pr.row->notes) {
                pages_with_notes.insert({listing.code, pr.page + 1});
                // Notes are aligned at their right end, so when a text changes length its starting
                // column must change with it.
                EXPECT_EQ(last_col(note.col, note.text), 79) << listing.code << ": " << note.text;
                EXPECT_EQ(note.colour, 12) << listing.code << ": " << note.text;
            }
        }
    }
    const std::set<std::pair<std::string_view, std::size_t>> expected{{"TN", 1}, {"TX", 3}};
    EXPECT_EQ(pages_with_notes, expected);
}

// A "(GMT ...)" offset ends in column 79 whether it starts at 71, 72 or 73; the one
// exception is Pennsylvania's "(GMT -5)", which starts in the zone column itself.
TEST(RegionTable, GmtOffsetsEndInColumn79ExceptPennsylvanias) {
    // Collects the exceptions instead of failing at each, so one message lists them all. It also
    // fails if Pennsylvania's offset is moved to end in column 79.
    std::vector<std::string> short_of_79;
    for (const RegionListing& listing : region_table) {
        for (const PageRow& pr : rows_of(listing)) {
            const ListingRow& row = *pr.row;
            if (!row.zone.starts_with("(GMT")) continue;
            // Nine characters from 71, eight from 72 and seven from 73 all give 79. Pennsylvania's
            // eight from 71 give 78.
            if (last_col(row.zone_col, row.zone) != 79) {
                short_of_79.push_back(std::string(listing.code) + " row " + std::to_string(row.row));
            }
        }
    }
    EXPECT_EQ(short_of_79, std::vector<std::string>{"PA row 13"});
}

TEST(RegionTable, KentuckyAndDistrictOffsetsStartInColumn73) {
    std::set<std::string_view> at_73;
    for (const RegionListing& listing : region_table) {
        for (const PageRow& pr : rows_of(listing)) {
            if (pr.row->zone_col == 73) {
                at_73.insert(listing.code);
                EXPECT_TRUE(pr.row->zone == "(GMT-5)" || pr.row->zone == "(GMT-6)")
                    << listing.code << ": " << pr.row->zone;
            }
        }
    }
    EXPECT_EQ(at_73, (std::set<std::string_view>{"DC", "KY"}));
}

// ---- Deliberate oddities stay as they are --------------------------------------

// The listings' slips and surprises stand where they belong on their pages (the table of
// placed texts in listing_renderer_test.cpp); here, no text of their record holds the
// spelling a correction would bring.
TEST(RegionTableOddities, NoSlipIsCorrectedAnywhereInItsRecord) {
    struct Slip {
        std::string_view code, corrected;
    };
    for (const Slip& slip : {Slip{"FL", "Charlotte"}, Slip{"KY", "(GMT -5)"}, Slip{"DC", "(GMT -5)"}}) {
        const RegionListing* listing = find_listing(slip.code);
        ASSERT_NE(listing, nullptr) << slip.code;
        for (std::string_view text : texts_of(*listing)) {
            EXPECT_EQ(text.find(slip.corrected), text.npos) << slip.code << ": " << text;
        }
    }
}

TEST(ReplyCase, ToUpperChangesOnlyLowerCaseLetters) {
    // "{" is the character right after "z", so it catches a range that is one too long. The
    // capital M, the digit and the blank must stay as they are.
    EXPECT_EQ(to_upper("nMi 0z{"), "NMI 0Z{");
    // Bytes above 0x7F are not letters to this function and must come through unchanged, also
    // where char is signed and they are negative.
    EXPECT_EQ(to_upper(std::string("\x84\xb0", 2)), std::string("\x84\xb0", 2));
}

}  // namespace
}  // namespace vorandexis
