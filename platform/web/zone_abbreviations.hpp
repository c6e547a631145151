// The abbreviations of the local times on the page, as the tz database gives them ("NDT"
// where the browser's own time zones write "GMT-2:30"): for each zone the listings name,
// every name it has given each of its offsets, and since when. Made when the site is
// built, from the tz database of the machine that builds it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vorandexis {

struct ZoneTime {
    std::string_view tz;     // "America/St_Johns"
    std::int64_t from;       // the first instant the zone gave the offset this name
    int utc_offset_seconds;  // -9000
    std::string_view name;   // "NDT"
    bool daylight_saving;
};

// By tz, and in each zone by from.
std::span<const ZoneTime> zone_times();

}  // namespace vorandexis
