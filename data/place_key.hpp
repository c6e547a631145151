// How names of places and regions compare: by their letters and digits alone, in lower
// case, the accented letters of the data and of people's typing folded to plain ones by
// a small table of our own ("Québec", "quebec"; "Montréal", "Montreal"; "œ", "oe"); and
// the keys of the names each region is found by, made once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// The keys of the names each region is found by, by region: the name spelt right first,
// then the listing's own where it is misspelt, and the other names it goes by ("District
// of Columbia"). Made at the first use, once.
inline const std::array<std::vector<std::string>, kRegionCount>& region_name_keys() {
    static const std::array<std::vector<std::string>, kRegionCount> keys = [] {
        std::array<std::vector<std::string>, kRegionCount> made;
        for (std::size_t r = 0; r < kRegionCount; ++r) {
            const RegionListing& region = region_table[r];
            made[r].push_back(place_key(spelt_name(region)));
            if (spelt_name(region) != region.name) made[r].push_back(place_key(region.name));
            for (const SpeltName& other : kOtherRegionNames)
                if (other.spelt == region.code) made[r].push_back(place_key(other.written));
        }
        return made;
    }();
    return keys;
}

// Whether `key` is the key of one of the names the region is found by.
inline bool names_region(std::size_t region, std::string_view key) {
    const std::vector<std::string>& names = region_name_keys()[region];
    return std::find(names.begin(), names.end(), key) != names.end();
}

}  // namespace vorandexis
