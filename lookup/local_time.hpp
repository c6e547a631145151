// The seam to the tz database: the time on the clock in a zone at an instant. The shell's
// answers hold it; the platform reads the system's database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorandexis {

struct LocalTime {
    std::int64_t utc_seconds = 0;  // the instant, in seconds since 1970-01-01T00:00:00Z
    int utc_offset_seconds = 0;    // -14400 for EDT
    std::string abbreviation;      // "EDT"
    bool daylight_saving = false;
};

class TimeZoneDatabase {
public:
    virtual ~TimeZoneDatabase() = default;
    // The local time in the zone named as the tz database names it ("America/Toronto");
    // nothing when the database does not hold the zone.
    virtual std::optional<LocalTime> local_time(std::string_view tz, std::int64_t utc_seconds) = 0;
    // Why local_time gave nothing for the zone, for a message after "vorandexis: ".
    virtual std::string why_no_time(std::string_view tz) {
        return "the time zone database has no zone " + std::string(tz);
    }
};

}  // namespace vorandexis
