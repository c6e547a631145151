// The lookups from the shell: whole answers as text for a multi-page state, a territory,
// a province and codes listed by two regions; misses and exit statuses; the colours; and
// the JSON answers parsed back and compared.
#include "cli/shell_lookup.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/query.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "plan_note.hpp"
#include "support/json_reader.hpp"
#include "support/shell_run.hpp"

namespace vorandexis {
namespace {

using testing::JsonArray;
using testing::JsonReader;
using testing::JsonValue;
using testing::run_shell;
using testing::ShellRun;

// The place column is as wide as its longest entry: "Sacramento, Arden-Arcade, Carmichael" has 36
// characters, so "Stockton, Atwater, Ceres" with 24 is followed by 14 blanks, 12 to fill the
// column and 2 between columns. 650 stands on two rows with different towns, so rows must not be
// merged or looked up by code alone.
constexpr const char* kCalifornia = R"(California (CA)
209  Stockton, Atwater, Ceres              Pacific (GMT -8)
213  Los Angeles                           Pacific (GMT -8)
279  Sacramento                            Pacific (GMT -8)
310  Los Angeles, Beverly Hills, Carson    Pacific (GMT -8)
323  Los Angeles, Bell, Bell Gardens       Pacific (GMT -8)
408  San Jose, Campbell, Gilroy            Pacific (GMT -8)
415  San Francisco, Novato, San Anselmo    Pacific (GMT -8)
424  Los Angeles, Beverly Hills, Carson    Pacific (GMT -8)
442  Oceanside                             Pacific (GMT -8)
510  Oakland, Alameda, Berkeley            Pacific (GMT -8)
530  Redding, Chico, Davis                 Pacific (GMT -8)
559  Fresno, Clovis, Hanford               Pacific (GMT -8)
562  Long Beach, Bellflower, Cerritos      Pacific (GMT -8)
619  San Diego, Chula Vista, Coronado      Pacific (GMT -8)
626  Pasadena, Alhambra, Altadena          Pacific (GMT -8)
628  San Francisco                         Pacific (GMT -8)
650  San Mateo, Belmont                    Pacific (GMT -8)
650  Burlingame                            Pacific (GMT -8)
657  Anaheim, Brea, Buena Park             Pacific (GMT -8)
661  Bakersfield, Delano, Lancaster        Pacific (GMT -8)
669  San Jose, Campbell, Gilroy            Pacific (GMT -8)
707  Santa Rosa, Benicia, Eureka           Pacific (GMT -8)
714  Anaheim, Brea, Buena Park             Pacific (GMT -8)
747  Los Angeles                           Pacific (GMT -8)
760  Oceanside, Apple Valley, Barstow      Pacific (GMT -8)
805  Oxnard, Atascadero, Camarillo         Pacific (GMT -8)
818  Los Angeles, Agoura Hills, Burbank    Pacific (GMT -8)
820  Oxnard                                Pacific (GMT -8)
831  Salinas, Hollister, Marina            Pacific (GMT -8)
858  San Diego, Poway                      Pacific (GMT -8)
909  San Bernardino, Chino, Chino Hills    Pacific (GMT -8)
916  Sacramento, Arden-Arcade, Carmichael  Pacific (GMT -8)
925  Concord, Antioch, Bay Point           Pacific (GMT -8)
949  Irvine, Aliso Viejo, Costa Mesa       Pacific (GMT -8)
951  Riverside, Banning, Corona            Pacific (GMT -8)
)";

// Also spliced into the expected text of mixed calls further down, which shows that a region's
// listing looks the same alone and among other answers.
constexpr const char* kNorthernMarianaIslands = R"(Northern Mariana Islands (NMI)
670  All of Northern Mariana Islands  Papua New Guinea (GMT +10)
)";

// 519 stands before 416, so the rows keep the order of the listing and must not be sorted by
// number. In the row for 807 two zones are joined by "and" in the last column, which therefore
// needs no padding.
constexpr const char* kOntario = R"(Ontario (ON)
226  London        Eastern (GMT -5)
249  Sudbury       Eastern (GMT -5)
289  Hamilton      Eastern (GMT -5)
343  Ottawa        Eastern (GMT -5)
365  Hamilton      Eastern (GMT -5)
519  London        Eastern (GMT -5)
416  Toronto only  Eastern (GMT -5)
437  Toronto only  Eastern (GMT -5)
548  London        Eastern (GMT -5)
613  Ottawa        Eastern (GMT -5)
647  Toronto only  Eastern (GMT -5)
705  Sudbury       Eastern (GMT -5)
807  Kenora        Eastern (GMT -5) and Central (GMT -6)
905  Hamilton      Eastern (GMT -5)
)";

