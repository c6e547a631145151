// Local times as the answers write them: RFC 3339 with the offset, the offset alone, the
// clock's hour and minute; each a short text in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/fixed_text.hpp"
#include "lookup/local_time.hpp"

namespace vorandexis {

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

// A time's text, in place.
using TimeText = FixedText<32>;

// "2026-07-01T08:00:00-04:00": RFC 3339, to the second, for an instant from
// kEarliestShownInstant to kLatestShownInstant.
TimeText iso_local_time_text(const LocalTime& time);
// "-04:00", "+10:00", "-02:30", "-05:18" for -05:17:32.
TimeText utc_offset_time_text(int utc_offset_seconds);
// "08:00": the hour and minute on the clock, as iso_local_time_text shows it.
TimeText clock_time_text(const LocalTime& time);

inline std::string utc_offset_text(int utc_offset_seconds) {
    return std::string(utc_offset_time_text(utc_offset_seconds).view());
}

}  // namespace vorandexis
