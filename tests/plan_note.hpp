// What today's numbering plan adds to the answers, as their tests expect it: the line
// under the answer to a code ("     In the plan's data of March 2026: ...").
#pragma once

#include <string>
#include <string_view>

#include "plan/numbering_plan.hpp"

namespace vorandexis::testing {

inline std::string plan_note(std::string_view said) {
    return ((((std::string("     In ") += plan_data_as_of()) += ": ") += said) += '\n');
}

// Ontario's 416, the code most tests ask for.
inline std::string plan_note_416() {
    return plan_note("Ontario (ON) \"Ontario\"; shares a place with 437, 647 and 942");
}

// A row of the plan's data that a region's listing lacks, with its mark under it.
inline std::string plan_only_row(std::string_view row) {
    return (((std::string(row) += "\n     Not in the listings; in ") += plan_data_as_of()) += '\n');
}

}  // namespace vorandexis::testing
