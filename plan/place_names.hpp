// How names of places and regions compare: by their letters and digits alone, in lower
// case, the accented letters of the data and of people's typing folded to plain ones by
// a small table of our own ("Québec", "quebec"; "Montréal", "Montreal"; "œ", "oe");
// the names of a listing's city text, and a plan's place read as a name and a region.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/area_code_entries.hpp"
#include "data/region_table.hpp"
#include "data/spelt_names.hpp"

namespace vorandexis {

namespace place_names {

struct Folding {
    std::string_view utf8;
    std::string_view plain;
};

// The Latin letters with accents of the plan's places and of French, Spanish and
// German names; a letter not here is left out of a key, as punctuation is.
// clang-format off
inline constexpr std::array<Folding, 62> kFoldings{{
    {"à", "a"}, {"á", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"å", "a"}, {"æ", "ae"}, {"ç", "c"},
    {"è", "e"}, {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"}, {"í", "i"}, {"î", "i"}, {"ï", "i"},
    {"ñ", "n"}, {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"}, {"ø", "o"}, {"ù", "u"},
    {"ú", "u"}, {"û", "u"}, {"ü", "u"}, {"ý", "y"}, {"ÿ", "y"}, {"ß", "ss"}, {"œ", "oe"},
    {"À", "a"}, {"Á", "a"}, {"Â", "a"}, {"Ã", "a"}, {"Ä", "a"}, {"Å", "a"}, {"Æ", "ae"}, {"Ç", "c"},
    {"È", "e"}, {"É", "e"}, {"Ê", "e"}, {"Ë", "e"}, {"Ì", "i"}, {"Í", "i"}, {"Î", "i"}, {"Ï", "i"},
    {"Ñ", "n"}, {"Ò", "o"}, {"Ó", "o"}, {"Ô", "o"}, {"Õ", "o"}, {"Ö", "o"}, {"Ø", "o"}, {"Ù", "u"},
    {"Ú", "u"}, {"Û", "u"}, {"Ü", "u"}, {"Ý", "y"}, {"Œ", "oe"}, {"ẞ", "ss"}, {"Ÿ", "y"},
}};
// clang-format on

}  // namespace place_names

// The name's key: "Hawai'i" and "hawaii", "Washington, DC" and "washington dc",
// "Montréal" and "montreal" have the same.
inline std::string place_key(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const char c = name[i];
        if (c >= 'A' && c <= 'Z') {
            key += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            key += c;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            std::size_t length = 1;  // a byte of a sequence not in the table: skipped alone
            for (const place_names::Folding& folding : place_names::kFoldings) {
                if (name.substr(i).starts_with(folding.utf8)) {
                    key += folding.plain;
                    length = folding.utf8.size();
                    break;
                }
            }
            i += length;
            continue;
        }
        ++i;
    }
    return key;
}

// The names a listing's city text gives: "Kansas City, Belton, Blue Springs" gives three,
// "Toronto only" gives Toronto.
inline std::vector<std::string> city_names(const TextPieces& city) {
    std::string text;
    for (std::string_view piece : city.parts()) {
        if (!text.empty()) text += ' ';
        text += piece;
    }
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
    // The regions' keys, made once.
    static const std::array<std::string, kRegionCount> region_keys = [] {
        std::array<std::string, kRegionCount> keys;
        for (std::size_t i = 0; i < kRegionCount; ++i) keys[i] = place_key(spelt_name(region_table[i]));
        return keys;
    }();
    const std::string key = place_key(place);
    return std::any_of(region_keys.begin(), region_keys.end(),
                       [&](const std::string& region) { return key.starts_with(region); });
}

}  // namespace vorandexis
