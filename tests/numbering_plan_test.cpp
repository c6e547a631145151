// Today's numbering plan as the table made from libphonenumber at build time holds it:
// codes newer than the listings, a code shared by regions, the plan's other countries,
// codes the data has not, an exchange's place, and the codes of a place.
#include "plan/numbering_plan.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "data/region_table.hpp"

namespace vorandexis {
namespace {

class NumberingPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (plan_data_name().empty()) GTEST_SKIP() << "built without libphonenumber";
    }
};

TEST(NumberingPlanData, IsNamedByTheLibrarysReleaseAndYear) {
    if (plan_data_name().empty()) GTEST_SKIP() << "built without libphonenumber";
    EXPECT_TRUE(std::regex_match(std::string(plan_data_name()), std::regex(R"(libphonenumber \d+(\.\d+)+ \(\d{4}\))")))
        << plan_data_name();
}

struct CodeCase {
    const char* code;
    const char* country;  // nullptr: not in the data
    const char* place;
    std::vector<std::string> regions;
};

void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.code; }

class PlanCodeTest : public NumberingPlanTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(PlanCodeTest, GivesTheCountryRegionsAndPlaceTheLibraryGives) {
    const CodeCase& c = GetParam();
    const std::optional<PlanCode> code = plan_code(c.code);
    // The quick question of one region agrees with the code's regions, every region asked.
    for (std::size_t region = 0; region < kRegionCount; ++region)
        EXPECT_EQ(plan_code_in_region(c.code, region),
                  code && std::find(code->regions.begin(), code->regions.end(), region) != code->regions.end())
            << c.code << " in " << region_table[region].code;
    if (c.country == nullptr) {
        EXPECT_FALSE(code.has_value());
        return;
    }
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->country, c.country);
    EXPECT_EQ(code->place, c.place);
    std::vector<std::string> regions;
    for (const std::size_t region : code->regions) regions.emplace_back(region_table[region].code);
    EXPECT_EQ(regions, c.regions);
}

// The codes the listings never had (263, 474, 826, 945), the district and a state as the
// library writes them, the codes of several regions, a territory the library counts as a
// country of its own, another country, and codes not in the plan.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlanCodeTest,
    ::testing::Values(CodeCase{"263", "CA", "Montreal, QC", {"QC"}}, CodeCase{"474", "CA", "Saskatchewan", {"SK"}},
                      CodeCase{"826", "US", "Virginia", {"VA"}}, CodeCase{"945", "US", "Texas", {"TX"}},
                      CodeCase{"416", "CA", "Ontario", {"ON"}}, CodeCase{"202", "US", "Washington D.C.", {"DC"}},
                      CodeCase{"302", "US", "Delaware", {"DE"}}, CodeCase{"206", "US", "Washington State", {"WA"}},
                      CodeCase{"445", "US", "Philadelphia", {"PA"}},
                      CodeCase{"902", "CA", "Nova Scotia/Prince Edward Island", {"NS", "PE"}},
                      CodeCase{"867", "CA", "Northwest Territories/Nunavut/Yukon", {"NT", "NU", "YT"}},
                      CodeCase{"670", "MP", "Northern Mariana Islands", {"NMI"}}, CodeCase{"876", "JM", "Jamaica", {}},
                      CodeCase{"211", nullptr, "", {}}, CodeCase{"999", nullptr, "", {}},
                      CodeCase{"12", nullptr, "", {}}, CodeCase{"4x6", nullptr, "", {}}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string("code_") + info.param.code; });

TEST_F(NumberingPlanTest, AnExchangeHasThePlaceOfItsOwnOrNone) {
    EXPECT_EQ(exchange_place("416", "203"), "Toronto, ON");
    EXPECT_EQ(exchange_place("740", "537"), "Toronto, OH");
    // 437 has no exchange of its own place: Ontario holds for all of it.
    EXPECT_EQ(exchange_place("437", "203"), "");
    EXPECT_EQ(exchange_place("416", "20"), "");
    // The code's places: its own first, then its exchanges', each once.
    std::vector<std::string_view> places;
    for (const std::size_t place : places_of_code("416")) places.push_back(plan_place(place));
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front(), "Ontario");
    EXPECT_NE(std::find(places.begin(), places.end(), "Toronto, ON"), places.end());
    EXPECT_EQ(std::count(places.begin(), places.end(), "Ontario"), 1);
}

TEST_F(NumberingPlanTest, APlaceListsTheCodesThatServeIt) {
    const auto codes_of = [](std::string_view name) {
        std::vector<int> codes;
        for (std::size_t p = 0; p < plan_place_count(); ++p)
            if (plan_place(p) == name)
                for (const std::uint16_t code : plan_codes_of_place(p)) codes.push_back(code);
        return codes;
    };
    EXPECT_EQ(codes_of("Toronto, OH"), std::vector<int>{740});
    EXPECT_EQ(codes_of("San Antonio, TX"), (std::vector<int>{210, 726}));
    const std::vector<int> kansas_city = codes_of("Kansas City, MO");
    EXPECT_NE(std::find(kansas_city.begin(), kansas_city.end(), 816), kansas_city.end());
    EXPECT_TRUE(codes_of("Nowhere, ZZ").empty());
}

}  // namespace
}  // namespace vorandexis
