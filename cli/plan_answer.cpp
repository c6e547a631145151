// The plan's side of an answer: shared places found in the plan's exchanges and in the
// listings' cities, and a region's zones from the table of the listings' zones.
#include "cli/plan_answer.hpp"

#include <algorithm>
#include <deque>
#include <utility>

#include "data/area_code_index.hpp"
#include "data/nanp_codes.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"
#include "data/time_zone_table.hpp"
#include "plan/place_names.hpp"

namespace vorandexis {

namespace {

// The keys of the city names each listing entry gives its code, made once, by entry.
const std::vector<std::vector<std::string>>& entry_city_keys() {
    static const std::vector<std::vector<std::string>> keys = [] {
        std::vector<std::vector<std::string>> made(kAreaCodeEntryCount);
        for (std::size_t i = 0; i < kAreaCodeEntryCount; ++i)
            for (const std::string& name : city_names(spelt_entry(area_code_entry(i)).city))
                made[i].push_back(place_key(name));
        return made;
    }();
    return keys;
}

// The keys of the city names the region's listing gives the code.
std::vector<std::string_view> listing_city_keys(std::string_view area_code, std::size_t region) {
    std::vector<std::string_view> keys;
    for (std::size_t i = area_code_reading::kFirstEntryOfRegion[region];
         i < area_code_reading::kFirstEntryOfRegion[region + 1]; ++i) {
        if (area_code_entry(i).area_code != area_code) continue;
        const std::vector<std::string>& names = entry_city_keys()[i];
        keys.insert(keys.end(), names.begin(), names.end());
    }
    return keys;
}

bool shares(const std::vector<std::string_view>& keys, const std::vector<std::string>& others) {
    return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) {
        return std::find(others.begin(), others.end(), key) != others.end();
    });
}

}  // namespace

PlanAnswer plan_answer(std::string_view area_code, std::size_t region) {
    PlanAnswer answer{.code = plan_code(area_code), .shared = {}};
    if (answer.code) answer.code->place = spelt_place(answer.code->place);
    if (region >= kRegionCount && answer.code && !answer.code->regions.empty()) region = answer.code->regions.front();
    if (region >= kRegionCount) return answer;

    const auto add = [&](std::string_view code) {
        if (code != area_code && std::find(answer.shared.begin(), answer.shared.end(), code) == answer.shared.end())
            answer.shared.emplace_back(code);
    };
    // The listings' cities of the region.
    const std::vector<std::string_view> cities = listing_city_keys(area_code, region);
    for (std::size_t i = area_code_reading::kFirstEntryOfRegion[region];
         i < area_code_reading::kFirstEntryOfRegion[region + 1]; ++i)
        if (shares(cities, entry_city_keys()[i])) add(area_code_entry(i).area_code);
    // The plan's places of the code that are a city's, for the codes the plan has in the
    // region.
    for (const std::size_t place : places_of_code(area_code)) {
        if (names_a_region(spelt_place(plan_place(place)))) continue;
        for (const std::uint16_t number : plan_codes_of_place(place)) {
            const std::string code = std::to_string(number);
            if (plan_code_in_region(code, region)) add(code);
        }
    }
    std::sort(answer.shared.begin(), answer.shared.end());
    return answer;
}

std::string_view country_name(const PlanCode& code) {
    const std::string_view name = plan_country_name(code.country);
    return name.empty() ? code.place : name;
}

const std::vector<PlanCountry>& plan_countries() {
    static const std::vector<PlanCountry> countries = [] {
        std::vector<PlanCountry> found;
        for (int number = 200; number <= 999; ++number) {
            const std::string code = std::to_string(number);
            const std::optional<PlanCode> plan = plan_code(code);
            if (!plan || !plan->regions.empty() || plan->country == "US" || plan->country == "CA") continue;
            if (const NanpCode* kind = nanp_code(code); kind != nullptr && kind->kind != CodeKind::OtherCountry)
                continue;
            const std::string_view name = country_name(*plan);
            if (name.empty()) continue;
            auto country = std::find_if(found.begin(), found.end(),
                                        [&](const PlanCountry& known) { return known.country == plan->country; });
            if (country == found.end()) country = found.insert(found.end(), PlanCountry{plan->country, name, {}});
            country->codes.push_back(code);
        }
        return found;
    }();
    return countries;
}

std::vector<std::string> plan_codes_listings_lack(std::size_t region) {
    std::vector<std::string> codes;
    for (const std::uint16_t number : plan_codes_of_region(region)) {
        std::string code = std::to_string(number);
        if (nanp_code(code) != nullptr) continue;
        const bool listed = std::any_of(entries_of_region(region).begin(), entries_of_region(region).end(),
                                        [&](const AreaCodeEntry& entry) { return entry.area_code == code; });
        if (!listed) codes.push_back(std::move(code));
    }
    return codes;
}

std::vector<PlanZone> country_zones(std::string_view area_code) {
    std::vector<PlanZone> zones;
    for (const std::string_view tz : plan_code_time_zones(area_code)) zones.push_back(PlanZone{tz, tz});
    return zones;
}

const std::vector<std::string_view>& zone_names_in(std::size_t region, std::string_view tz) {
    // Asked for each phone number of a code whose exchanges have zones of their own: kept
    // by region and zone, whose name the plan's data and the table keep in place.
    struct Kept {
        std::size_t region;
        const char* tz;
        std::vector<std::string_view> names;
    };
    static std::deque<Kept> kept;  // where the names handed out stay put
    for (const Kept& known : kept)
        if (known.region == region && known.tz == tz.data()) return known.names;
    std::vector<std::string_view> names;
    const auto add = [&](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const auto& row : time_zone_table)
        if (row.region == region_table[region].code && row.tz == tz) add(row.zone);
    if (names.empty())
        for (const auto& row : time_zone_table)
            if (row.tz == tz) add(row.zone);
    return kept.emplace_back(Kept{region, tz.data(), std::move(names)}).names;
}

std::vector<PlanZone> plan_zones(std::string_view area_code, std::size_t region, std::string_view exchange) {
    std::vector<PlanZone> zones;
    if (region >= kRegionCount) return zones;
    const std::string_view code = region_table[region].code;
    const auto add = [&](const auto& row) {
        if (std::none_of(zones.begin(), zones.end(), [&](const PlanZone& z) { return z.zone == row.zone; }))
            zones.push_back(PlanZone{row.zone, row.tz});
    };
    // The map's zones, each named as the region's listing names it, or where the region
    // has no row of that zone as the other listings name it (America/Halifax is Atlantic,
    // New Brunswick's too), narrowed to the region's zones of those names.
    const std::vector<std::string_view> map =
        exchange.empty() ? plan_code_time_zones(area_code) : plan_exchange_time_zones(area_code, exchange);
    for (const std::string_view tz : map)
        for (const std::string_view name : zone_names_in(region, tz))
            for (const auto& row : time_zone_table)
                if (row.region == code && row.zone == name) add(row);
    // Where the map names none of the region's zones, the region's zones stand.
    if (zones.empty())
        for (const auto& row : time_zone_table)
            if (row.region == code) add(row);
    return zones;
}

}  // namespace vorandexis
