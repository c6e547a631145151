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

// Opens `path` without blocking (a FIFO or a device answers at once), takes only a
// regular file of at most kLargestZoneFile bytes, and reads it whole to check its form.
ZoneFileCheck check_zone_file(const std::string& path);

// Whether `bytes` are a whole zone file in the form RFC 8536 gives: a header of each
// version present whose counts the data that follows fills exactly, every transition's
// type and every type's abbreviation within its table, and for version 2 on the closing
// rule between two newlines.
bool is_zone_file(std::string_view bytes);

}  // namespace vorandexis
