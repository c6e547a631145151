// The compile-time proof that every record of the region table keeps the listing rules.
#include "data/region_table.hpp"

#include <utility>

#include "data/listing_invariants.hpp"
#include "data/spelt_names.hpp"

namespace vorandexis {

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

static_assert(accepts_every_record_by_every_check(std::make_index_sequence<kListingChecks.size()>()));

// The dispatch order's codes are distinct, two or three capitals each: so are the table's.
static_assert(codes_in_dispatch_order(region_table), "the codes are not in dispatch order");

// The names spelt right are of regions and texts the records have.
static_assert(spelt_names_checks::all_known(), "a row of data/spelt_names.hpp names nothing the records have");

}  // namespace

std::string to_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

const RegionListing* find_region(std::string_view upper_reply) {
    // Every code is two or three capitals (checked above): a longer reply, a phone
    // number from a list of thousands, is none of them.
    if (upper_reply.size() < 2 || upper_reply.size() > 3) return nullptr;
    for (const RegionListing& region : region_table)
        if (region.code == upper_reply) return &region;
    return nullptr;
}

}  // namespace vorandexis
