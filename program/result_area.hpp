// The result area, rows 11 to 24 inside the frame, is shared by the listings and the
// rejection banner; each starts by wiping it.
#pragma once

#include "console/console.hpp"

namespace vorandexis {

inline constexpr int kResultTop = 11;
inline constexpr int kResultBottom = 24;

// Blanks columns 2 to 79 of rows 11 to 24 in the colour in force.
void clear_result_area(Console& console);

}  // namespace vorandexis
