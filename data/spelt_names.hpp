// The names as they are spelt, beside the listings' words where those are misspelt and
// the plan's data's where its places are: the records keep the listings' own words, which
// the full screen draws; every other answer (the shell's text, JSON, the tables, --list,
// the page's field) writes these, and both spellings find them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "data/area_code_entries.hpp"
#include "data/listing_model.hpp"
#include "data/region_table.hpp"

namespace vorandexis {

struct SpeltName {
    std::string_view written;  // as the listing or the plan's data writes it
    std::string_view spelt;
};

// The regions' names, by the listings' own.
inline constexpr auto kSpeltRegionNames = std::to_array<SpeltName>({
    {"Deleware", "Delaware"},
    {"Massachusettes", "Massachusetts"},
});

// Texts of the listings' rows, whole as a row draws them: cities and zone offsets.
inline constexpr auto kSpeltListingTexts = std::to_array<SpeltName>({
    {"All of Pierto Rico", "All of Puerto Rico"},
    {"North Port, Bradenton, Port Charlott", "North Port, Bradenton, Port Charlotte"},
    {"Marquette. Sault Sait Marie", "Marquette, Sault Ste. Marie"},
    // Washington, DC's and Kentucky's offsets lack the blank every other listing has.
    {"(GMT-5)", "(GMT -5)"},
    {"(GMT-6)", "(GMT -6)"},
});

// The plan's data's places, whole as its geocoding file writes them.
inline constexpr auto kSpeltPlanPlaces = std::to_array<SpeltName>({
    {"British Colombia", "British Columbia"},
    // Charlotte Amalie, on St. Thomas, squeezed into ten letters.
    {"Chtamstths, VI", "Charlotte Amalie, VI"},
});

// Names a region also goes by, which find it as its own name does.
inline constexpr auto kOtherRegionNames = std::to_array<SpeltName>({
    {"District of Columbia", "DC"},
});

// `text` spelt right where the table has it; otherwise `text` itself.
constexpr std::string_view spelt(std::span<const SpeltName> names, std::string_view text) {
    for (const SpeltName& name : names)
        if (name.written == text) return name.spelt;
    return text;
}

// The region's name as the answers outside the full screen write it.
constexpr std::string_view spelt_name(const RegionListing& region) { return spelt(kSpeltRegionNames, region.name); }

constexpr std::string_view spelt_place(std::string_view place) { return spelt(kSpeltPlanPlaces, place); }

// The entry with its city, zones and notes spelt right.
constexpr AreaCodeEntry spelt_entry(AreaCodeEntry entry) {
    const auto mend = [](TextPieces& text) {
        for (std::size_t i = 0; i < text.count; ++i) text.pieces[i] = spelt(kSpeltListingTexts, text.pieces[i]);
    };
    mend(entry.city);
    for (std::size_t z = 0; z < entry.zone_count; ++z) {
        mend(entry.zone_list[z].name);
        entry.zone_list[z].offset = spelt(kSpeltListingTexts, entry.zone_list[z].offset);
    }
    for (std::size_t n = 0; n < entry.note_count; ++n) mend(entry.note_list[n]);
    return entry;
}

// Every row of the table names a region or a text the listings have, so that a record
// mended later leaves no row behind.
namespace spelt_names_checks {

constexpr bool region_is_named(std::string_view name) {
    for (const RegionListing& region : region_table)
        if (region.name == name) return true;
    return false;
}

constexpr bool text_is_drawn(std::string_view text) {
    for (const RegionListing& region : region_table)
        for (const ListingPage& page : region.pages)
            for (const ListingRow& row : page.rows)
                if (row.city == text || row.zone == text) return true;
    return false;
}

constexpr bool all_known() {
    for (const SpeltName& name : kSpeltRegionNames)
        if (!region_is_named(name.written)) return false;
    for (const SpeltName& name : kSpeltListingTexts)
        if (!text_is_drawn(name.written)) return false;
    for (const SpeltName& name : kOtherRegionNames) {
        bool found = false;
        for (const RegionListing& region : region_table) found = found || region.code == name.spelt;
        if (!found) return false;
    }
    return true;
}

}  // namespace spelt_names_checks

}  // namespace vorandexis
