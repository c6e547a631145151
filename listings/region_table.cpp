// The region table and the compile-time proof that every record keeps the listing rules.
#include "listings/region_table.hpp"

#include <utility>

#include "listings/canadian_records.hpp"
#include "listings/district_territory_records.hpp"
#include "listings/listing_invariants.hpp"
#include "listings/us_state_records.hpp"

namespace vorandexis {

constexpr std::array<RegionListing, kRegionCount> region_table{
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

namespace {

using namespace invariants;

// Compiles only if Check accepts every record. When it does not, the compiler's
// "In instantiation of" line names the check and the code of the first record it rejects,
// e.g. [with Check = city_ends_before_zone_column; Rejected = RegionCode{"FL"}].
template <ListingCheck Check, RegionCode Rejected = first_rejected(region_table, Check)>
constexpr bool accepts_every_record() {
    static_assert(Rejected.empty(), "a listing record breaks a rule: see Check and Rejected");
    return true;
}

template <std::size_t... I>
constexpr bool accepts_every_record_by_every_check(std::index_sequence<I...>) {
    return (accepts_every_record<kListingChecks[I].check>() && ...);
}

static_assert(
    accepts_every_record_by_every_check(std::make_index_sequence<kListingChecks.size()>()));

static_assert(codes_distinct(region_table), "two listings have the same code");
static_assert(codes_in_dispatch_order(region_table), "the codes are not in dispatch order");

}  // namespace

}  // namespace vorandexis
