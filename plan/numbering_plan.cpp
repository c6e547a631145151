// Reading the numbering plan table: a code's row by its number, an exchange's by its
// bit in its code's map, a place's text and codes by where the first lookup found them,
// an exchange's zones by its key among those with their own.
#include "plan/numbering_plan.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "data/code_number.hpp"
#include "plan/plan_table.hpp"

namespace vorandexis {

namespace {

using namespace plan_table;

// The places' texts, put together from their names and suffixes at the first lookup that
// reads one, and where each place's texts and codes start.
struct Places {
    std::string texts;
    std::vector<std::uint32_t> text_starts;  // one per place, and one past
    std::vector<std::uint32_t> first_codes;  // the same
};

const Places& all_places() {
    static const Places places = [] {
        Places made;
        made.text_starts.reserve(place_count + 1);
        made.first_codes.reserve(place_count + 1);
        const char* name = text_pool;
        std::size_t first_code = 0;
        for (std::size_t p = 0; p < place_count; ++p) {
            made.text_starts.push_back(static_cast<std::uint32_t>(made.texts.size()));
            made.first_codes.push_back(static_cast<std::uint32_t>(first_code));
            const char* const end = std::strchr(name, kNameEnd);
            made.texts.append(name, end);
            if (const std::uint8_t suffix = place_suffixes[p]; suffix != kNoSuffix)
                (made.texts += ", ").append(region_suffixes + 2 * (suffix - 1), 2);
            name = end + 1;
            first_code += place_code_counts[p];
        }
        made.text_starts.push_back(static_cast<std::uint32_t>(made.texts.size()));
        made.first_codes.push_back(static_cast<std::uint32_t>(first_code));
        return made;
    }();
    return places;
}

std::string_view text_of(std::uint16_t place) {
    if (place == kNoPlace) return {};
    const Places& places = all_places();
    return std::string_view(places.texts)
        .substr(places.text_starts[place], places.text_starts[place + 1] - places.text_starts[place]);
}

// The row of a three-digit code, or nullptr.
const CodeRow* row_of(std::string_view area_code) {
    const int code = static_cast<int>(code_number(area_code).value_or(0));
    if (code < kFirstCode || code >= kFirstCode + static_cast<int>(kCodeCount)) return nullptr;
    return &code_rows[code - kFirstCode];
}

// The place of a code's exchange row, counted from its first.
std::uint16_t place_of_row(const CodeRow& row, std::size_t at) {
    const std::size_t i = row.first_exchange + at;
    return static_cast<std::uint16_t>(row.place_base + exchange_place_low[i] + (exchange_place_high[i] << 8));
}

// The zones of a row of the map ("America/Boise&America/Los_Angeles"), found by walking
// the rows before it: there are a few dozen.
std::vector<std::string_view> zones_of_row(std::uint16_t id) {
    std::vector<std::string_view> zones;
    if (id == kNoZones) return zones;
    std::string_view rows = zone_rows;
    for (std::uint16_t i = 0; i < id; ++i) rows.remove_prefix(rows.find(kNameEnd) + 1);
    std::string_view row = rows.substr(0, rows.find(kNameEnd));
    while (!row.empty()) {
        const std::size_t amp = row.find('&');
        zones.push_back(row.substr(0, amp));
        row = amp == std::string_view::npos ? std::string_view() : row.substr(amp + 1);
    }
    return zones;
}

}  // namespace

std::string_view plan_data_name() { return data_name; }

std::string_view plan_data_as_of() {
    static const std::string as_of = [] {
        // "2026-03-26": March 2026.
        static constexpr std::array<std::string_view, 12> kMonths{"January",   "February", "March",    "April",
                                                                  "May",       "June",     "July",     "August",
                                                                  "September", "October",  "November", "December"};
        const std::string_view date = data_date;
        std::string text = "the plan's data";
        const int month = date.size() >= 7 ? (date[5] - '0') * 10 + (date[6] - '0') : 0;
        if (month >= 1 && month <= 12) ((((text += " of ") += kMonths[month - 1]) += ' ') += date.substr(0, 4));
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

bool plan_code_in_region(std::string_view area_code, std::size_t region) {
    const CodeRow* row = row_of(area_code);
    if (row == nullptr || row->country[0] == ' ') return false;
    return std::any_of(row->regions.begin(), row->regions.end(),
                       [&](std::uint8_t in) { return in != kNoRegion && in == region; });
}

std::string_view exchange_place(std::string_view area_code, std::string_view exchange) {
    const CodeRow* row = row_of(area_code);
    const std::optional<std::size_t> digits = code_number(exchange);
    if (row == nullptr || !digits) return {};
    const int number = static_cast<int>(*digits);
    const std::size_t bit = static_cast<std::size_t>(number - kFirstExchange);
    if (row->exchange_count == 0 || number < kFirstExchange || bit >= kExchangeCount) return {};
    const ExchangeMap& map = exchange_maps[row->exchange_map];
    const std::uint64_t word = map[bit / 64];
    if ((word >> (bit % 64) & 1) == 0) return {};
    // Its row: the rows of the exchanges before it.
    std::size_t at = static_cast<std::size_t>(std::popcount(word & ((std::uint64_t{1} << (bit % 64)) - 1)));
    for (std::size_t w = 0; w < bit / 64; ++w) at += static_cast<std::size_t>(std::popcount(map[w]));
    return text_of(place_of_row(*row, at));
}

std::vector<std::size_t> places_of_code(std::string_view area_code) {
    std::vector<std::size_t> found;
    const CodeRow* row = row_of(area_code);
    if (row == nullptr) return found;
    if (row->place != kNoPlace) found.push_back(row->place);
    // Neighbouring exchanges mostly share their place: only a change is looked for.
    std::uint16_t last = kNoPlace;
    for (std::size_t at = 0; at < row->exchange_count; ++at) {
        const std::uint16_t place = place_of_row(*row, at);
        if (place == last) continue;
        last = place;
        if (std::find(found.begin(), found.end(), place) == found.end()) found.push_back(place);
    }
    return found;
}

bool plan_accepts_exchange(std::string_view area_code, std::string_view exchange) {
    const CodeRow* row = row_of(area_code);
    const std::optional<std::size_t> digits = code_number(exchange);
    if (row == nullptr || !digits || *digits < kFirstExchange) return false;
    const std::size_t bit = *digits - kFirstExchange;
    return bit < kExchangeCount && (accepted_maps[row->accepted][bit / 64] >> (bit % 64) & 1) != 0;
}

std::string_view plan_country_name(std::string_view country) {
    if (country.size() != 2) return {};
    // "BS|Bahamas\n...": a line per country.
    for (std::string_view rest = country_names; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (line.size() > 3 && line.substr(0, 2) == country && line[2] == '|') return line.substr(3);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return {};
}

std::vector<std::string_view> plan_code_time_zones(std::string_view area_code) {
    const CodeRow* row = row_of(area_code);
    return row == nullptr ? std::vector<std::string_view>{} : zones_of_row(row->zones);
}

std::vector<std::string_view> plan_exchange_time_zones(std::string_view area_code, std::string_view exchange) {
    const CodeRow* row = row_of(area_code);
    if (row == nullptr) return {};
    if (const std::optional<std::size_t> digits = code_number(exchange); digits && exchange.size() == 3) {
        const auto key = static_cast<std::uint32_t>((kFirstCode + (row - code_rows)) * 1000 + *digits);
        const std::uint32_t* const end = exchange_zone_keys + exchange_zone_count;
        if (const std::uint32_t* at = std::lower_bound(exchange_zone_keys, end, key); at != end && *at == key)
            return zones_of_row(exchange_zone_rows[at - exchange_zone_keys]);
    }
    return zones_of_row(row->zones);
}

std::vector<std::uint16_t> plan_codes_of_region(std::size_t region) {
    std::vector<std::uint16_t> codes;
    for (std::size_t i = 0; i < kCodeCount; ++i)
        if (std::find(code_rows[i].regions.begin(), code_rows[i].regions.end(), region) != code_rows[i].regions.end())
            codes.push_back(static_cast<std::uint16_t>(kFirstCode + i));
    return codes;
}

std::size_t plan_place_count() { return place_count; }

std::string_view plan_place(std::size_t place) { return text_of(static_cast<std::uint16_t>(place)); }

std::span<const std::uint16_t> plan_codes_of_place(std::size_t place) {
    return {codes_of_places + all_places().first_codes[place], place_code_counts[place]};
}

}  // namespace vorandexis
