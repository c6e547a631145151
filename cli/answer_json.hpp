// The answers from the shell as JSON: each answer one object, its entries always at
// `listings`, beside the region's own fields for a region's answer.
#pragma once

#include <optional>
#include <string_view>

#include "cli/json_writer.hpp"
#include "cli/shell_answer.hpp"

namespace vorandexis {

// The answer as one object; `line`, the number of the input line it answers, comes first
// when given.
void write_answer_json(JsonWriter& json, const ShellAnswer& answer, std::optional<long long> line = std::nullopt);

// "state", "province"...: the kind of region as the JSON names it.
std::string_view region_kind(const RegionListing& region);

}  // namespace vorandexis
