// Queries as people type them: blanks and double quotes as the prompt takes them, whole
// phone numbers in the forms people write and keep (extensions, tel: links, letters,
// words around them), the operands of a number pasted in its groups, region names in
// any case, and the region codes a near miss most likely meant; and what the lookups
// answer for each, in the order asked.
#include "lookup/query.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/shell_lookup.hpp"
#include "data/region_table.hpp"
#include "lookup/phone_number.hpp"
#include "plan/numbering_plan.hpp"
#include "plan_note.hpp"
#include "support/case_names.hpp"
#include "support/lookup_values.hpp"
#include "support/shell_run.hpp"

namespace vorandexis {
namespace {

using testing::closest_regions;
using testing::ShellRun;

// The fields a query should leave unset are written as "" and compared too, so a phone number case
// also demands that no region was found, and a region case that no area code was read.
struct QueryCase {
    const char* query;
    QueryKind kind;
    const char* region;     // the region code found, or ""
    const char* area_code;  // the area code read, or ""
};

// gtest finds this through the namespace of QueryCase and would otherwise print the struct as raw
// bytes. The quotes make outer blanks visible in a failure, as in ' ca '.
void PrintTo(const QueryCase& c, std::ostream* out) { *out << "'" << c.query << "'"; }

class ReadQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ReadQueryTest, ReadsAsPeopleTypeIt) {
    const QueryCase& c = GetParam();
    const ReadQuery read = read_query(c.query);
    EXPECT_EQ(read.kind, c.kind);
    // A null region stands for "none found" and becomes "", so it can be compared with the case's
    // empty code without being dereferenced.
    EXPECT_EQ(read.region == nullptr ? "" : std::string(read.region->code), c.region);
    EXPECT_EQ(read.area_code, c.area_code);
}

using K = QueryKind;
// The cases carry no names, so gtest numbers them from 0 by position, and one inserted in the
// middle renumbers those after it. Add near misses as well as matches: "(41) 6555-1234" has ten
// digits but the wrong grouping, and "\"ca\" x" starts with a valid code yet stays Unknown.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadQueryTest,
    ::testing::Values(
        QueryCase{" ca ", K::RegionCode, "CA", ""}, QueryCase{"\"nmi\"", K::RegionCode, "NMI", ""},
        QueryCase{"\t\"on\"  ", K::RegionCode, "ON", ""}, QueryCase{" 416 ", K::AreaCode, "", "416"},
        QueryCase{"(416) 555-1234", K::PhoneNumber, "", "416"}, QueryCase{"416-555-1234", K::PhoneNumber, "", "416"},
        QueryCase{"+1 416 555 1234", K::PhoneNumber, "", "416"}, QueryCase{"1-416-555-1234", K::PhoneNumber, "", "416"},
        QueryCase{"4165551234", K::PhoneNumber, "", "416"}, QueryCase{"416.555.1234", K::PhoneNumber, "", "416"},
        QueryCase{"+1 (867) 555-0100", K::PhoneNumber, "", "867"}, QueryCase{"ontario", K::RegionName, "ON", ""},
        QueryCase{"\"new york\"", K::RegionName, "NY", ""}, QueryCase{"Hawaii", K::RegionName, "HI", ""},
        QueryCase{"Hawai'i", K::RegionName, "HI", ""}, QueryCase{"washington dc", K::RegionName, "DC", ""},
        QueryCase{"WASHINGTON", K::RegionName, "WA", ""},
        // Not numbers: too few digits, "+" without the 1, the parentheses
        // around the wrong digits, letters.
        QueryCase{"416-555-123", K::Unknown, "", ""}, QueryCase{"+416 555 1234", K::Unknown, "", ""},
        QueryCase{"(41) 6555-1234", K::Unknown, "", ""}, QueryCase{"2-416-555-1234", K::Unknown, "", ""},
        QueryCase{"416-555-12a4", K::Unknown, "", ""}, QueryCase{"c a", K::Unknown, "", ""},
        QueryCase{"\"ca\" x", K::Unknown, "", ""}, QueryCase{"", K::Unknown, "", ""}));

// The numbers people keep: what each form reads as, all ten digits, the extension, and
// whether letters stood for digits or more numbers followed.
struct NumberCase {
    const char* query;
    const char* digits;  // the ten read, or "" for no number
    const char* extension = "";
    bool letters = false;
    std::size_t numbers = 1;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << "'" << c.query << "'"; }

class PhoneNumberFormsTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(PhoneNumberFormsTest, ReadsTheNumberAndWhatComesWithIt) {
    const NumberCase& c = GetParam();
    const ReadQuery read = read_query(c.query);
    if (*c.digits == '\0') {
        EXPECT_NE(read.kind, QueryKind::PhoneNumber);
        return;
    }
    ASSERT_EQ(read.kind, QueryKind::PhoneNumber);
    EXPECT_EQ(read.area_code + read.exchange + read.line, c.digits);
    EXPECT_EQ(read.extension, c.extension);
    EXPECT_EQ(read.letters, c.letters);
    EXPECT_EQ(read.numbers, c.numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PhoneNumberFormsTest,
    ::testing::Values(
        // Forms that always worked.
        NumberCase{"+1.416.555.0123", "4165550123"}, NumberCase{"1 (416) 555-0123", "4165550123"},
        // Extensions, in every way they are written.
        NumberCase{"(276) 347-1674 ext. 351", "2763471674", "351"}, NumberCase{"743-631-0642 x80", "7436310642", "80"},
        NumberCase{"416-555-0123 ext 351", "4165550123", "351"},
        NumberCase{"416-555-0123 extension 351", "4165550123", "351"},
        NumberCase{"416-555-0123 #351", "4165550123", "351"}, NumberCase{"416-555-0123;ext=351", "4165550123", "351"},
        NumberCase{"416-555-0123, X 351", "4165550123", "351"},
        // tel: links with their visual separators and parameters; a label "Tel:" is none.
        NumberCase{"tel:+14165550123", "4165550123"},
        NumberCase{"tel:+1-416-555-0123;ext=351;phone-context=example.com", "4165550123", "351"},
        NumberCase{"TEL:+1(416)555.0123", "4165550123"}, NumberCase{"Tel: 416-555-0123", "4165550123"},
        // International prefixes.
        NumberCase{"001 416 555 0123", "4165550123"}, NumberCase{"00 1 416 555 0123", "4165550123"},
        NumberCase{"011 416 555 0123", ""}, NumberCase{"00 44 20 7946 0958", ""},
        // Words around the number; a second number is counted, the first answered.
        NumberCase{"416-555-0123 (cell)", "4165550123"}, NumberCase{"Mobile: +1 416 555 0123 (home)", "4165550123"},
        NumberCase{"416-555-0123 or 613-555-0100", "4165550123", "", false, 2},
        NumberCase{"416 555 0123 x12, 613 555 0100, 212 555 0100", "4165550123", "12", false, 3},
        // Letters after an area code given in digits, as the keypad reads them.
        NumberCase{"1-800-FLOWERS", "8003569377", "", true}, NumberCase{"(888) GOT-JUNK", "8884685865", "", true},
        NumberCase{"800-555-TAXI", "8005558294", "", true}, NumberCase{"1-800-CONTACTS", "8002668228", "", true},
        NumberCase{"416 toronto", ""}, NumberCase{"ontario", ""}, NumberCase{"FLOWERS", ""},
        // Not numbers: digits tied on before or after, too many, a word of digits and letters.
        NumberCase{"2-416-555-1234", ""}, NumberCase{"416-555-1234-5", ""}, NumberCase{"41655501234", ""},
        NumberCase{"416-555-12a4", ""}, NumberCase{"1-800-FLOW3RS", ""}, NumberCase{"x351", ""},
        // The seven read a word at a time: one word, or words with up to three separators
        // between them.
        NumberCase{"416-5550123", "4165550123"}, NumberCase{"416 - 555 - 0123", "4165550123"},
        NumberCase{"416-555 -  0123", ""}, NumberCase{"416-555-", ""}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return testing::case_name(info.param.query); });

TEST(PhoneNumberForms, SevenDigitsAreALocalNumberWithoutItsCode) {
    for (const char* local : {"555-0123", "555 0123", "5550123", "Tel: 555-0123"})
        EXPECT_EQ(read_query(local).kind, QueryKind::LocalNumber) << local;
    for (const char* other : {"555-01234", "55-50123", "416-555-0123"})
        EXPECT_NE(read_query(other).kind, QueryKind::LocalNumber) << other;
    const ShellRun local = testing::run_shell({"555-0123"});
    EXPECT_EQ(local.status, 1);
    EXPECT_EQ(local.err,
              "vorandexis: no area code in '555-0123': seven digits are a local number; give its area code too\n");
}

// Whether a number can be real is the plan's rules' word on its code and exchange (242,
// the Bahamas, accepts 192 of its 800); 555-0100 to 555-0199 are fictional whatever the
// rules say. The text says so on the number's line only where it cannot be real.
TEST(PhoneNumberForms, TheAnswerSaysWhetherTheNumberCanBeReal) {
    struct Case {
        const char* number;
        NumberValidity validity;
        const char* kind;
    };
    for (const Case& c : {Case{"416-203-1234", NumberValidity::Valid, "geographic"},
                          Case{"416-111-1234", NumberValidity::Invalid, "geographic"},
                          Case{"242-322-1234", NumberValidity::Valid, "geographic"},
                          Case{"242-200-1234", NumberValidity::Invalid, "geographic"},
                          Case{"242-555-0199", NumberValidity::Fictional, "geographic"},
                          Case{"1-800-555-0100", NumberValidity::Fictional, "toll_free"},
                          Case{"1-900-555-1234", NumberValidity::Valid, "premium"}}) {
        const ReadQuery read = read_query(c.number);
        EXPECT_EQ(number_validity(read.area_code, read.exchange, read.line), c.validity) << c.number;
        EXPECT_EQ(number_kind(read.area_code), c.kind) << c.number;
    }
    const auto first_line = [](std::string query) {
        const std::string out = testing::run_shell({query}).out;
        return out.substr(0, out.find('\n'));
    };
    EXPECT_EQ(first_line("416-111-1234"), "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  (invalid)");
    EXPECT_EQ(first_line("416-203-1234"), "416  Ontario (ON)  Toronto only  Eastern (GMT -5)");
}

// Whole vectors are compared, so a suggestion too many fails like a missing one. The inputs differ
// in kind: "Califonia" lacks a letter, "Nebraksa" has two swapped, and "ny state" begins with a
// code rather than resembling a name.
TEST(ClosestRegions, ANearMissGivesTheCodesItMostLikelyMeant) {
    const auto codes = [](std::string_view text) {
        std::vector<std::string> out;
        for (const RegionListing* region : closest_regions(text)) out.emplace_back(region->code);
        return out;
    };
    EXPECT_EQ(codes("Califonia"), std::vector<std::string>{"CA"});
    EXPECT_EQ(codes("ny state"), std::vector<std::string>{"NY"});
    EXPECT_EQ(codes("Nebraksa"), std::vector<std::string>{"NE"});
    EXPECT_EQ(codes("Virgina"), (std::vector<std::string>{"VA"}));
    EXPECT_TRUE(codes("zz").empty());
    EXPECT_TRUE(codes("banana republic").empty());
}

// Names as people type them: short forms, first letters, accents and dots.
TEST(ReadQuery, RegionsGoByShortFormsFirstLettersAndAccents) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"PEI", "PE"},    {"P.E.I.", "PE"}, {"Nfld", "NL"},    {"NWT", "NT"},    {"Sask", "SK"},   {"Wash", "WA"},
        {"Calif.", "CA"}, {"tex", "TX"},    {"Texa", "TX"},    {"ont", "ON"},    {"Québec", "QC"}, {"QUEBEC", "QC"},
        {"N.Y.", "NY"},   {"D.C.", "DC"},   {"north c", "NC"}, {"ontario", "ON"}};
    for (const auto& [typed, code] : cases) {
        const ReadQuery read = read_query(typed);
        EXPECT_EQ(read.kind, QueryKind::RegionName) << typed;
        ASSERT_NE(read.region, nullptr) << typed;
        EXPECT_EQ(read.region->code, code) << typed;
    }
    // First letters that begin the names of several regions name none of them.
    for (const char* typed : {"new", "north", "ne", "wa shington state"})
        EXPECT_NE(read_query(typed).kind, QueryKind::RegionName) << typed;
}

