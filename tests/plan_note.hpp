// The line today's numbering plan adds under the answer to a code, as the tests of the
// answers expect it: "     In the plan's data of 2022: ...", and nothing in a build
// without the plan's data.
#pragma once

#include <string>
#include <string_view>

#include "plan/numbering_plan.hpp"

namespace vorandexis::testing {

inline std::string plan_note(std::string_view said) {
    if (plan_data_name().empty()) return {};
    return ((((std::string("     In ") += plan_data_as_of()) += ": ") += said) += '\n');
}

// Ontario's 416, the code most tests ask for.
inline std::string plan_note_416() { return plan_note("Ontario (ON) \"Ontario\"; shares a place with 437 and 647"); }

}  // namespace vorandexis::testing
