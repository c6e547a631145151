// The compile-time proof that the time zone table answers every zone of every listing,
// once, and holds no row that no listing needs.
#include "data/time_zone_table.hpp"

#include "data/region_table.hpp"

namespace vorandexis {

namespace {

static_assert(time_zones::every_zone_has_a_row<time_zones::first_entry_without_row(time_zone_table)>());

// One pass over the zones marks the rows they need (a pass per row would take a
// compiler's constant evaluation past its step limit).
constexpr bool every_row_is_needed_once() {
    std::array<bool, time_zone_table.size()> needed{};
    for (const AreaCodeEntry& entry : area_code_entries) {
        const std::string_view region = region_table[entry.region].code;
        for (const ZoneReading& zone : entry.zones()) {
            for (std::size_t r = 0; r < time_zone_table.size(); ++r) {
                if (time_zone_table[r].region == region && zone.name.spells(time_zone_table[r].zone)) {
                    needed[r] = true;
                    break;
                }
            }
        }
    }
    for (std::size_t r = 0; r < time_zone_table.size(); ++r) {
        if (!needed[r]) return false;
        for (std::size_t other = 0; other < r; ++other) {
            if (time_zone_table[other].region == time_zone_table[r].region &&
                time_zone_table[other].zone == time_zone_table[r].zone)
                return false;
        }
    }
    return true;
}
static_assert(every_row_is_needed_once(), "a row of time_zone_table is there twice, or no listing names its zone");

}  // namespace

}  // namespace vorandexis
