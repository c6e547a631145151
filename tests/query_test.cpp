// Queries as people type them: blanks and double quotes as the prompt takes them, whole
// phone numbers in the forms people write, region names in any case, and the region
// codes a near miss most likely meant; and what the lookups answer for each.
#include "cli/query.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/shell_lookup.hpp"

namespace vorandexis {
namespace {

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

struct Said {
    std::vector<std::string> queries;
    int status;
    std::string err;
};

// Runs the queries with default options and a default LocalTimes, then hands back the exit status
// and the error text. Answers written to out are dropped, as the caller here checks refusals.
Said ask(std::vector<std::string> queries) {
    std::ostringstream out, err;
    const int status = answer_queries(queries, {}, {}, out, err);
    return {{}, status, err.str()};
}

TEST(QueryAnswers, CodesTheListingsDoNotHoldSayWhatTheyAre) {
    // Each query is asked alone, so its whole error output must be this one line, newline
    // included. "1-888-555-0100" is reported as 888: the message names the code taken from the
    // number, not the number as typed.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"800", "vorandexis: 800 is a toll-free code, not the area code of a place\n"},
        {"1-888-555-0100", "vorandexis: 888 is a toll-free code, not the area code of a place\n"},
        {"900", "vorandexis: 900 is a non-geographic code, for premium-rate services, not the area code of a place\n"},
        {"911", "vorandexis: 911 is a service code (emergency services), not an area code\n"},
        {"876",
         "vorandexis: 876 is the area code of Jamaica, another country of the North American numbering "
         "plan, not in the listings\n"},
        {"(809) 555-0100",
         "vorandexis: 809 is the area code of the Dominican Republic, another country of the "
         "North American numbering plan, not in the listings\n"},
        {"945", "vorandexis: 945 is not in the listings: an area code newer than they are, or one not in use\n"},
        {"123", "vorandexis: no region or area code '123': area codes do not begin with 0 or 1\n"},
        {"Califonia", "vorandexis: no region or area code 'Califonia'; did you mean California (CA)?\n"},
        {"ny state", "vorandexis: no region or area code 'ny state'; did you mean New York (NY)?\n"},
    };
    for (const auto& [query, err] : cases) {
        const Said said = ask({query});
        // A query without an answer gives status 1, even where the code is recognised, as with 800
        // or 876.
        EXPECT_EQ(said.status, 1) << query;
        EXPECT_EQ(said.err, err) << query;
    }
}

TEST(QueryAnswers, APhoneNumberOrANameAnswersAsItsCodeDoes) {
    const auto out_of = [](std::vector<std::string> queries) {
        std::ostringstream out, err;
        // The checks inside the lambda have to be EXPECT: ASSERT returns without a value, which
        // does not compile in a function that returns a string.
        EXPECT_EQ(answer_queries(queries, {}, {}, out, err), 0);
        EXPECT_EQ(err.str(), "");
        return out.str();
    };
    // Equal output means that the answer does not repeat the query as it was typed; printing "+1
    // 416 555 1234" back would break this.
    EXPECT_EQ(out_of({"+1 416 555 1234"}), out_of({"416"}));
    EXPECT_EQ(out_of({"ontario"}), out_of({"ON"}));
    EXPECT_EQ(out_of({"Hawaii"}), out_of({"\"hi\""}));
}

}  // namespace
}  // namespace vorandexis

namespace vorandexis {
namespace {

TEST(QueryAnswers, WithoutADatabaseTheAnswersAreWholeButForTheTimesAndSaySoOnce) {
    // The text in missing becomes the middle of the error line below, between the program's name
    // and "; the answers give no local times".
    const LocalTimes none{.missing = "no time zone database (tzdata) to read"};
    const std::string line = "vorandexis: no time zone database (tzdata) to read; the answers give no local times\n";
    std::ostringstream out, err, plain_out, plain_err;
    // Three answers in one call show that the notice comes once per call and not once per answer.
    // The missing database leaves the status at 0.
    EXPECT_EQ(answer_queries(std::vector<std::string>{"416", "on", "867"}, {}, none, out, err), 0);
    EXPECT_EQ(err.str(), line);
    EXPECT_EQ(answer_queries(std::vector<std::string>{"416", "on", "867"}, {}, {}, plain_out, plain_err), 0);
    // The second run has a default LocalTimes, with no reason in missing. Equal output shows that
    // the reason affects the error stream alone.
    EXPECT_EQ(out.str(), plain_out.str());
    // Equality would also hold if both runs printed the same words about the time, so the text is
    // searched as well.
    EXPECT_EQ(out.str().find("now"), std::string::npos);

    std::ostringstream miss_out, miss_err;
    // One miss makes the status 1 although 416 is answered. The line about the miss comes first
    // and the notice after it.
    EXPECT_EQ(answer_queries(std::vector<std::string>{"zz", "416"}, {}, none, miss_out, miss_err), 1);
    EXPECT_EQ(miss_err.str(), "vorandexis: no region or area code 'zz'\n" + line);
    // Nothing found, nothing to miss.
    std::ostringstream empty_out, empty_err;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"zz"}, {}, none, empty_out, empty_err), 1);
    EXPECT_EQ(empty_err.str(), "vorandexis: no region or area code 'zz'\n");
}

}  // namespace
}  // namespace vorandexis
