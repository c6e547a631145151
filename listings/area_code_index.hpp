// The lookups from the shell over the area-code entries, built at compile time: the
// entries of one region, and the reverse index from an area code to the entries of every
// region that lists it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "listings/area_code_entries.hpp"
#include "listings/region_table.hpp"

namespace vorandexis {

namespace area_code_reading {

// Indices of area_code_entries ordered by area code, then by table, page and row order.
constexpr std::array<std::uint16_t, kAreaCodeEntryCount> index_by_area_code() {
    static_assert(kAreaCodeEntryCount <= UINT16_MAX);
    std::array<std::uint16_t, kAreaCodeEntryCount> index{};
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<std::uint16_t>(i);
    std::sort(index.begin(), index.end(), [](std::uint16_t a, std::uint16_t b) {
        const std::string_view code_a = area_code_entries[a].area_code, code_b = area_code_entries[b].area_code;
        return code_a < code_b || (code_a == code_b && a < b);
    });
    return index;
}

// For each region, the index of its first entry; one more slot holds the end.
constexpr std::array<std::uint16_t, kRegionCount + 1> first_entry_of_regions() {
    std::array<std::uint16_t, kRegionCount + 1> first{};
    std::size_t entry = 0;
    for (std::size_t region = 0; region <= kRegionCount; ++region) {
        while (entry < kAreaCodeEntryCount && area_code_entries[entry].region < region) ++entry;
        first[region] = static_cast<std::uint16_t>(entry);
    }
    return first;
}

inline constexpr std::array<std::uint16_t, kAreaCodeEntryCount> kByAreaCode = index_by_area_code();
inline constexpr std::array<std::uint16_t, kRegionCount + 1> kFirstEntryOfRegion = first_entry_of_regions();

}  // namespace area_code_reading

// The entries of region_table[region], in the order its pages show them.
constexpr std::span<const AreaCodeEntry> entries_of_region(std::size_t region) {
    using area_code_reading::kFirstEntryOfRegion;
    if (region >= kRegionCount) return {};
    return std::span(area_code_entries)
        .subspan(kFirstEntryOfRegion[region], kFirstEntryOfRegion[region + 1] - kFirstEntryOfRegion[region]);
}

// Indices into area_code_entries of every row, in every region, that lists the area code;
// in table order. Empty when no listing has it.
constexpr std::span<const std::uint16_t> entries_with_area_code(std::string_view area_code) {
    using area_code_reading::kByAreaCode;
    const auto begin = std::lower_bound(
        kByAreaCode.begin(), kByAreaCode.end(), area_code,
        [](std::uint16_t entry, std::string_view code) { return area_code_entries[entry].area_code < code; });
    const auto end = std::upper_bound(
        begin, kByAreaCode.end(), area_code,
        [](std::string_view code, std::uint16_t entry) { return code < area_code_entries[entry].area_code; });
    return {begin, end};
}

}  // namespace vorandexis
