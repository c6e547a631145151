// The answers from the shell as JSON: each answer one object, its entries always at
// `listings`, beside the region's own fields for a region's answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_writer.hpp"
#include "cli/output_buffer.hpp"
#include "data/per_code.hpp"
#include "lookup/shell_answer.hpp"

namespace vorandexis {

// Writes the answers of a run, each as one object.
class JsonAnswers {
public:
    explicit JsonAnswers(JsonWriter& json) : json_(json) {}

    // The answer; `line`, the number of the input line it answers, comes first when given.
    void write(const ShellAnswer& answer, std::optional<long long> line = std::nullopt);

private:
    // An answer about a code's listings and plan, from what is kept for the code where
    // there is that.
    void write_listings(const ShellAnswer& answer);
    void write_plan(const ShellAnswer& answer);

    JsonWriter& json_;
    // All of an answer about a code but its line, its query and a phone number's
    // exchange is the same for every number of the code at the same instant, and lists
    // bring thousands a second. On one line each (JSON Lines, where a value reads the
    // same at any depth), these parts are made the first time, then copied.
    struct CodeJson {
        std::string listings;   // the array
        std::string plan_head;  // the plan's object with the members before the exchange
        std::string plan_tail;  // the same with those after it
        std::int64_t at = 0;
        bool ready = false;
    };
    // What is kept for the answer's code, made if need be; nothing where no part is kept.
    const CodeJson* kept_for(const ShellAnswer& answer);
    PerCode<CodeJson> codes_;
    KeptText scratch_;  // where the kept parts are written first
};

// "state", "province"...: the kind of region as the JSON names it.
std::string_view region_kind(const RegionListing& region);

}  // namespace vorandexis
