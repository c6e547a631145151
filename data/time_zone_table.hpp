// The tz database zone of every time zone the listings name, region by region: the zone
// whose rules give the time on the clock there, which the listings' fixed GMT offsets
// often do not (they know no daylight saving, and some are out of date).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/area_code_entries.hpp"
#include "data/region_table.hpp"

namespace vorandexis {

namespace time_zones {

struct TimeZoneRow {
    std::string_view region;  // the region code, as the dispatch has it
    std::string_view zone;    // the zone name as the listing writes it, its pieces joined by blanks
    std::string_view tz;      // the tz database name
};

}  // namespace time_zones

// Where a listing names zones whose places keep different rules, the zone of most of its
// people; the comment on such a row says which places keep other rules.
// clang-format off
inline constexpr std::array<time_zones::TimeZoneRow, 87> time_zone_table{{
    // Alaska's "(GMT -10)" is out of date: Alaska keeps UTC-9, and UTC-8 in summer.
    {"AK", "Alaska", "America/Anchorage"},
    {"AL", "Central", "America/Chicago"},
    {"AR", "Central", "America/Chicago"},
    // Arizona keeps no daylight saving (the Navajo Nation does, a small share of the people).
    {"AZ", "Mountain", "America/Phoenix"},
    {"CA", "Pacific", "America/Los_Angeles"},
    {"CO", "Mountain", "America/Denver"},
    {"CT", "Eastern", "America/New_York"},
    {"DE", "Eastern", "America/New_York"},
    {"FL", "Central", "America/Chicago"},  // the western Panhandle
    {"FL", "Eastern", "America/New_York"},
    {"GA", "Eastern", "America/New_York"},
    {"HI", "Hawai'i", "Pacific/Honolulu"},  // no daylight saving
    {"IA", "Central", "America/Chicago"},
    // Southern Idaho keeps Boise's time; the northern Panhandle is Pacific.
    {"ID", "Mountain", "America/Boise"},
    {"ID", "Pacific", "America/Los_Angeles"},
    {"IL", "Central", "America/Chicago"},
    {"IN", "Central", "America/Chicago"},  // the corners by Chicago and Evansville
    // Indiana's own zone: the same rules as New York's since 2006, not before.
    {"IN", "Eastern", "America/Indiana/Indianapolis"},
    {"KS", "Central", "America/Chicago"},
    {"KS", "Mountain", "America/Denver"},  // the western counties
    {"KY", "Central", "America/Chicago"},
    {"KY", "Eastern", "America/New_York"},
    {"LA", "Central", "America/Chicago"},
    {"MA", "Eastern", "America/New_York"},
    {"MD", "Eastern", "America/New_York"},
    {"ME", "Eastern", "America/New_York"},
    {"MI", "Central", "America/Menominee"},  // the counties on Wisconsin's border
    {"MI", "Eastern", "America/Detroit"},
    {"MN", "Central", "America/Chicago"},
    {"MO", "Central", "America/Chicago"},
    {"MS", "Central", "America/Chicago"},
    {"MT", "Mountain", "America/Denver"},
    {"NC", "Eastern", "America/New_York"},
    {"ND", "Central", "America/Chicago"},
    {"ND", "Mountain", "America/Denver"},  // the southwest
    {"NE", "Central", "America/Chicago"},
    {"NE", "Mountain", "America/Denver"},  // the west
    {"NH", "Eastern", "America/New_York"},
    {"NJ", "Eastern", "America/New_York"},
    {"NM", "Mountain", "America/Denver"},
    // The listing says Mountain (GMT -7), but Las Vegas, Reno and Carson City keep Pacific
    // time; only West Wendover, on the Utah line, keeps Mountain.
    {"NV", "Mountain", "America/Los_Angeles"},
    {"NY", "Eastern", "America/New_York"},
    {"OH", "Eastern", "America/New_York"},
    {"OK", "Central", "America/Chicago"},
    {"OR", "Mountain", "America/Boise"},  // Malheur County (Jordan Valley), on Idaho's time
    {"OR", "Pacific", "America/Los_Angeles"},
    {"PA", "Eastern", "America/New_York"},
    {"RI", "Eastern", "America/New_York"},
    {"SC", "Eastern", "America/New_York"},
    {"SD", "Central", "America/Chicago"},
    {"TN", "Central", "America/Chicago"},  // the listing gives Tennessee's zones no offset
    {"TN", "Eastern", "America/New_York"},
    {"TX", "Central", "America/Chicago"},
    {"TX", "Mountain", "America/Denver"},  // El Paso and Hudspeth County keep Denver's rules
    {"UT", "Mountain", "America/Denver"},
    {"VT", "Eastern", "America/New_York"},
    {"VA", "Eastern", "America/New_York"},
    {"WA", "Pacific", "America/Los_Angeles"},
    {"WI", "Central", "America/Chicago"},
    {"WV", "Eastern", "America/New_York"},
    {"WY", "Mountain", "America/Denver"},
    {"DC", "Eastern", "America/New_York"},
    {"AS", "Samoa", "Pacific/Pago_Pago"},  // no daylight saving
    // The listing names the zone after Papua New Guinea, which keeps the same UTC+10;
    // Guam and the Northern Mariana Islands keep Chamorro time, without daylight saving.
    {"GU", "Papua New Guinea", "Pacific/Guam"},
    {"NMI", "Papua New Guinea", "Pacific/Saipan"},
    {"PR", "Atlantic", "America/Puerto_Rico"},  // no daylight saving
    {"VI", "Atlantic", "America/St_Thomas"},    // no daylight saving
    {"AB", "Mountain", "America/Edmonton"},
    // Most of the province; the northeast (Dawson Creek, Fort Nelson) keeps UTC-7 all
    // year, and the eastern Kootenays Mountain time.
    {"BC", "Pacific", "America/Vancouver"},
    {"MB", "Central", "America/Winnipeg"},
    {"NB", "Atlantic", "America/Moncton"},
    // The listing says Atlantic for the whole province, but the island of Newfoundland,
    // with most of its people, keeps Newfoundland time, UTC-3:30 (and -2:30 in summer);
    // most of Labrador keeps Atlantic time.
    {"NL", "Atlantic", "America/St_Johns"},
    {"NS", "Atlantic", "America/Halifax"},
    {"ON", "Central", "America/Winnipeg"},  // northwestern Ontario, on Winnipeg's rules
    {"ON", "Eastern", "America/Toronto"},
    {"PE", "Atlantic", "America/Halifax"},  // the Island keeps Halifax's rules
    // Quebec's rules are Toronto's; the tz database keeps one zone for both.
    {"QC", "Eastern", "America/Toronto"},
    // Saskatchewan keeps Central standard time all year (Lloydminster keeps Alberta's).
    {"SK", "Central", "America/Regina"},
    // 867 serves all three territories, and each listing gives it the code's three zones:
    // Central is Nunavut's Kivalliq Region; Pacific was Yukon's, which has kept UTC-7
    // all year since 2020.
    {"NT", "Central", "America/Rankin_Inlet"},
    {"NT", "Mountain", "America/Edmonton"},  // Yellowknife: the tz database folded its zone into Edmonton's
    {"NT", "Pacific", "America/Whitehorse"},
    {"NU", "Central", "America/Rankin_Inlet"},
    {"NU", "Mountain", "America/Cambridge_Bay"},  // the Kitikmeot Region
    {"NU", "Pacific", "America/Whitehorse"},
    {"YT", "Central", "America/Rankin_Inlet"},
    // Yukon's own time: Pacific until 2020, UTC-7 all year since, Mountain standard time.
    {"YT", "Mountain", "America/Whitehorse"},
    {"YT", "Pacific", "America/Whitehorse"},
}};
// clang-format on

namespace time_zones {

// The tz database name the table gives a zone a region's listing names; empty when the
// table has no row for it.
template <std::size_t N>
constexpr std::string_view zone_in(const std::array<TimeZoneRow, N>& table, std::string_view region_code,
                                   const TextPieces& zone_name) {
    for (const TimeZoneRow& row : table) {
        if (row.region == region_code && zone_name.spells(row.zone)) return row.tz;
    }
    return {};
}

// The first area-code entry with a zone the table has no row for, or the entry count.
template <std::size_t N>
constexpr std::size_t first_entry_without_row(const std::array<TimeZoneRow, N>& table) {
    for (std::size_t i = 0; i < area_code_entries.size(); ++i) {
        const AreaCodeEntry& entry = area_code_entries[i];
        for (const ZoneReading& zone : entry.zones()) {
            if (zone_in(table, region_table[entry.region].code, zone.name).empty()) return i;
        }
    }
    return area_code_entries.size();
}

// Compiles only if every zone has its row; otherwise the "In instantiation of" line
// names the index of the first entry without one (area_code_entries[Entry]).
template <std::size_t Entry>
constexpr bool every_zone_has_a_row() {
    static_assert(Entry == area_code_entries.size(),
                  "a zone of a listing has no row in time_zone_table: see area_code_entries[Entry]");
    return true;
}

}  // namespace time_zones

// The tz database name for a zone a region's listing names: "America/Toronto" for
// ("ON", "Eastern"). Every zone of every listing has one (time_zone_table.cpp proves it
// when building); empty for a pair no listing holds.
constexpr std::string_view tz_database_zone(std::string_view region_code, const TextPieces& zone_name) {
    return time_zones::zone_in(time_zone_table, region_code, zone_name);
}

}  // namespace vorandexis