// A note follows its own row, indented by five blanks to start under the place names: three for
// the code and two for the gap. Notes do not count towards the column width. The one about
// Cumberland County is longer than any place text here, yet the zones still start two blanks after
// the 33 characters of "Clarksville, Columbia, Cookeville".
constexpr const char* kTennessee = R"(Tennessee (TN)
423  Chattanooga, Bristol, Cleveland    Eastern
     Some of southwestern 423 is Central.
615  Nashville, Brentwood, Franklin     Central
629  Nashville                          Central
731  Jackson                            Central
865  Knoxville, Maryville, Oak Ridge    Eastern
901  Memphis, Bartlett, Collierville    Central
931  Clarksville, Columbia, Cookeville  Central
     The eastern part of Cumberland County is Eastern.
)";

// One call and the exact text it must print. No error text or status is stored, because a case
// belongs here only if all its queries are found.
struct WholeAnswer {
    // Becomes part of the test's name, so it must be unique within the suite and made of letters
    // and digits, with no blanks or dashes.
    const char* name;
    std::vector<std::string> queries;
    std::string out;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// WholeAnswer. Without it a failure would show the parameter as raw bytes.
void PrintTo(const WholeAnswer& a, std::ostream* out) { *out << a.name; }

class WholeAnswerTest : public ::testing::TestWithParam<WholeAnswer> {};

TEST_P(WholeAnswerTest, IsPrintedInFullAndFindsEverything) {
    const ShellRun answer = run_shell(GetParam().queries);
    EXPECT_EQ(answer.out, GetParam().out);
    EXPECT_EQ(answer.err, "");
    EXPECT_EQ(answer.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, WholeAnswerTest,
    ::testing::Values(
        // All three pages, in page order.
        // The plan's codes that the listing lacks come last, marked.
        WholeAnswer{"CaliforniaOverThreePages",
                    {"ca"},
                    kCalifornia + testing::plan_only_row("341  California                            Pacific") +
                        testing::plan_only_row("350  California                            Pacific") +
                        testing::plan_only_row("369  California                            Pacific") +
                        testing::plan_only_row("738  California                            Pacific") +
                        testing::plan_only_row("840  California                            Pacific")},
        WholeAnswer{"Territory", {"NMI"}, kNorthernMarianaIslands},
        WholeAnswer{"ProvinceOutOfNumericOrder",
                    {"on"},
                    kOntario + testing::plan_only_row("382  Ontario       Eastern") +
                        testing::plan_only_row("683  Ontario       Eastern") +
                        testing::plan_only_row("742  Ontario       Eastern") +
                        testing::plan_only_row("753  Ontario       Eastern") +
                        testing::plan_only_row("942  Toronto, ON   Eastern")},
        // Zone names without offsets, and the notes where the page shows them.
        WholeAnswer{"NotesInScreenOrder", {"Tn"}, kTennessee},
        WholeAnswer{"CodeOfOneRegion",
                    {"416"},
                    "416  Ontario (ON)  Toronto only  Eastern (GMT -5)\n" + testing::plan_note_416()},
        WholeAnswer{"CodeListedByTwoRegions",
                    {"902"},
                    "902  Nova Scotia (NS)           The entire province  Atlantic (GMT -4)\n"
                    "902  Prince Edward Island (PE)  Halifax              Atlantic (GMT -4)\n" +
                        testing::plan_note("Nova Scotia (NS) and Prince Edward Island (PE) "
                                           "\"Nova Scotia/Prince Edward Island\"; shares a place with 782")},
        WholeAnswer{"CodeListedByThreeRegions",
                    {"867"},
                    "867  Northwest Territories (NT)  The entire territory  "
                    "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)\n"
                    "867  Nunavut (NU)                The entire territory  "
                    "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)\n"
                    "867  Yukon (YT)                  The entire territory  "
                    "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8)\n" +
                        testing::plan_note("Northwest Territories (NT), Nunavut (NU) and Yukon (YT) "
                                           "\"Northwest Territories/Nunavut/Yukon\"")},
        WholeAnswer{"CodeOnTwoRowsInTwoZones",
                    {"448"},
                    "448  Florida (FL)  Bellview, Tallahassee                    Eastern (GMT -5)\n"
                    "448  Florida (FL)  Brent, Marianna, Panama City, Pensacola  Central (GMT -6)\n" +
                        testing::plan_note("Florida (FL) \"Florida\"; shares a place with 850")},
        WholeAnswer{"CodeWithItsNote",
                    {"915"},
                    "915  Texas (TX)  El Paso, Socorro  Mountain (GMT -7)\n"
                    "     The eastern most part of 915 is Central.\n" +
                        testing::plan_note("Texas (TX) \"Texas\"")},
        // Codes follow each other line by line; a region's listing stands apart.
        WholeAnswer{"CodesAndRegions",
                    {"416", "907", "nmi", "670"},
                    // Each answer in columns of its own: a wide one pads no other.
                    "416  Ontario (ON)  Toronto only  Eastern (GMT -5)\n" + testing::plan_note_416() +
                        "907  Alaska (AK)  The entire state  Alaska (GMT -10)\n" +
                        testing::plan_note("Alaska (AK) \"Alaska\"") + "\n" + std::string(kNorthernMarianaIslands) +
                        "\n"
                        "670  Northern Mariana Islands (NMI)  All of Northern Mariana Islands  "
                        "Papua New Guinea (GMT +10)\n" +
                        testing::plan_note("Northern Mariana Islands (NMI) \"Northern Mariana Islands\"")}),
    [](const ::testing::TestParamInfo<WholeAnswer>& info) { return std::string(info.param.name); });

TEST(ShellLookup, RegionCodesAreTakenInAnyCaseAndWhole) {
    const std::string california = run_shell({"CA"}).out;
    for (const char* spelling : {"ca", "Ca", "cA"}) EXPECT_EQ(run_shell({spelling}).out, california) << spelling;
    EXPECT_TRUE(run_shell({"nm"}).out.starts_with("New Mexico (NM)\n"));
    EXPECT_TRUE(run_shell({"nmi"}).out.starts_with("Northern Mariana Islands (NMI)\n"));
    for (const RegionListing& listing : region_table) {
        std::string lower(listing.code);
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        const ShellRun answer = run_shell({lower});
        EXPECT_EQ(answer.status, 0) << lower;
        EXPECT_TRUE(answer.out.starts_with(std::string(spelt_name(listing)) + " (" + std::string(listing.code) + ")\n"))
            << lower;
    }
}

// Like WholeAnswer, with the expected error text added. The status is not stored, since a single
// miss is enough to make it 1.
struct Miss {
    const char* name;
    std::vector<std::string> queries;
    std::string out;
    std::string err;
};

void PrintTo(const Miss& m, std::ostream* out) { *out << m.name; }

class MissTest : public ::testing::TestWithParam<Miss> {};

TEST_P(MissTest, IsReportedOnStandardErrorAndTheRestIsStillAnswered) {
    const ShellRun answer = run_shell(GetParam().queries);
    EXPECT_EQ(answer.status, 1);
    EXPECT_EQ(answer.out, GetParam().out);
    EXPECT_EQ(answer.err, GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, MissTest,
    ::testing::Values(Miss{"Region", {"zz"}, "", "vorandexis: no region or area code 'zz'\n"},
                      Miss{"UnlistedCode",
                           {"999"},
                           "",
                           "vorandexis: 999 is not in the listings, nor in " + std::string(plan_data_as_of()) + "\n"},
                      Miss{"ExitReplyIsNoCode",
                           {"000"},
                           "",
                           "vorandexis: no region or area code '000': area codes do not begin with 0 or 1\n"},
                      Miss{"BlanksInsideACode", {"c a"}, "", "vorandexis: no region or area code 'c a'\n"},
                      Miss{"Empty", {""}, "", "vorandexis: no region or area code ''\n"},
                      Miss{"FourDigits", {"4166"}, "", "vorandexis: no region or area code '4166'\n"},
                      Miss{"ControlsInAQueryAreEscaped",
                           {"\x1b]0;PWNED\a",
                            "\xc2\x9b"
                            "31m",
                            "\x9b"
                            "31m"},
                           "",
                           "vorandexis: no region or area code '\\e]0;PWNED\\x07'\n"
                           "vorandexis: no region or area code '\\u009b31m'\n"
                           "vorandexis: no region or area code '\\x9b31m'\n"},
                      Miss{"BetweenHits",
                           {"zz", "nmi", "12", "416"},
                           std::string(kNorthernMarianaIslands) +
                               "\n416  Ontario (ON)  Toronto only  Eastern (GMT -5)\n" + testing::plan_note_416(),
                           "vorandexis: no region or area code 'zz'\nvorandexis: no region or area code '12'\n"}),
    [](const ::testing::TestParamInfo<Miss>& info) { return std::string(info.param.name); });

// The names outside the full screen are spelt right, and either spelling finds them.
TEST(ShellLookup, NamesAreSpeltRightAndFoundByEitherSpelling) {
    struct Case {
        std::vector<std::string> queries;
        const char* begins;  // how the answer begins
        const char* holds;   // a text the answer holds somewhere
    };
    for (const Case& row : {
             Case{{"de"}, "Delaware (DE)\n302  The entire state", "Eastern (GMT -5)"},
             Case{{"delaware"}, "Delaware (DE)\n302  ", "302  The entire state"},
             Case{{"deleware"}, "Delaware (DE)\n302  ", "302  The entire state"},
             Case{{"massachusetts"}, "Massachusetts (MA)\n", "\n978  "},
             Case{{"Massachusettes"}, "Massachusetts (MA)\n", "\n413  Springfield"},
             Case{{"district of columbia"}, "Washington, DC (DC)\n202  ", "Eastern (GMT -5)\n771"},
             Case{{"washington dc"}, "Washington, DC (DC)\n202  ", "The entire district  Eastern (GMT -5)"},
             Case{{"ky"}, "Kentucky (KY)\n", "Central (GMT -6)"},
             Case{{"939"}, "939  Puerto Rico (PR)  ", "All of Puerto Rico"},
             Case{{"port charlott"}, "941  Florida (FL)  North Port, Bradenton, Port Charlotte", "Port Charlotte"},
             Case{{"port charlotte"}, "941  Florida (FL)  North Port, Bradenton, Port Charlotte", "Port Charlotte"},
             Case{{"906"}, "906  Michigan (MI)  Marquette, Sault Ste. Marie", "Iron Mountain"},
         }) {
        const ShellRun answer = run_shell(row.queries);
        EXPECT_EQ(answer.status, 0) << row.queries[0];
        EXPECT_TRUE(answer.out.starts_with(row.begins)) << row.queries[0] << ":\n" << answer.out;
        EXPECT_NE(answer.out.find(row.holds), std::string::npos) << row.queries[0] << ":\n" << answer.out;
        for (const char* slip : {"Deleware", "Massachusettes", "Pierto", "Charlott ", "Sait", "(GMT-"})
            EXPECT_EQ(answer.out.find(slip), std::string::npos) << slip << " in\n" << answer.out;
    }
    // Both spellings of a state find all its codes, 339 and 351 too, as the state.
    const std::string state = run_shell({"massachusetts"}).out;
    for (const char* code : {"339", "351", "413", "508", "617", "774", "781", "857", "978"})
        EXPECT_NE(state.find(std::string("\n") + code + "  "), std::string::npos) << code;
    EXPECT_EQ(run_shell({"massachusettes"}).out, state);
    // Typed without quotes, the words are one name.
    const std::vector<std::string> words{"district", "of", "columbia"};
    EXPECT_EQ(operand_queries(words), std::vector<std::string>{"district of columbia"});
    // A near miss suggests the name spelt right.
    EXPECT_EQ(run_shell({"massachusets"}).err,
              "vorandexis: no region or area code 'massachusets'; did you mean "
              "Massachusetts (MA)?\n");
}

// Where the listings put a code in a region the plan's data does not, the plan's region
// leads and the listing's row follows, marked; a region's answer marks the row too.
TEST(ShellLookup, TheListingsRowsThatThePlanDisagreesWithAreMarked) {
    const std::string as_of(plan_data_as_of());
    struct Case {
        const char* query;
        std::string lines;  // the rows and the mark, in order, each followed by a line's end
    };
    for (const Case& row : {
             Case{"939",
                  "939  Puerto Rico (PR)           All of Puerto Rico  Atlantic (GMT -4)\n"
                  "939  Prince Edward Island (PE)  San Juan            Atlantic (GMT -4)\n"
                  "     The listings put 939 under Prince Edward Island: San Juan; " +
                      as_of + " puts it under Puerto Rico\n"},
             Case{"236",
                  "236  British Columbia (BC)  Vancouver      Pacific (GMT -8)\n"
                  "236  Quebec (QC)            Montreal only  Eastern (GMT -5)\n"
                  "     The listings put 236 under Quebec: Montreal only; " +
                      as_of + " puts it under British Columbia\n"},
             Case{"pe",
                  "939  San Juan  Atlantic (GMT -4)\n"
                  "     The listings put 939 under Prince Edward Island: San Juan; " +
                      as_of + " puts it under Puerto Rico\n"},
         }) {
        const std::string out = run_shell({row.query}).out;
        EXPECT_NE(out.find(row.lines), std::string::npos) << row.query << ":\n" << out;
    }

    // JSON and the tables name the marks: listing_only, and plan_only for the plan's rows.
    const JsonValue doc = JsonReader::parse(run_shell({"939", "ca"}, {.format = Format::Json}).out);
    const JsonArray& san_juan = doc["answers"][0]["listings"].array();
    ASSERT_EQ(san_juan.size(), 2u);
    EXPECT_EQ(san_juan[0]["region"].string(), "PR");
    EXPECT_FALSE(san_juan[0]["listing_only"].boolean());
    EXPECT_EQ(san_juan[1]["region"].string(), "PE");
    EXPECT_TRUE(san_juan[1]["listing_only"].boolean());
    bool found_840 = false;
    for (const JsonValue& entry : doc["answers"][1]["listings"].array()) {
        if (entry["area_code"].string() != "840") continue;
        found_840 = true;
        EXPECT_TRUE(entry["plan_only"].boolean());
        EXPECT_TRUE(entry["page"].is_null());
    }
    EXPECT_TRUE(found_840);

    const std::string tsv = run_shell({"939", "945"}, {.format = Format::Tsv}).out;
    EXPECT_TRUE(tsv.starts_with("line\tquery\t")) << tsv;
    EXPECT_NE(tsv.find("\textension\tplan_only\tlisting_only\n"), std::string::npos) << tsv;
    EXPECT_NE(tsv.find("\t939\tPR; PE\tPuerto Rico; Prince Edward Island\tAll of Puerto Rico; San Juan\t"),
              std::string::npos)
        << tsv;
    std::istringstream rows(tsv);
    std::vector<std::string> marks;
    for (std::string line; std::getline(rows, line);)
        marks.push_back(line.substr(line.rfind('\t', line.rfind('\t') - 1) + 1));
    // A code's row holds each entry's mark, in its entries' order.
    EXPECT_EQ(marks, (std::vector<std::string>{"plan_only\tlisting_only", "false; false\tfalse; true", "true\tfalse"}));
}

TEST(ShellLookup, ColourIsTheListingsOwnAndOnlyWhenAsked) {
    const ShellRun coloured = run_shell({"nmi", "670"}, {.text = {.colour = true}});
    EXPECT_EQ(
        coloured.out,
        "\x1b[95mNorthern Mariana Islands\x1b[m (NMI)\n"
        "\x1b[92m670\x1b[m  \x1b[96mAll of Northern Mariana Islands\x1b[m  \x1b[91mPapua New Guinea (GMT +10)\x1b[m\n"
        "\n"
        "\x1b[92m670\x1b[m  \x1b[95mNorthern Mariana Islands\x1b[m (NMI)  \x1b[96mAll of Northern Mariana "
        "Islands\x1b[m  \x1b[91mPapua New Guinea (GMT +10)\x1b[m\n" +
            testing::plan_note("Northern Mariana Islands (NMI) \"Northern Mariana Islands\""));
    // Padding stands outside the colours, so columns line up as in plain text.
    const ShellRun tennessee = run_shell({"tn"}, {.text = {.colour = true}});
    EXPECT_NE(tennessee.out.find("\x1b[96mJackson\x1b[m" + std::string(28, ' ') + "\x1b[91mCentral\x1b[m\n"),
              std::string::npos);
    EXPECT_NE(tennessee.out.find("     \x1b[91mSome of southwestern 423 is Central.\x1b[m\n"), std::string::npos);

    for (const std::vector<std::string>& queries : {std::vector<std::string>{"ca", "416"}, {"tn", "zz"}}) {
        EXPECT_EQ(run_shell(queries).out.find('\x1b'), std::string::npos);
        EXPECT_EQ(run_shell(queries, {.format = Format::Json, .text = {.colour = true}}).out.find('\x1b'),
                  std::string::npos);
    }
}

TEST(ShellLookup, ListGivesEveryRegionCodeWithItsNameInDispatchOrder) {
    std::ostringstream out;
    list_regions({}, out);
    std::istringstream lines(out.str());
    std::vector<std::string> listed;
    for (std::string line; std::getline(lines, line);) listed.push_back(line);
    ASSERT_EQ(listed.size(), kRegionCount);
    for (std::size_t i = 0; i < kRegionCount; ++i) {
        const RegionListing& listing = region_table[i];
        std::string code(listing.code);
        code.resize(5, ' ');
        EXPECT_EQ(listed[i], code + std::string(spelt_name(listing)));
    }
    EXPECT_EQ(listed.front(), "AK   Alaska");
    EXPECT_EQ(listed[53], "NMI  Northern Mariana Islands");
    EXPECT_EQ(listed.back(), "YT   Yukon");

    std::ostringstream coloured;
    list_regions({.text = {.colour = true}}, coloured);
    EXPECT_TRUE(coloured.str().starts_with("\x1b[97mAK\x1b[m   \x1b[95mAlaska\x1b[m\n"));
}

// ---- JSON ----------------------------------------------------------------------------

JsonValue json_of(std::vector<std::string> queries, int expected_status = 0) {
    const ShellRun answer = run_shell(std::move(queries), {.format = Format::Json});
    EXPECT_EQ(answer.status, expected_status);
    return JsonReader::parse(answer.out);
}

// A listing entry has the same keys whether it answers a region or an area code.
const std::vector<std::string> kEntryKeys{"area_code", "region", "name",      "city",        "time_zones",
                                          "notes",     "page",   "plan_only", "listing_only"};

// The expected keys are not in alphabetical order, so comparing them as a vector fixes their order
// as well as their names. For tz, local_time, utc_offset, abbreviation and daylight_saving only
// the presence of the key is checked, not the value.
void expect_zone(const JsonValue& zone, const char* name, const char* offset, int hours) {
    EXPECT_EQ(zone.keys(), (std::vector<std::string>{"name", "offset", "gmt_offset_hours", "tz", "local_time",
                                                     "utc_offset", "abbreviation", "daylight_saving"}));
    EXPECT_EQ(zone["name"].string(), name);
    EXPECT_EQ(zone["offset"].string(), offset);
    EXPECT_EQ(zone["gmt_offset_hours"].number(), hours);
}

TEST(ShellLookupJson, ARegionAnswerHoldsEveryAreaCodeWithCityZonesNotesAndPage) {
    const JsonValue doc = json_of({"on"});
    EXPECT_EQ(doc.keys(), std::vector<std::string>{"answers"});
    ASSERT_EQ(doc["answers"].array().size(), 1u);
    const JsonValue& answer = doc["answers"][0];
    EXPECT_EQ(answer.keys(), (std::vector<std::string>{"query", "type", "found", "region", "listings"}));
    EXPECT_EQ(answer["query"].string(), "on");
    EXPECT_EQ(answer["type"].string(), "region");
    EXPECT_TRUE(answer["found"].boolean());
    const JsonValue& region = answer["region"];
    EXPECT_EQ(region.keys(), (std::vector<std::string>{"code", "name", "kind", "pages"}));
    EXPECT_EQ(region["code"].string(), "ON");
    EXPECT_EQ(region["name"].string(), "Ontario");
    EXPECT_EQ(region["kind"].string(), "province");
    EXPECT_EQ(region["pages"].number(), 2);
    // The entries where every answer has them, beside the region's own fields.
    // The plan's codes that the listing lacks come after its own, marked (742 and 753).
    const JsonArray& codes = answer["listings"].array();
    ASSERT_GE(codes.size(), 14u);
    std::vector<std::string> order;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i]["plan_only"].boolean(), i >= 14) << i;
        EXPECT_FALSE(codes[i]["listing_only"].boolean()) << i;
        if (i < 14) order.push_back(codes[i]["area_code"].string());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"226", "249", "289", "343", "365", "519", "416", "437", "548", "613",
                                               "647", "705", "807", "905"}));
    const JsonValue& kenora = codes[12];
    EXPECT_EQ(kenora.keys(), kEntryKeys);
    EXPECT_EQ(kenora["city"].string(), "Kenora");
    ASSERT_EQ(kenora["time_zones"].array().size(), 2u);
    expect_zone(kenora["time_zones"][0], "Eastern", "(GMT -5)", -5);
    expect_zone(kenora["time_zones"][1], "Central", "(GMT -6)", -6);
    EXPECT_TRUE(kenora["notes"].array().empty());
    EXPECT_EQ(kenora["page"].number(), 2);
    EXPECT_EQ(codes[0]["page"].number(), 1);
}

