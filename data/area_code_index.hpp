// The lookups from the shell over the area-code entries, built at compile time: the
// entries of one region, and the reverse index from an area code to the entries of every
// region that lists it. Both give the entries through area_code_entry(), from the packed
// tables, which hold no pointers.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/area_code_entries.hpp"
#include "data/packed_area_codes.hpp"
#include "data/region_table.hpp"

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

// An area code as its three characters, for the search to read without a pointer.
inline constexpr std::size_t kAreaCodeLength = 3;
using AreaCodeChars = std::array<char, kAreaCodeLength>;

// The area code of each entry of the index, in the index's order.
constexpr std::array<AreaCodeChars, kAreaCodeEntryCount> area_codes_in_order(
    const std::array<std::uint16_t, kAreaCodeEntryCount>& index) {
    std::array<AreaCodeChars, kAreaCodeEntryCount> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string_view code = area_code_entries[index[i]].area_code;
        require(code.size() == kAreaCodeLength, "an area code that is not three characters");
        std::copy(code.begin(), code.end(), codes[i].begin());
    }
    return codes;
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
inline constexpr std::array<AreaCodeChars, kAreaCodeEntryCount> kAreaCodesByAreaCode = area_codes_in_order(kByAreaCode);
inline constexpr std::array<std::uint16_t, kRegionCount + 1> kFirstEntryOfRegion = first_entry_of_regions();

}  // namespace area_code_reading

// The entries from index `first` up to `end`, each unpacked by area_code_entry() as it is
// read.
class AreaCodeEntryRange {
public:
    class iterator {
    public:
        using value_type = AreaCodeEntry;
        using difference_type = std::ptrdiff_t;

        constexpr iterator() = default;
        constexpr explicit iterator(std::size_t entry) : entry_(entry) {}
        constexpr AreaCodeEntry operator*() const { return area_code_entry(entry_); }
        constexpr iterator& operator++() {
            ++entry_;
            return *this;
        }
        constexpr iterator operator++(int) {
            const iterator before = *this;
            ++entry_;
            return before;
        }
        constexpr bool operator==(const iterator&) const = default;

    private:
        std::size_t entry_ = 0;
    };

    constexpr AreaCodeEntryRange(std::size_t first, std::size_t end) : first_(first), end_(end) {}
    constexpr iterator begin() const { return iterator(first_); }
    constexpr iterator end() const { return iterator(end_); }
    constexpr std::size_t size() const { return end_ - first_; }
    constexpr bool empty() const { return first_ == end_; }

private:
    std::size_t first_;
    std::size_t end_;
};

// The indices from `first` up to `end` (the web build's library has no iota_view).
class IndexRange {
public:
    class iterator {
    public:
        constexpr explicit iterator(std::size_t at) : at_(at) {}
        constexpr std::size_t operator*() const { return at_; }
        constexpr iterator& operator++() {
            ++at_;
            return *this;
        }
        constexpr bool operator==(const iterator&) const = default;

    private:
        std::size_t at_;
    };

    constexpr IndexRange(std::size_t first, std::size_t end) : first_(first), end_(end) {}
    constexpr iterator begin() const { return iterator(first_); }
    constexpr iterator end() const { return iterator(end_); }
    constexpr std::size_t first() const { return first_; }
    constexpr std::size_t last() const { return end_; }

private:
    std::size_t first_;
    std::size_t end_;
};

// The indices for area_code_entry() of region_table[region]'s entries, in the order its
// pages show them; none for kRegionCount or beyond.
constexpr IndexRange entry_indices_of_region(std::size_t region) {
    using area_code_reading::kFirstEntryOfRegion;
    if (region >= kRegionCount) return {0, 0};
    return {kFirstEntryOfRegion[region], kFirstEntryOfRegion[region + 1]};
}

// The entries of region_table[region], in the order its pages show them.
constexpr AreaCodeEntryRange entries_of_region(std::size_t region) {
    const IndexRange indices = entry_indices_of_region(region);
    return {indices.first(), indices.last()};
}

// Indices for area_code_entry() of every row, in every region, that lists the area code;
// in table order. Empty when no listing has it.
constexpr std::span<const std::uint16_t> entries_with_area_code(std::string_view area_code) {
    using area_code_reading::AreaCodeChars;
    using area_code_reading::kAreaCodesByAreaCode;
    const auto text = [](const AreaCodeChars& code) { return std::string_view(code.data(), code.size()); };
    const auto begin =
        std::lower_bound(kAreaCodesByAreaCode.begin(), kAreaCodesByAreaCode.end(), area_code,
                         [&](const AreaCodeChars& code, std::string_view wanted) { return text(code) < wanted; });
    const auto end =
        std::upper_bound(begin, kAreaCodesByAreaCode.end(), area_code,
                         [&](std::string_view wanted, const AreaCodeChars& code) { return wanted < text(code); });
    return std::span(area_code_reading::kByAreaCode)
        .subspan(static_cast<std::size_t>(begin - kAreaCodesByAreaCode.begin()), static_cast<std::size_t>(end - begin));
}

}  // namespace vorandexis
