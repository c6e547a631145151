// vorandexis_zone_time over the system's tz database: through std::chrono where the
// standard library reads it, else through the date and tz library, which reads the same
// installed database. Built into the program in the first case and into the module
// vorandexis-tz.so in the second.
#include "platform/posix/tz_database_entry.hpp"

#include <chrono>
#include <cstring>
#include <string>

#if VORANDEXIS_TZ_STD
namespace tzdb = std::chrono;
#else
#include <date/tz.h>
namespace tzdb = date;
#endif

extern "C" int vorandexis_zone_time(const char* tz, long long utc_seconds, VorandexisZoneTime* out) {
    try {
        // A database without a zone is as good as none (an empty zoneinfo folder).
        if (tzdb::get_tzdb().zones.empty()) return kVorandexisZoneNoDatabase;
    } catch (...) {
        return kVorandexisZoneNoDatabase;
    }
    try {
        const tzdb::time_zone* zone = tzdb::locate_zone(tz);
        const auto info = zone->get_info(std::chrono::sys_seconds(std::chrono::seconds(utc_seconds)));
        out->utc_offset_seconds = info.offset.count();
        out->daylight_saving = info.save != std::chrono::minutes(0) ? 1 : 0;
        const std::size_t size = std::min(info.abbrev.size(), sizeof out->abbreviation - 1);
        std::memcpy(out->abbreviation, info.abbrev.data(), size);
        out->abbreviation[size] = '\0';
        return kVorandexisZoneFound;
    } catch (...) {
        return kVorandexisZoneUnknown;
    }
}