// Codes found by place, as "code region" in the order they are answered.
std::vector<std::string> found_by_place(std::string_view text) {
    std::vector<std::string> found;
    for (const PlaceCode& code : read_query(text).places)
        found.push_back(code.area_code + " " + std::string(code.region != nullptr ? code.region->code : "--"));
    return found;
}

TEST(ReadQuery, APlaceFindsItsCodesInTheListingsCities) {
    // The listings alone: "Toronto only" is Toronto, "Kansas City, Belton, ..." holds it.
    EXPECT_EQ(read_query("toronto").kind, QueryKind::Place);
    const std::vector<std::string> toronto = found_by_place("toronto");
    for (const char* code : {"416 ON", "437 ON", "647 ON"})
        EXPECT_NE(std::find(toronto.begin(), toronto.end(), code), toronto.end()) << code;
    const std::vector<std::string> kansas_city = found_by_place("\"kansas city\"");
    for (const char* code : {"816 MO", "913 KS"})
        EXPECT_NE(std::find(kansas_city.begin(), kansas_city.end(), code), kansas_city.end()) << code;
    EXPECT_EQ(found_by_place("Montréal"), found_by_place("montreal"));
    EXPECT_TRUE(found_by_place("Atlantis").empty());
}

struct PlaceCase {
    const char* query;
    std::vector<std::string> codes;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << "'" << c.query << "'"; }

class PlacesOfThePlanTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacesOfThePlanTest, FindTheirCodesInTheListingsAndThePlan) {
    EXPECT_EQ(found_by_place(GetParam().query), GetParam().codes);
}

// With the plan's places: Toronto, Ohio and San Antonio, Florida beside the listings'
// own; the library's form with its region, and a region's name with a comma.
INSTANTIATE_TEST_SUITE_P(
    Places, PlacesOfThePlanTest,
    ::testing::Values(PlaceCase{"toronto", {"416 ON", "437 ON", "647 ON", "942 ON", "740 OH"}},
                      PlaceCase{"Toronto, ON", {"416 ON", "437 ON", "647 ON", "942 ON"}},
                      PlaceCase{"toronto, ohio", {"740 OH"}}, PlaceCase{"san antonio", {"210 TX", "726 TX", "352 FL"}},
                      PlaceCase{"kansas city, ks", {"913 KS"}}, PlaceCase{"\"kansas city\"", {"913 KS", "816 MO"}},
                      PlaceCase{"montreal", {"236 QC", "263 QC", "438 QC", "514 QC"}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return testing::case_name(info.param.query); });

TEST(ReadQuery, ARegionsNameIsFollowedByThePlacesOfTheSameName) {
    const ReadQuery read = read_query("new york");
    EXPECT_EQ(read.kind, QueryKind::RegionName);
    ASSERT_NE(read.region, nullptr);
    EXPECT_EQ(read.region->code, "NY");
    const std::vector<std::string> places = found_by_place("new york");
    for (const char* code : {"212 NY", "646 NY", "718 NY"})
        EXPECT_NE(std::find(places.begin(), places.end(), code), places.end()) << code;
    // A short form names the region, not a place.
    EXPECT_TRUE(read_query("Wash").places.empty());
}

struct OperandCase {
    std::vector<std::string> operands;
    std::vector<std::string> queries;
};

void PrintTo(const OperandCase& c, std::ostream* out) {
    for (const std::string& operand : c.operands) *out << "'" << operand << "' ";
}

class OperandQueriesTest : public ::testing::TestWithParam<OperandCase> {};

TEST_P(OperandQueriesTest, WordsThatNameOneThingTogetherAreOneQuery) {
    EXPECT_EQ(operand_queries(GetParam().operands), GetParam().queries);
}

// Codes, numbers and region codes stand alone; the words of a region's or a place's
// name join, a region code too after a comma; words that each name something but
// nothing together stay apart, words that name nothing alone nor together are one
// mistyped name, and a quoted name is one operand already.
INSTANTIATE_TEST_SUITE_P(
    Operands, OperandQueriesTest,
    ::testing::Values(
        OperandCase{{"new", "york"}, {"new york"}}, OperandCase{{"san", "antonio"}, {"san antonio"}},
        OperandCase{{"kansas", "city,", "ks"}, {"kansas city, ks"}}, OperandCase{{"ny", "ca"}, {"ny", "ca"}},
        OperandCase{{"416", "613"}, {"416", "613"}}, OperandCase{{"new", "york", "416"}, {"new york", "416"}},
        OperandCase{{"416", "new", "york", "ca"}, {"416", "new york", "ca"}},
        OperandCase{{"ontario", "quebec"}, {"ontario", "quebec"}},
        OperandCase{{"prince", "edward", "island", "on"}, {"prince edward island", "on"}},
        OperandCase{{"toronto", "on"}, {"toronto", "on"}}, OperandCase{{"new", "yrok"}, {"new yrok"}},
        OperandCase{{"toronto", "ottawa"}, {"toronto", "ottawa"}}, OperandCase{{"\"new york\""}, {"\"new york\""}},
        OperandCase{{"washington", "-"}, {"washington", "-"}},
        OperandCase{{"(416)", "555-1234"}, {"(416)", "555-1234"}},
        OperandCase{{"washington", "dc"}, {"washington", "dc"}}, OperandCase{{"washington,", "dc"}, {"washington, dc"}},
        // A number pasted without quotes, in its usual groups, is one query.
        OperandCase{{"+1", "212", "555", "0100"}, {"+1 212 555 0100"}},
        OperandCase{{"1", "212", "555", "0100", "ca"}, {"1 212 555 0100", "ca"}},
        OperandCase{{"416", "212", "555", "0100"}, {"416", "212 555 0100"}},
        OperandCase{{"\\(212\\)", "555", "0100"}, {"\\(212\\)", "555", "0100"}},
        OperandCase{{"212", "555", "01000"}, {"212", "555", "01000"}},
        OperandCase{{"+1", "212", "555"}, {"+1", "212", "555"}},
        // A quoted operand is joined to none.
        OperandCase{{"zz", "new yrok"}, {"zz", "new yrok"}}, OperandCase{{"new york", "city"}, {"new york", "city"}}),
    [](const ::testing::TestParamInfo<OperandCase>& info) {
        std::string name;
        for (const std::string& operand : info.param.operands) {
            if (!name.empty()) name += '_';
            name += testing::case_name(operand);
        }
        return name;
    });

TEST(ClosestNames, ATypoGivesRegionsFirstThenPlacesAtMostFive) {
    const Suggestions york = closest_names("new yrok");
    ASSERT_FALSE(york.regions.empty());
    EXPECT_EQ(york.regions.front()->code, "NY");
    EXPECT_LE(york.regions.size() + york.places.size(), 5u);
    // A transposed pair is one edit: enough in a name of up to six letters.
    for (const auto& [typed, code] :
         std::vector<std::pair<const char*, const char*>>{{"Ohoi", "OH"}, {"Idhao", "ID"}}) {
        const Suggestions near = closest_names(typed);
        ASSERT_FALSE(near.regions.empty()) << typed;
        EXPECT_EQ(near.regions.front()->code, code) << typed;
    }
    // Two edits only beyond six letters.
    EXPECT_TRUE(closest_regions("Ohiyyy").empty());
    EXPECT_EQ(closest_regions("Nebrsaka"), std::vector<const RegionListing*>{find_region("NE")});
    const Suggestions toronto = closest_names("Toronot");
    EXPECT_TRUE(toronto.regions.empty());
    EXPECT_NE(std::find(toronto.places.begin(), toronto.places.end(), "Toronto, ON"), toronto.places.end());
    // At the most edits, each kind bringing letters the name lacks or taking away letters
    // it has: the names ruled out unmeasured are never one of these.
    for (const auto& [typed, place] : std::vector<std::pair<const char*, const char*>>{
             {"Tarinto", "Toronto, ON"},          // two letters the name lacks, in place of its own
             {"Torxontoy", "Toronto, ON"},        // two letters it lacks, added
             {"Bostpn", "Boston, MA"},            // one of six letters replaced
             {"Bostoj", "Boston, MA"},            // its only n replaced
             {"Philadlphi", "Philadelphia, PA"},  // two letters left out
         }) {
        const Suggestions near = closest_names(typed);
        EXPECT_NE(std::find(near.places.begin(), near.places.end(), place), near.places.end()) << typed;
    }
}

// What the plan's data adds to the line of a code the listings do not hold.
std::string in_the_plan(std::string_view said) {
    return ((("; in " + std::string(plan_data_as_of())) += ": ") += said) += '\n';
}

TEST(QueryAnswers, CodesTheListingsDoNotHoldSayWhatTheyAre) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"800", "vorandexis: 800 is a toll-free code, not the area code of a place\n"},
        // A fictional number says so.
        {"1-888-555-0100", "vorandexis: 888 is a toll-free code, not the area code of a place (fictional)\n"},
        {"1-800-FLOWERS", "vorandexis: 800 is a toll-free code, not the area code of a place (800-356-9377)\n"},
        {"900", "vorandexis: 900 is a non-geographic code, for premium-rate services, not the area code of a place\n"},
        {"911", "vorandexis: 911 is a service code (emergency services), not an area code\n"},
        // The personal communications codes and Canada's non-geographic ones of the data.
        {"523",
         "vorandexis: 523 is a non-geographic code, for personal communications services, not the area code of a "
         "place\n"},
        {"532",
         "vorandexis: 532 is a non-geographic code, for personal communications services, not the area code of a "
         "place\n"},
        {"633",
         "vorandexis: 633 is a non-geographic code, for Canadian non-geographic services, not the area code of a "
         "place\n"},
        // A code of no known kind, in the data without a place: its country.
        {"273", "vorandexis: 273 is not in the listings" + in_the_plan("Canada (CA)")},
        {"876",
         "vorandexis: 876 is the area code of Jamaica, another country of the North American numbering "
         "plan, not in the listings" +
             in_the_plan("Jamaica (JM)")},
        {"(809) 555-0100",
         "vorandexis: 809 is the area code of the Dominican Republic, another country of the "
         "North American numbering plan, not in the listings" +
             in_the_plan("Dominican Republic (DO)")
                 .insert(in_the_plan("Dominican Republic (DO)").size() - 1, " (fictional)")},
        {"123", "vorandexis: no region or area code '123': area codes do not begin with 0 or 1\n"},
        {"Califonia", "vorandexis: no region or area code 'Califonia'; did you mean California (CA)?\n"},
        {"ny state", "vorandexis: no region or area code 'ny state'; did you mean New York (NY)?\n"},
    };
    for (const auto& [query, err] : cases) {
        const ShellRun said = testing::run_shell({query});
        EXPECT_EQ(said.status, 1) << query;
        EXPECT_EQ(said.err, err) << query;
    }
}

