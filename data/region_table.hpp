// The 69 region listings in the order the dispatch tests their codes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "data/canadian_records.hpp"
#include "data/district_territory_records.hpp"
#include "data/listing_model.hpp"
#include "data/us_state_records.hpp"

namespace vorandexis {

inline constexpr std::size_t kRegionCount = 69;

// The 50 states ("VT" before "VA"), the district, the five US territories, the ten
// provinces and the three Canadian territories; all codes are distinct. Constant data,
// so that the area-code tables are built from it at compile time; region_table.cpp checks
// every record at compile time.
// clang-format off
inline constexpr std::array<RegionListing, kRegionCount> region_table{
    // States, Alaska to Montana
    records::kAlaska, records::kAlabama, records::kArkansas, records::kArizona,
    records::kCalifornia, records::kColorado, records::kConnecticut, records::kDelaware,
    records::kFlorida, records::kGeorgia, records::kHawaii, records::kIowa, records::kIdaho,
    records::kIllinois, records::kIndiana, records::kKansas, records::kKentucky,
    records::kLouisiana, records::kMassachusetts, records::kMaryland, records::kMaine,
    records::kMichigan, records::kMinnesota, records::kMissouri, records::kMississippi,
    records::kMontana,
    // States, North Carolina to Wyoming
    records::kNorthCarolina, records::kNorthDakota, records::kNebraska,
    records::kNewHampshire, records::kNewJersey, records::kNewMexico, records::kNevada,
    records::kNewYork, records::kOhio, records::kOklahoma, records::kOregon,
    records::kPennsylvania, records::kRhodeIsland, records::kSouthCarolina,
    records::kSouthDakota, records::kTennessee, records::kTexas, records::kUtah,
    records::kVermont, records::kVirginia, records::kWashington, records::kWisconsin,
    records::kWestVirginia, records::kWyoming,
    // The district
    records::kWashingtonDc,
    // US territories
    records::kAmericanSamoa, records::kGuam, records::kNorthernMarianaIslands,
    records::kPuertoRico, records::kVirginIslands,
    // Provinces
    records::kAlberta, records::kBritishColumbia, records::kManitoba,
    records::kNewBrunswick, records::kNewfoundlandAndLabrador, records::kNovaScotia,
    records::kOntario, records::kPrinceEdwardIsland, records::kQuebec,
    records::kSaskatchewan,
    // Canadian territories
    records::kNorthwestTerritories, records::kNunavut, records::kYukon,
};
// clang-format on

// The place of a region in region_table, for tables kept by region.
constexpr std::size_t region_index(const RegionListing* region) {
    return static_cast<std::size_t>(region - region_table.data());
}

// A copy with a to z turned into A to Z, every other byte kept.
std::string to_upper(std::string_view text);
// The region whose code equals the upper-cased reply, tried in dispatch order.
const RegionListing* find_region(std::string_view upper_reply);

}  // namespace vorandexis
