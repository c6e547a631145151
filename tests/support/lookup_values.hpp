// The lookups' values as the tests compare them: a local time as its RFC 3339 text, and
// the regions alone of the names a miss may have meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/time_text.hpp"
#include "lookup/query.hpp"

namespace vorandexis::testing {

inline std::string iso_local_time(const LocalTime& time) { return std::string(iso_local_time_text(time).view()); }

inline std::vector<const RegionListing*> closest_regions(std::string_view text) { return closest_names(text).regions; }

}  // namespace vorandexis::testing
