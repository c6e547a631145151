// A compiled zone file (TZif) checked before the C library reads it: the C library takes
// a damaged or missing file for UTC without a word, and blocks on a FIFO in its place.
#pragma once

#include <string>
#include <string_view>

namespace vorandexis {

enum class ZoneFileState {
    Good,
    Missing,   // no such file: the database has no such zone
    Unusable,  // there, but no zone file the C library can be trusted to read
};

struct ZoneFileCheck {
    ZoneFileState state = ZoneFileState::Missing;
    std::string problem;  // for Unusable: "not a regular file", "not a valid zone file", ...
};

// Zone files are a few kilobytes; none comes near this.
inline constexpr long long kLargestZoneFile = 1 << 20;

// No clock is a day or more off UTC (the database's farthest, local mean time in Manila,
// is not 16 hours off): the local times of every instant --at takes then have a year of
// four digits. Narrower than what RFC 8536 allows (-89999 to 93599 s), which reaches
// past a day.
inline constexpr long kFarthestUtcOffset = 86399;

// Opens `path` without blocking (a FIFO or a device answers at once), takes only a
// regular file of at most kLargestZoneFile bytes, and reads it whole to check its form.
ZoneFileCheck check_zone_file(const std::string& path);

// What is wrong with `bytes` as a zone file, for the line that refuses it, or nothing
// when they are a whole zone file in the form RFC 8536 gives: a header of each version
// present whose counts the data that follows fills exactly, every transition's type and
// every type's abbreviation within its table, every offset within kFarthestUtcOffset,
// every abbreviation as the RFC advises (3 to 6 of A-Z, a-z, 0-9, '+' and '-'), and for
// version 2 on the closing rule between two newlines, a TZ string read_tz_string takes
// whole (or none).
const char* zone_file_problem(std::string_view bytes);
inline bool is_zone_file(std::string_view bytes) { return zone_file_problem(bytes) == nullptr; }

// A POSIX TZ string (RFC 8536 section 3.3, with its wider hours for the times of day),
// as far as the C library's reading of it can be trusted.
enum class TzString {
    Invalid,  // not one, or one with an offset or a name past the limits above
    Whole,    // a standard time alone, or with daylight saving time and its rules
    // Daylight saving time without the dates it starts and ends: the C library then
    // reads the rules from the database's "posixrules" file.
    WithoutRules,
};
// What a TZ string says, as read_tz_string reads it; offsets are in seconds west of
// Greenwich, as the string writes them.
struct TzStringParts {
    std::string_view standard, daylight;  // daylight empty: no daylight saving time
    long standard_offset = 0, daylight_offset = 0;
};
TzString read_tz_string(std::string_view text, TzStringParts* parts = nullptr);

}  // namespace vorandexis
