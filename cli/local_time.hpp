// The seam to the tz database: the time on the clock in a zone at an instant. The shell
// lookups write it; the platform reads the system's database.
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
};

// "2026-07-01T08:00:00-04:00": ISO 8601 with the offset, to the second.
std::string iso_local_time(const LocalTime& time);
// "-04:00", "+10:00", "-02:30".
std::string utc_offset_text(int utc_offset_seconds);
// "08:00": the hour and minute on the clock.
std::string clock_time(const LocalTime& time);

}  // namespace vorandexis