TEST(ShellLookupJson, ACodeAnswerListsEveryRegionThatHasIt) {
    const JsonValue doc = json_of({"867", "902"});
    ASSERT_EQ(doc["answers"].array().size(), 2u);
    const JsonValue& territories = doc["answers"][0];
    EXPECT_EQ(territories.keys(),
              (std::vector<std::string>{"query", "type", "found", "area_code", "listings", "plan"}));
    EXPECT_EQ(territories["type"].string(), "area_code");
    EXPECT_EQ(territories["area_code"].string(), "867");
    const JsonArray& listings = territories["listings"].array();
    ASSERT_EQ(listings.size(), 3u);
    const char* regions[] = {"NT", "NU", "YT"};
    const char* names[] = {"Northwest Territories", "Nunavut", "Yukon"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(listings[i].keys(), kEntryKeys);
        EXPECT_EQ(listings[i]["region"].string(), regions[i]);
        EXPECT_EQ(listings[i]["name"].string(), names[i]);
        EXPECT_EQ(listings[i]["city"].string(), "The entire territory");
        ASSERT_EQ(listings[i]["time_zones"].array().size(), 3u);
        expect_zone(listings[i]["time_zones"][0], "Central", "(GMT -6)", -6);
        expect_zone(listings[i]["time_zones"][1], "Mountain", "(GMT -7)", -7);
        expect_zone(listings[i]["time_zones"][2], "Pacific", "(GMT -8)", -8);
    }
    const JsonArray& twice = doc["answers"][1]["listings"].array();
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[0]["region"].string(), "NS");
    EXPECT_EQ(twice[0]["city"].string(), "The entire province");
    EXPECT_EQ(twice[1]["region"].string(), "PE");
    EXPECT_EQ(twice[1]["city"].string(), "Halifax");
}