// A code the listings never had is answered from the plan's data, its zones from the
// plan's time zone map named as the listings name them and narrowed to its region's; the
// other countries of the plan are found by their names.
TEST(QueryAnswers, CodesAndCountriesTheListingsNeverHadAreAnsweredFromThePlan) {
    const std::string not_listed = "     Not in the listings; in " + std::string(plan_data_as_of());
    const std::string country = "     Another country of the North American numbering plan, not in the listings; in " +
                                std::string(plan_data_as_of()) + "\n";
    struct Case {
        std::vector<std::string> queries;
        std::string out;
    };
    for (const Case& row : {
             // Dallas: Central alone, though Texas has Mountain too.
             Case{{"945"}, "945  Texas (TX)  Texas  Central\n" + not_listed + ": Texas (TX) \"Texas\"\n"},
             Case{{"324"}, "324  Florida (FL)  Florida  Eastern\n" + not_listed + ": Florida (FL) \"Florida\"\n"},
             // Toronto's third overlay, named by the place its exchanges share.
             Case{{"942"},
                  "942  Ontario (ON)  Toronto, ON  Eastern\n" + not_listed +
                      ": Ontario (ON) \"Toronto, ON\"; shares a place with 416 and 437\n"},
             // The map's America/Halifax is Atlantic, which New Brunswick keeps as Moncton's.
             Case{{"428"},
                  "428  New Brunswick (NB)  New Brunswick  Atlantic\n" + not_listed +
                      ": New Brunswick (NB) \"New Brunswick\"\n"},
             Case{{"474"},
                  "474  Saskatchewan (SK)  Saskatchewan  Central\n" + not_listed +
                      ": Saskatchewan (SK) \"Saskatchewan\"\n"},
             // The tree's correction: Orlando's overlay is Eastern.
             Case{{"689"}, "689  Florida (FL)  Florida  Eastern\n" + not_listed + ": Florida (FL) \"Florida\"\n"},
             Case{{"bahamas"}, "242  Bahamas (BS)  Bahamas  America/Nassau\n" + country},
             Case{{"cayman islands"}, "345  Cayman Islands (KY)  Cayman Islands  America/Cayman\n" + country},
         }) {
        const ShellRun run = testing::run_shell(row.queries);
        EXPECT_EQ(run.status, 0) << row.queries[0];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, row.out);
    }
    // Jamaica is a place in New York and a country: the listings' first, the country's
    // codes after.
    const ShellRun jamaica = testing::run_shell({"jamaica"});
    EXPECT_EQ(jamaica.status, 0);
    EXPECT_TRUE(jamaica.out.starts_with("718  New York (NY)")) << jamaica.out;
    EXPECT_NE(jamaica.out.find("\n658  Jamaica (JM)   Jamaica                    America/Jamaica\n" + country +
                               "876  Jamaica (JM)   Jamaica                    America/Jamaica\n" + country),
              std::string::npos)
        << jamaica.out;
    // Their names are near misses' suggestions too.
    EXPECT_NE(closest_names("bahama").places, std::vector<std::string>{});
    EXPECT_EQ(closest_names("bahama").places.front(), "Bahamas");
}

