// The compile-time proof that the zone column of every listing reads as area_code_entries.hpp
// says: every area code gets a city and at least one zone, and the reverse index finds it.
#include "listings/area_code_entries.hpp"

#include "listings/area_code_index.hpp"

namespace vorandexis {

namespace {

constexpr bool every_entry_has_city_and_zone() {
    for (const AreaCodeEntry& entry : area_code_entries) {
        if (entry.city.empty() || entry.zones().empty()) return false;
        for (const ZoneReading& zone : entry.zones()) {
            if (zone.name.empty()) return false;
        }
    }
    return true;
}

constexpr bool index_finds_every_entry() {
    for (std::size_t i = 0; i < area_code_entries.size(); ++i) {
        bool found = false;
        for (const std::uint16_t entry : entries_with_area_code(area_code_entries[i].area_code)) {
            if (area_code_entries[entry].area_code != area_code_entries[i].area_code) return false;
            found = found || entry == i;
        }
        if (!found) return false;
    }
    return true;
}

constexpr bool regions_hold_their_own_entries() {
    std::size_t total = 0;
    for (std::size_t region = 0; region < kRegionCount; ++region) {
        const std::span<const AreaCodeEntry> entries = entries_of_region(region);
        if (entries.empty()) return false;
        for (const AreaCodeEntry& entry : entries) {
            if (entry.region != region) return false;
        }
        total += entries.size();
    }
    return total == area_code_entries.size();
}

static_assert(every_entry_has_city_and_zone(), "an area code reads without a city or a zone");
static_assert(index_finds_every_entry(), "the reverse index misses an area-code row");
static_assert(regions_hold_their_own_entries(), "a region's entries are not its own");

}  // namespace

}  // namespace vorandexis