// A phone number's exchange with a place of its own in the plan names it, in the note
// and in JSON; one without names none.
TEST(ShellLookupJson, APhoneNumbersExchangeHasItsPlace) {
    const struct {
        const char* number;
        const char* place;  // nullptr: none of its own
    } cases[] = {{"416-203-1234", "Toronto, ON"}, {"740 537 1234", "Toronto, OH"}, {"(437) 203-1234", nullptr}};
    for (const auto& c : cases) {
        const std::string text = run_shell({c.number}).out;
        if (c.place == nullptr) {
            EXPECT_EQ(text.find("; exchange "), std::string::npos) << text;
        } else {
            const std::string said =
                std::string("; exchange ") + (c.number[0] == '7' ? "537" : "203") + " \"" + c.place + '"';
            EXPECT_NE(text.find(said), std::string::npos) << text;
        }
        const JsonValue doc = json_of({c.number});
        const JsonValue& plan = doc["answers"][0]["plan"];
        if (c.place == nullptr) {
            EXPECT_TRUE(plan["exchange_place"].is_null()) << c.number;
        } else {
            EXPECT_EQ(plan["exchange_place"].string(), c.place) << c.number;
        }
    }
}

TEST(ShellLookupJson, ZonesWithoutOffsetAndNotesAsTheListingGivesThem) {
    const JsonValue doc = json_of({"tn", "915", "ky"});
    const JsonValue& chattanooga = doc["answers"][0]["listings"][0];
    EXPECT_EQ(chattanooga["area_code"].string(), "423");
    const JsonValue& eastern = chattanooga["time_zones"][0];
    EXPECT_EQ(eastern["name"].string(), "Eastern");
    EXPECT_TRUE(eastern["offset"].is_null());
    EXPECT_TRUE(eastern["gmt_offset_hours"].is_null());
    ASSERT_EQ(chattanooga["notes"].array().size(), 1u);
    EXPECT_EQ(chattanooga["notes"][0].string(), "Some of southwestern 423 is Central.");

    const JsonValue& el_paso = doc["answers"][1]["listings"][0];
    EXPECT_EQ(el_paso["region"].string(), "TX");
    EXPECT_EQ(el_paso["page"].number(), 3);
    EXPECT_EQ(el_paso["notes"][0].string(), "The eastern most part of 915 is Central.");
    // Kentucky writes its offsets without a blank, which the full screen alone keeps.
    expect_zone(doc["answers"][2]["listings"][1]["time_zones"][0], "Central", "(GMT -6)", -6);
}

