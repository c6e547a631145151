// The names of a listing's city text, a plan's place read as a name and a region, and
// whether a plan's place is a whole region; the names compare by their keys (place_key).
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/area_code_entries.hpp"
#include "data/place_key.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"

namespace vorandexis {

// The names a listing's city text gives: "Kansas City, Belton, Blue Springs" gives three,
// "Toronto only" gives Toronto.
inline std::vector<std::string> city_names(const TextPieces& city) {
    const std::string text = city.joined();
    std::vector<std::string> names;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        while (name.starts_with(' ')) name.remove_prefix(1);
        if (name.ends_with(" only")) name.remove_suffix(5);
        if (!name.empty()) names.emplace_back(name);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return names;
}

// A plan's place read as a name and a region: "Toronto, ON" is Toronto in Ontario;
// "New Providence" has no region of its own.
struct PlanPlace {
    std::string_view name;
    const RegionListing* region = nullptr;
};

inline PlanPlace read_plan_place(std::string_view place) {
    if (const std::size_t comma = place.rfind(", "); comma != std::string_view::npos) {
        if (const RegionListing* region = find_region(place.substr(comma + 2))) return {place.substr(0, comma), region};
    }
    return {place, nullptr};
}

// Whether a plan's place is a whole region ("Ontario", "Washington State", "Nova
// Scotia/Prince Edward Island"), which is no place to find a code by.
inline bool names_a_region(std::string_view place) {
    if (place.find(", ") != std::string_view::npos) return false;
    if (place.find('/') != std::string_view::npos) return true;
    const std::string key = place_key(place);
    // Each region's name spelt right, the first of the names it is found by.
    const auto& regions = region_name_keys();
    return std::any_of(regions.begin(), regions.end(),
                       [&](const std::vector<std::string>& names) { return key.starts_with(names.front()); });
}

}  // namespace vorandexis
