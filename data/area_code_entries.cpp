// The compile-time proof that the zone column of every listing reads as area_code_entries.hpp
// says: every area code gets a city and at least one zone, the packed tables give back
// every entry as read, and the reverse index finds it.
#include "data/area_code_entries.hpp"

#include "data/area_code_index.hpp"
#include "data/packed_area_codes.hpp"

namespace vorandexis {

namespace {

constexpr bool every_entry_has_city_and_zone() {
    for (const AreaCodeEntry& entry : area_code_entries) {
        if (entry.city.empty() || entry.zones().empty()) return false;
        for (const ZoneReading& zone : entry.zones()) {
            if (zone.name.empty()) return false;
        }
    }
    return true;
}

// The texts are compared in place: GCC 12 cannot copy, at compile time, a string_view of
// area_code_entries that no text was written to (the unused slots of a TextPieces).
constexpr bool same_text(const std::string_view& a, const std::string_view& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

constexpr bool same_pieces(const TextPieces& a, const TextPieces& b) {
    if (a.count != b.count) return false;
    for (std::size_t i = 0; i < a.pieces.size(); ++i) {
        if (!same_text(a.pieces[i], b.pieces[i])) return false;
    }
    return true;
}

// Every field, the unused slots of the arrays too.
constexpr bool same_entry(const AreaCodeEntry& a, const AreaCodeEntry& b) {
    if (a.region != b.region || a.page != b.page || a.row != b.row || !same_text(a.area_code, b.area_code) ||
        !same_pieces(a.city, b.city) || a.zone_count != b.zone_count || a.note_count != b.note_count)
        return false;
    for (std::size_t i = 0; i < a.zone_list.size(); ++i) {
        const ZoneReading &zone_a = a.zone_list[i], &zone_b = b.zone_list[i];
        if (!same_pieces(zone_a.name, zone_b.name) || !same_text(zone_a.offset, zone_b.offset) ||
            zone_a.gmt_hours != zone_b.gmt_hours)
            return false;
    }
    for (std::size_t i = 0; i < a.note_list.size(); ++i) {
        if (!same_pieces(a.note_list[i], b.note_list[i])) return false;
    }
    return true;
}

constexpr bool packed_entries_unpack_as_read() {
    for (std::size_t i = 0; i < area_code_entries.size(); ++i) {
        if (!same_entry(area_code_entry(i), area_code_entries[i])) return false;
    }
    return true;
}

constexpr bool index_finds_every_entry() {
    for (std::size_t i = 0; i < area_code_entries.size(); ++i) {
        bool found = false;
        for (const std::uint16_t entry : entries_with_area_code(area_code_entries[i].area_code)) {
            if (area_code_entries[entry].area_code != area_code_entries[i].area_code) return false;
            found = found || entry == i;
        }
        if (!found) return false;
    }
    return true;
}

constexpr bool regions_hold_their_own_entries() {
    std::size_t total = 0;
    for (std::size_t region = 0; region < kRegionCount; ++region) {
        const AreaCodeEntryRange entries = entries_of_region(region);
        if (entries.empty()) return false;
        for (const AreaCodeEntry& entry : entries) {
            if (entry.region != region) return false;
        }
        total += entries.size();
    }
    return total == area_code_entries.size();
}

static_assert(every_entry_has_city_and_zone(), "an area code reads without a city or a zone");
static_assert(packed_entries_unpack_as_read(), "the packed area-code entries differ from the entries read");
static_assert(index_finds_every_entry(), "the reverse index misses an area-code row");
static_assert(regions_hold_their_own_entries(), "a region's entries are not its own");

}  // namespace

}  // namespace vorandexis