TEST(ShellLookupJson, AMissIsAnAnswerWithFoundFalse) {
    const ShellRun answer = run_shell({"zz", "416", "999"}, {.format = Format::Json});
    EXPECT_EQ(answer.status, 1);
    // A code in neither the listings nor the plan's data.
    EXPECT_EQ(answer.err, "vorandexis: no region or area code 'zz'\nvorandexis: 999 is not in the listings, nor in " +
                              std::string(plan_data_as_of()) + "\n");
    const JsonValue doc = JsonReader::parse(answer.out);
    ASSERT_EQ(doc["answers"].array().size(), 3u);
    EXPECT_EQ(doc["answers"][0].keys(), (std::vector<std::string>{"query", "type", "found", "why"}));
    EXPECT_EQ(doc["answers"][2].keys(),
              (std::vector<std::string>{"query", "type", "found", "why", "area_code", "plan"}));
    // The line on standard error, without the program's name.
    EXPECT_EQ(doc["answers"][0]["why"].string(), "no region or area code 'zz'");
    EXPECT_EQ(doc["answers"][0]["type"].string(), "unknown");
    EXPECT_FALSE(doc["answers"][0]["found"].boolean());
    EXPECT_TRUE(doc["answers"][1]["found"].boolean());
    EXPECT_EQ(doc["answers"][2]["type"].string(), "area_code");
    EXPECT_FALSE(doc["answers"][2]["found"].boolean());
}

