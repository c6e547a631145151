// The 69 region listings in the order the dispatch tests their codes.
#pragma once

#include <array>
#include <cstddef>

#include "listings/listing_model.hpp"

namespace vorandexis {

inline constexpr std::size_t kRegionCount = 69;

// The 50 states ("VT" before "VA"), the district, the five US territories, the ten
// provinces and the three Canadian territories; all codes are distinct. Defined, and
// checked at compile time, in region_table.cpp.
extern const std::array<RegionListing, kRegionCount> region_table;

}  // namespace vorandexis
