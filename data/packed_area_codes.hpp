// The area-code entries as the program keeps them at run time: one pool of their texts and
// the entries packed as places in it, built at compile time from area_code_entries.
//
// area_code_entries holds string_views, so a program linked position-independent would
// have the loader fix up every text pointer in it (over 1,500) at every start, the
// full-screen program included, which never reads it. The packed form holds no pointers
// (pooled_text.hpp): it stays in read-only pages that only a lookup from the shell
// touches. area_code_entry(i) unpacks one entry as area_code_entries[i]
// (tests/area_code_reading_test.cpp checks every one).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/area_code_entries.hpp"
#include "data/pooled_text.hpp"

namespace vorandexis {

namespace area_code_packing {

using area_code_reading::require;

struct PackedPieces {
    std::array<PooledText, TextPieces::kCapacity> pieces{};
    std::uint8_t count = 0;
};

struct PackedZone {
    PackedPieces name;
    PooledText offset;
    std::int8_t gmt_hours = 0;
};

// An AreaCodeEntry in small numbers. The slots its arrays leave unused hold empty texts,
// as the entry's own do.
struct PackedAreaCodeEntry {
    std::uint8_t region = 0;
    std::uint8_t page = 0;
    std::uint8_t row = 0;
    std::uint8_t zone_count = 0;
    std::uint8_t note_count = 0;
    PooledText area_code;
    PackedPieces city;
    std::array<PackedZone, AreaCodeEntry::kMaxZones> zone_list{};
    std::array<PackedPieces, AreaCodeEntry::kMaxNotes> note_list{};
};

template <class Small, class Value>
constexpr Small narrowed(Value value) {
    require(std::in_range<Small>(value), "a number of an area-code entry too large for its packed field");
    return static_cast<Small>(value);
}

// Packs one entry, each text it uses turned into a PooledText by `place`; the slots it
// leaves unused stay empty. The passes that gather the texts and the one that packs them
// go through here alike, so they meet the same texts in the same order.
template <class Place>
constexpr PackedAreaCodeEntry pack_entry(const AreaCodeEntry& entry, Place place) {
    const auto pieces = [&](const TextPieces& text) {
        PackedPieces packed{.count = narrowed<std::uint8_t>(text.count)};
        for (std::size_t i = 0; i < text.count; ++i) packed.pieces[i] = place(text.pieces[i]);
        return packed;
    };
    PackedAreaCodeEntry packed{
        .region = narrowed<std::uint8_t>(entry.region),
        .page = narrowed<std::uint8_t>(entry.page),
        .row = narrowed<std::uint8_t>(entry.row),
        .zone_count = narrowed<std::uint8_t>(entry.zone_count),
        .note_count = narrowed<std::uint8_t>(entry.note_count),
        .area_code = place(entry.area_code),
        .city = pieces(entry.city),
    };
    for (std::size_t i = 0; i < entry.zone_count; ++i) {
        const ZoneReading& zone = entry.zone_list[i];
        packed.zone_list[i] = {.name = pieces(zone.name),
                               .offset = place(zone.offset),
                               .gmt_hours = narrowed<std::int8_t>(zone.gmt_hours)};
    }
    for (std::size_t i = 0; i < entry.note_count; ++i) packed.note_list[i] = pieces(entry.note_list[i]);
    return packed;
}

// Every entry packed, each text turned into a PooledText by `place`.
inline constexpr auto pack_entries = [](auto place) {
    std::array<PackedAreaCodeEntry, kAreaCodeEntryCount> packed{};
    for (std::size_t i = 0; i < packed.size(); ++i) packed[i] = pack_entry(area_code_entries[i], place);
    return packed;
};

inline constexpr std::size_t kTextCount = text_pooling::count_texts(pack_entries);
inline constexpr text_pooling::Places<kTextCount> kPlaces = text_pooling::places_of<kTextCount>(pack_entries);

}  // namespace area_code_packing

// The texts of every area-code entry, each distinct text once.
inline constexpr std::array<char, area_code_packing::kPlaces.pool_size> area_code_text_pool =
    text_pooling::pool_of<area_code_packing::kPlaces.pool_size>(area_code_packing::kPlaces,
                                                                area_code_packing::pack_entries);

// area_code_entries with its texts as places in area_code_text_pool.
inline constexpr std::array<area_code_packing::PackedAreaCodeEntry, kAreaCodeEntryCount> packed_area_code_entries =
    text_pooling::packed_with(area_code_packing::kPlaces, area_code_packing::pack_entries);

namespace area_code_packing {

constexpr std::string_view unpacked(PooledText text) { return text_in(area_code_text_pool.data(), text); }

constexpr TextPieces unpacked(const PackedPieces& text) {
    TextPieces out{.count = text.count};
    for (std::size_t i = 0; i < out.pieces.size(); ++i) out.pieces[i] = unpacked(text.pieces[i]);
    return out;
}

}  // namespace area_code_packing

// area_code_entries[i], its texts in area_code_text_pool: what the program reads.
constexpr AreaCodeEntry area_code_entry(std::size_t i) {
    using area_code_packing::unpacked;
    const area_code_packing::PackedAreaCodeEntry& packed = packed_area_code_entries[i];
    AreaCodeEntry entry{
        .region = packed.region,
        .page = packed.page,
        .row = packed.row,
        .area_code = unpacked(packed.area_code),
        .city = unpacked(packed.city),
        .zone_count = packed.zone_count,
        .note_count = packed.note_count,
    };
    for (std::size_t z = 0; z < entry.zone_list.size(); ++z) {
        const area_code_packing::PackedZone& zone = packed.zone_list[z];
        entry.zone_list[z] = {
            .name = unpacked(zone.name), .offset = unpacked(zone.offset), .gmt_hours = zone.gmt_hours};
    }
    for (std::size_t n = 0; n < entry.note_list.size(); ++n) entry.note_list[n] = unpacked(packed.note_list[n]);
    return entry;
}

}  // namespace vorandexis