TEST(QueryAnswers, APhoneNumberOrANameAnswersAsItsCodeDoes) {
    const auto out_of = [](std::vector<std::string> queries) {
        const ShellRun run = testing::run_shell(queries);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        return run.out;
    };
    EXPECT_EQ(out_of({"+1 416 555 1234"}), out_of({"416"}));
    // A region's name answers as its code, the places of the same name after it (the
    // plan's Ontario, California; the listings have no city of that name).
    EXPECT_TRUE(out_of({"ontario"}).starts_with(out_of({"ON"}) + "\n")) << out_of({"ontario"});
    EXPECT_EQ(out_of({"Hawaii"}), out_of({"\"hi\""}));
}

// A sink into the same stream as the errors, so that their order shows.
class SharedSink final : public OutputSink {
public:
    explicit SharedSink(std::ostream& stream) : stream_(stream) {}
    bool write(std::string_view bytes) override {
        stream_ << bytes;
        return true;
    }

private:
    std::ostream& stream_;
};

TEST(QueryAnswers, AnswersAndMissesComeInTheOrderAsked) {
    const auto both = [](std::vector<std::string> queries, ShellStyle style) {
        std::ostringstream stream;
        SharedSink sink(stream);
        answer_queries(queries, style, {}, sink, stream);
        return stream.str();
    };
    const auto alone = [](std::string query, ShellStyle style) { return testing::run_shell({query}, style).out; };
    const std::string miss = std::string("vorandexis: no region or area code 'zz'\n");
    EXPECT_EQ(both({"416", "zz", "212"}, {}), alone("416", {}) + miss + alone("212", {}));
    // A table's rows too, the miss's row before its line.
    const std::string header =
        alone("416", {.format = Format::Tsv}).substr(0, alone("416", {.format = Format::Tsv}).find('\n') + 1);
    const auto row = [&](std::string query) { return alone(query, {.format = Format::Tsv}).substr(header.size()); };
    EXPECT_EQ(both({"416", "zz", "212"}, {.format = Format::Tsv}), header + row("416") + row("zz") + miss + row("212"));
}

}  // namespace
}  // namespace vorandexis

namespace vorandexis {
namespace {

TEST(QueryAnswers, WithoutADatabaseTheAnswersAreWholeButForTheTimesAndSaySoOnce) {
    const LocalTimes none{.missing = "no time zone database (tzdata) to read"};
    const std::string line = "vorandexis: no time zone database (tzdata) to read; the answers give no local times\n";
    const ShellRun run = testing::run_shell({"416", "on", "867"}, {}, none);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, line);
    const ShellRun plain = testing::run_shell({"416", "on", "867"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.out.find("now"), std::string::npos);

    const ShellRun miss = testing::run_shell({"zz", "416"}, {}, none);
    EXPECT_EQ(miss.status, 1);
    EXPECT_EQ(miss.err, "vorandexis: no region or area code 'zz'\n" + line);
    // Nothing found, nothing to miss.
    const ShellRun empty = testing::run_shell({"zz"}, {}, none);
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "vorandexis: no region or area code 'zz'\n");
}

}  // namespace
}  // namespace vorandexis
