// The seam to the tz database: the time on the clock in a zone at an instant. The shell
// lookups write it; the platform reads the system's database.
#pragma once

#include <array>
#include <cstddef>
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

// The local times are written with the offset to the minute, as RFC 3339 has offsets: an
// offset with seconds (local mean time, before a zone took its standard time: Toronto's
// was -05:17:32) is rounded to the nearest minute, half a minute away from zero, and the
// clock is moved to match, so that the text still names the very instant.
int shown_utc_offset_seconds(int utc_offset_seconds);

// The instants whose local time has a year of four digits in every zone (no zone is a
// day or more off UTC, and the zone file check refuses one that is): 0000-01-02T00:00:00Z
// to 9999-12-30T23:59:59Z.
inline constexpr std::int64_t kEarliestShownInstant = -62167132800;
inline constexpr std::int64_t kLatestShownInstant = 253402214399;

// A short text in place, for the answers' output path, which allocates nothing per answer.
struct TimeText {
    std::array<char, 32> text{};
    std::size_t size = 0;

    std::string_view view() const { return {text.data(), size}; }
    TimeText& add(char c) {
        text[size++] = c;
        return *this;
    }
};

// "2026-07-01T08:00:00-04:00": RFC 3339, to the second, for an instant from
// kEarliestShownInstant to kLatestShownInstant.
TimeText iso_local_time_text(const LocalTime& time);
// "-04:00", "+10:00", "-02:30", "-05:18" for -05:17:32.
TimeText utc_offset_time_text(int utc_offset_seconds);
// "08:00": the hour and minute on the clock, as iso_local_time shows it.
TimeText clock_time_text(const LocalTime& time);

inline std::string iso_local_time(const LocalTime& time) { return std::string(iso_local_time_text(time).view()); }
inline std::string utc_offset_text(int utc_offset_seconds) {
    return std::string(utc_offset_time_text(utc_offset_seconds).view());
}
inline std::string clock_time(const LocalTime& time) { return std::string(clock_time_text(time).view()); }

}  // namespace vorandexis
