// The page's tz database over the browser's time zones (library.js) and the table of
// the zones' names.
#include "platform/web/web_time_zones.hpp"

#include <algorithm>
#include <cmath>

#include "cli/time_text.hpp"
#include "platform/web/zone_abbreviations.hpp"

extern "C" {
// The zone's offset from UTC in seconds east at the instant; not a number when the
// browser does not know the zone.
double vorandexis_zone_offset(const char* tz, std::size_t size, double utc_seconds);
}

namespace vorandexis {

namespace {

std::optional<LocalTime> ask_browser(std::string_view tz, std::int64_t utc_seconds) {
    const double offset = vorandexis_zone_offset(tz.data(), tz.size(), static_cast<double>(utc_seconds));
    if (std::isnan(offset)) return std::nullopt;
    LocalTime time{.utc_seconds = utc_seconds, .utc_offset_seconds = static_cast<int>(offset)};
    // The name the zone gave this offset last by the instant, or first after it.
    const ZoneTime* named = nullptr;
    for (const ZoneTime& row : zone_times()) {
        if (row.tz != tz || row.utc_offset_seconds != time.utc_offset_seconds) continue;
        if (named == nullptr || row.from <= utc_seconds) named = &row;
    }
    if (named != nullptr) {
        time.abbreviation = named->name;
        time.daylight_saving = named->daylight_saving;
    } else {
        time.abbreviation = utc_offset_text(time.utc_offset_seconds);
    }
    return time;
}

}  // namespace

std::optional<LocalTime> WebTimeZoneDatabase::local_time(std::string_view tz, std::int64_t utc_seconds) {
    if (tz != last_tz_ || utc_seconds != last_seconds_ || !last_) {
        last_tz_ = tz;
        last_seconds_ = utc_seconds;
        last_ = ask_browser(tz, utc_seconds);
    }
    return last_;
}

}  // namespace vorandexis
