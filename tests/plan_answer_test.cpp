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

std::size_t region(std::string_view code) { return static_cast<std::size_t>(find_region(code) - region_table.data()); }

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

// The zones a plan's row gets in a region: the map's, named as the listings name them and
// narrowed to the region's; the region's own where the map names none of them.
TEST(PlanAnswer, ACodeTheListingsNeverHadGetsTheMapsZonesInItsRegion) {
    struct Case {
        const char* code;
        const char* region;
        const char* exchange;
        std::vector<std::string> zones;  // name and tz database zone
    };
    for (const Case& row : {
             Case{"945", "TX", "", {"Central America/Chicago"}},
             Case{"324", "FL", "", {"Eastern America/New_York"}},
             // The map's America/Halifax, named Atlantic: New Brunswick's Atlantic.
             Case{"428", "NB", "", {"Atlantic America/Moncton"}},
             Case{"474", "SK", "", {"Central America/Regina"}},
             // Ontario's table has Central first; the map says Toronto.
             Case{"742", "ON", "", {"Eastern America/Toronto"}},
             // The tree's correction of the map's Chicago.
             Case{"689", "FL", "", {"Eastern America/New_York"}},
             // A zone the region lacks: the region's zones stand.
             Case{"945", "HI", "", {"Hawai'i Pacific/Honolulu"}},
             // An exchange's own row.
             Case{"208", "ID", "215", {"Pacific America/Los_Angeles"}},
             Case{"208", "ID", "201", {"Mountain America/Boise"}},
             Case{"208", "ID", "", {"Mountain America/Boise", "Pacific America/Los_Angeles"}},
         }) {
        std::vector<std::string> zones;
        for (const PlanZone& zone : plan_zones(row.code, region(row.region), row.exchange))
            zones.push_back(std::string(zone.zone) + " " + std::string(zone.tz));
        EXPECT_EQ(zones, row.zones) << row.code << " " << row.region << " " << row.exchange;
    }
}

}  // namespace
}  // namespace vorandexis
