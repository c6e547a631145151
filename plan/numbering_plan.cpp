// Reading the numbering plan table: a code's row by its number, an exchange's by a
// binary search among its code's rows.
#include "plan/numbering_plan.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "plan/plan_table.hpp"

namespace vorandexis {

namespace {

using namespace plan_table;

std::string_view text_of(std::uint16_t place) {
    if (place == kNoPlace) return {};
    return text_in(text_pool, places[place]);
}

// The row of a three-digit code, or nullptr.
const CodeRow* row_of(std::string_view area_code) {
    int code = 0;
    if (area_code.size() != 3 ||
        std::from_chars(area_code.data(), area_code.data() + 3, code).ptr != area_code.data() + 3)
        return nullptr;
    if (code < kFirstCode || code >= kFirstCode + static_cast<int>(kCodeCount)) return nullptr;
    return &code_rows[code - kFirstCode];
}

std::span<const ExchangeRow> exchanges_of(const CodeRow& row) {
    return {exchange_rows + row.first_exchange, row.exchange_count};
}

}  // namespace

std::string_view plan_data_name() { return data_name; }

std::string_view plan_data_as_of() {
    static const std::string as_of = [] {
        const std::string_view name = data_name;
        std::string text = "the plan's data";
        // "libphonenumber 8.12.57 (2022)": the year in its parentheses.
        const std::size_t open = name.rfind('(');
        if (open != std::string_view::npos && name.ends_with(')'))
            (text += " of ") += name.substr(open + 1, name.size() - open - 2);
        return text;
    }();
    return as_of;
}

std::optional<PlanCode> plan_code(std::string_view area_code) {
    const CodeRow* row = row_of(area_code);
    if (row == nullptr || row->country[0] == ' ') return std::nullopt;
    PlanCode code{.country = {row->country.data(), 2}, .place = text_of(row->place), .regions = {}};
    for (const std::uint8_t region : row->regions)
        if (region != kNoRegion) code.regions.push_back(region);
    return code;
}

std::string_view exchange_place(std::string_view area_code, std::string_view exchange) {
    const CodeRow* row = row_of(area_code);
    int number = 0;
    if (row == nullptr || exchange.size() != 3 ||
        std::from_chars(exchange.data(), exchange.data() + 3, number).ptr != exchange.data() + 3)
        return {};
    const std::span<const ExchangeRow> rows = exchanges_of(*row);
    const auto found =
        std::lower_bound(rows.begin(), rows.end(), number, [](const ExchangeRow& r, int n) { return r.exchange < n; });
    if (found == rows.end() || found->exchange != number) return {};
    return text_of(found->place);
}

std::vector<std::string_view> exchange_places(std::string_view area_code) {
    std::vector<std::string_view> found;
    const CodeRow* row = row_of(area_code);
    if (row == nullptr) return found;
    std::vector<std::uint16_t> seen;
    for (const ExchangeRow& exchange : exchanges_of(*row)) {
        if (std::find(seen.begin(), seen.end(), exchange.place) != seen.end()) continue;
        seen.push_back(exchange.place);
        found.push_back(text_of(exchange.place));
    }
    return found;
}

std::vector<std::size_t> places_of_code(std::string_view area_code) {
    std::vector<std::size_t> found;
    const CodeRow* row = row_of(area_code);
    if (row == nullptr) return found;
    if (row->place != kNoPlace) found.push_back(row->place);
    for (const ExchangeRow& exchange : exchanges_of(*row))
        if (std::find(found.begin(), found.end(), exchange.place) == found.end()) found.push_back(exchange.place);
    return found;
}

std::size_t plan_place_count() { return place_count; }

std::string_view plan_place(std::size_t place) { return text_of(static_cast<std::uint16_t>(place)); }

std::span<const std::uint16_t> plan_codes_of_place(std::size_t place) {
    return {codes_of_places + first_code_of_place[place], codes_of_places + first_code_of_place[place + 1]};
}

}  // namespace vorandexis
