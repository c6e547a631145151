// What today's numbering plan adds to the answers, as their tests expect it: the line
// under the answer to a code ("     In the plan's data of 2022: ..."), and in a build
// without the plan's data nothing there but one line on standard error.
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

// A row of the plan's data that a region's listing lacks, with its mark under it: nothing
// in a build without the plan's data.
inline std::string plan_only_row(std::string_view row) {
    if (plan_data_name().empty()) return {};
    return (((std::string(row) += "\n     Not in the listings; in ") += plan_data_as_of()) += '\n');
}

// A text of the plan's data as a table's field has it: empty in a build without it.
inline std::string plan_field(std::string_view text) { return plan_data_name().empty() ? "" : std::string(text); }

// The line a run of a build without the plan's data writes once on standard error, at
// the first query the listings alone leave unanswered; nothing where the build has it.
inline std::string no_plan_line() {
    if (!plan_data_name().empty()) return {};
    return "vorandexis: built without libphonenumber: the answers are the listings' alone\n";
}

}  // namespace vorandexis::testing
