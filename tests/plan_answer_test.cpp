// What the numbering plan adds to an answer: the codes of a region that share a place
// (overlays, from the listings' cities and the plan's places), and the zones of codes the
// listings never had.
#include "cli/plan_answer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/region_table.hpp"

namespace vorandexis {
namespace {

std::size_t region(std::string_view code) { return region_index(find_region(code)); }

TEST(PlanAnswer, TheListingsCitiesShowOverlaysWithoutThePlan) {
    // "Toronto only" for all three (and the plan's Toronto for 942, which the listings
    // lack), "Hamilton" for 905, 289 and 365.
    EXPECT_EQ(plan_answer("437", region("ON")).shared, (std::vector<std::string>{"416", "647", "942"}));
    EXPECT_EQ(plan_answer("905", region("ON")).shared, (std::vector<std::string>{"289", "365"}));
    EXPECT_TRUE(plan_answer("807", region("ON")).shared.empty());
}

struct SharedCase {
    const char* code;
    std::vector<std::string> shared;
};

class PlanOverlayTest : public ::testing::TestWithParam<SharedCase> {};

TEST_P(PlanOverlayTest, CodesSharingAPlaceOfTheRegionAreListed) {
    EXPECT_EQ(plan_answer(GetParam().code, kRegionCount).shared, GetParam().shared);
}

// San Antonio, TX is 210's and 726's own place in the plan; Montreal, QC gives 263 (which
// no listing has) its neighbours; a code with only its region for a place shares none.
INSTANTIATE_TEST_SUITE_P(Codes, PlanOverlayTest,
                         ::testing::Values(SharedCase{"210", {"726"}}, SharedCase{"263", {"438", "514"}},
                                           SharedCase{"416", {"437", "647", "942"}}, SharedCase{"945", {}},
                                           SharedCase{"999", {}}),
                         [](const ::testing::TestParamInfo<SharedCase>& info) {
                             return std::string("code_") + info.param.code;
                         });

std::vector<std::string> zones_of(std::string_view code, std::string_view region_code) {
    std::vector<std::string> zones;
    for (const PlanZone& zone : plan_zones(code, region(region_code)))
        zones.push_back(std::string(zone.zone) + " " + std::string(zone.tz));
    return zones;
}

TEST(PlanAnswer, ACodeTheListingsNeverHadKeepsItsRegionsZones) {
    // Texas has two zones and nothing in 945's data tells them apart: both.
    EXPECT_EQ(zones_of("945", "TX"), (std::vector<std::string>{"Central America/Chicago", "Mountain America/Denver"}));
    EXPECT_EQ(zones_of("474", "SK"), std::vector<std::string>{"Central America/Regina"});
    // San Antonio is a city of Texas's listing, in Central time alone.
    EXPECT_EQ(zones_of("726", "TX"), std::vector<std::string>{"Central America/Chicago"});
}

}  // namespace
}  // namespace vorandexis