TEST(ShellLookupJson, AnyQueryBytesGiveValidJson) {
    const std::string odd = "z\"\\\n\x01\xff";
    const ShellRun answer = run_shell({odd}, {.format = Format::Json});
    EXPECT_EQ(answer.status, 1);
    const JsonValue doc = JsonReader::parse(answer.out);
    EXPECT_EQ(doc["answers"][0]["query"].string(), "z\"\\\n\x01\xef\xbf\xbd");
}

TEST(ShellLookupJson, TheListGivesCodeNameAndKindInDispatchOrder) {
    std::ostringstream out;
    list_regions({.format = Format::Json}, out);
    const JsonValue doc = JsonReader::parse(out.str());
    EXPECT_EQ(doc.keys(), std::vector<std::string>{"regions"});
    const JsonArray& regions = doc["regions"].array();
    ASSERT_EQ(regions.size(), kRegionCount);
    std::map<std::string, int> kinds;
    for (std::size_t i = 0; i < kRegionCount; ++i) {
        EXPECT_EQ(regions[i].keys(), (std::vector<std::string>{"code", "name", "kind", "short_forms"}));
        EXPECT_EQ(regions[i]["code"].string(), region_table[i].code);
        EXPECT_EQ(regions[i]["name"].string(), spelt_name(region_table[i]));
        ++kinds[regions[i]["kind"].string()];
    }
    EXPECT_EQ(kinds,
              (std::map<std::string, int>{
                  {"state", 50}, {"district", 1}, {"us_territory", 5}, {"province", 10}, {"canadian_territory", 3}}));
    EXPECT_EQ(regions[0]["kind"].string(), "state");  // Alaska, the listing without a title row
}

}  // namespace
}  // namespace vorandexis
