// The area codes of the listings as a reader takes them from the pages: every row with an
// area code, with its city, the time zone or zones the zone column gives it, and the
// notes below it. Read at compile time from the texts the pages draw.
//
// How the zone column is read, top to bottom on each page:
// - A zone name on a row that has an area code starts a new zone entry; it holds for
//   that row and every row below it down to the next such name.
// - A zone text on a row without an area code, and an offset on any row, continue the
//   entry above: an offset "(GMT -5)" belongs to the zone name above it; "and", or a
//   name that ends in a comma ("Central,"), adds the next name as one more zone of the
//   same entry; a name right under a name that has no offset yet goes on with it
//   ("Papua New", "Guinea"). So an entry's offsets and further zones may stand on the
//   rows of the codes below it ("(GMT -6)" beside "251" is Central's, of "205" and "251").
// - A zone name that the page gives without an offset ("Eastern" again further down)
//   takes the offset that the listing gives the same name elsewhere, on this page or on
//   another; where the listing never gives one (Tennessee), the zone has no offset.
//   An offset under a zone that already has one repeats it (Texas, page 3).
// Cities: a city on a row without an area code goes on with the city above ("and
// Decatur"); an area code without a city of its own shares the city of the code above it
// (Nova Scotia's "902" under "782", "The entire province"). Notes: the note lines below a
// code's row, before the next code, are that code's; lines on consecutive rows are one
// note ("The eastern most part" / "of 915 is Central.").
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/listing_model.hpp"
#include "data/listing_texts.hpp"
#include "data/region_table.hpp"

namespace vorandexis {

// A text the listing spreads over rows, kept as its pieces; written joined by blanks.
struct TextPieces {
    static constexpr std::size_t kCapacity = 3;
    std::array<std::string_view, kCapacity> pieces{};
    std::size_t count = 0;

    constexpr bool empty() const { return count == 0; }
    constexpr std::span<const std::string_view> parts() const { return {pieces.data(), count}; }
    constexpr void append(std::string_view piece) {
        if (count == kCapacity)
            throw std::length_error("a text of a listing spreads over more rows than a TextPieces holds");
        pieces[count++] = piece;
    }
    constexpr bool operator==(const TextPieces&) const = default;

    // The pieces joined, each handed to `put` with `between` before all but the first.
    template <typename Put>
    constexpr void join(Put&& put, std::string_view between = " ") const {
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) put(between);
            put(pieces[i]);
        }
    }
    // The size of the text joined by blanks.
    constexpr std::size_t size() const {
        std::size_t size = count > 0 ? count - 1 : 0;
        for (std::size_t i = 0; i < count; ++i) size += pieces[i].size();
        return size;
    }
    std::string joined() const {
        std::string text;
        text.reserve(size());
        join([&](std::string_view piece) { text += piece; });
        return text;
    }
    // Whether the pieces read as the one text `text` ("Papua New" "Guinea").
    constexpr bool spells(std::string_view text) const {
        std::size_t at = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                if (at >= text.size() || text[at] != ' ') return false;
                ++at;
            }
            if (text.substr(at, pieces[i].size()) != pieces[i]) return false;
            at += pieces[i].size();
        }
        return at == text.size();
    }
};

struct ZoneReading {
    TextPieces name;          // "Eastern", "Papua New" "Guinea"
    std::string_view offset;  // "(GMT -5)", "(GMT-5)" as the listing writes it; empty when it gives none
    int gmt_hours = 0;        // the offset in hours, when there is one

    constexpr bool has_offset() const { return !offset.empty(); }
};

struct AreaCodeEntry {
    static constexpr std::size_t kMaxZones = 3;
    static constexpr std::size_t kMaxNotes = 2;

    std::size_t region = 0;  // index of the listing in the table read
    std::size_t page = 0;    // 0-based
    int row = 0;
    std::string_view area_code;
    TextPieces city;
    std::array<ZoneReading, kMaxZones> zone_list{};
    std::size_t zone_count = 0;
    std::array<TextPieces, kMaxNotes> note_list{};
    std::size_t note_count = 0;

    constexpr std::span<const ZoneReading> zones() const { return {zone_list.data(), zone_count}; }
    constexpr std::span<const TextPieces> notes() const { return {note_list.data(), note_count}; }
};

namespace area_code_reading {

// A layout the reading rules cannot take; thrown while the tables are built at compile
// time, it stops the build at the text that broke them.
constexpr void require(bool holds, const char* what) {
    if (!holds) throw std::logic_error(what);
}

constexpr bool is_offset(std::string_view zone) { return zone.starts_with("(GMT"); }

// "(GMT -5)", "(GMT-5)", "(GMT +10)" in hours.
constexpr int hours_of(std::string_view offset) {
    std::size_t i = 4;  // after "(GMT"
    if (i < offset.size() && offset[i] == ' ') ++i;
    require(i < offset.size() && (offset[i] == '-' || offset[i] == '+'), "an offset without a sign");
    const bool west = offset[i++] == '-';
    int hours = 0;
    const std::size_t digits = i;
    while (i < offset.size() && offset[i] >= '0' && offset[i] <= '9') hours = hours * 10 + (offset[i++] - '0');
    require(i > digits && i + 1 == offset.size() && offset[i] == ')', "an offset that is not (GMT +h) or (GMT -h)");
    return west ? -hours : hours;
}

constexpr std::size_t count_area_code_rows(std::span<const RegionListing> listings) {
    std::size_t count = 0;
    for (const RegionListing& listing : listings)
        for (const ListingPage& page : listing.pages)
            for (const ListingRow& row : page.rows) count += row.area_code.empty() ? 0 : 1;
    return count;
}

// One zone entry of a page: the zones it gives and the row that starts it.
struct ZoneEntry {
    std::array<ZoneReading, AreaCodeEntry::kMaxZones> zones{};
    std::size_t count = 0;
    bool open = false;  // after "and" or a name ending in a comma: the next name is one more zone

    constexpr ZoneReading& last() { return zones[count - 1]; }
    constexpr void add(std::string_view name) {
        require(count < zones.size(), "a zone entry names more zones than an AreaCodeEntry holds");
        zones[count] = ZoneReading{};
        zones[count++].name.append(name);
    }
};

// Reads page `page` of the listing into entries[first...]; returns the index past the last
// entry written.
template <std::size_t N>
constexpr std::size_t read_page(const RegionListing& listing, std::size_t region, std::size_t page,
                                std::array<AreaCodeEntry, N>& entries, std::size_t first) {
    constexpr std::size_t kRows = kFooterRow - kNameRow + 1;
    std::array<ZoneEntry, kRows> zone_entries{};
    std::array<std::size_t, kRows> zone_entry_of{};  // for each area-code entry of the page
    std::size_t zone_entry_count = 0;
    std::size_t next = first;
    int last_note_row = 0;

    for_each_text(listing, page, [&](const PlacedText& text) {
        AreaCodeEntry* last = next > first ? &entries[next - 1] : nullptr;
        const bool on_code_row = last != nullptr && last->row == text.row;
        switch (text.role) {
            case TextRole::AreaCode:
                require(next < N, "more area-code rows than counted");
                entries[next] = AreaCodeEntry{};
                entries[next].region = region;
                entries[next].page = page;
                entries[next].row = text.row;
                entries[next].area_code = text.text;
                zone_entry_of[next - first] = zone_entry_count - 1;  // until a zone name on this row starts one
                ++next;
                break;
            case TextRole::City:
                require(last != nullptr, "a city above the first area code of a page");
                require(on_code_row || !last->city.empty(), "a city row under an area code without a city");
                last->city.append(text.text);
                break;
            case TextRole::Zone: {
                if (!is_offset(text.text) && text.text != "and" && on_code_row) {
                    require(zone_entry_count == 0 || !zone_entries[zone_entry_count - 1].open,
                            "a zone list left open by \"and\" or a comma goes on at a new area code");
                    zone_entry_of[next - 1 - first] = zone_entry_count++;
                }
                require(zone_entry_count > 0, "a zone text above the first zone name of a page");
                ZoneEntry& zone_entry = zone_entries[zone_entry_count - 1];
                if (is_offset(text.text)) {
                    require(zone_entry.count > 0, "an offset above the first zone name of a page");
                    ZoneReading& zone = zone_entry.last();
                    if (zone.has_offset()) {
                        require(hours_of(text.text) == zone.gmt_hours, "a second offset for a zone that differs");
                    } else {
                        zone.offset = text.text;
                        zone.gmt_hours = hours_of(text.text);
                    }
                } else if (text.text == "and") {
                    require(zone_entry.count > 0, "\"and\" before any zone name");
                    zone_entry.open = true;
                } else {
                    std::string_view name = text.text;
                    const bool comma = name.ends_with(',');
                    if (comma) name.remove_suffix(1);
                    if (zone_entry.count == 0 || zone_entry.open || zone_entry.last().has_offset()) {
                        zone_entry.add(name);
                    } else {
                        zone_entry.last().name.append(name);
                    }
                    zone_entry.open = comma;
                }
                break;
            }
            case TextRole::Note:
                require(last != nullptr, "a note above the first area code of a page");
                if (last->note_count > 0 && (last_note_row == text.row || last_note_row + 1 == text.row)) {
                    last->note_list[last->note_count - 1].append(text.text);
                } else {
                    require(last->note_count < AreaCodeEntry::kMaxNotes,
                            "more notes under one area code than it holds");
                    last->note_list[last->note_count++].append(text.text);
                }
                last_note_row = text.row;
                break;
            case TextRole::TitleLabel:
            case TextRole::Name:
            case TextRole::Footer: break;
        }
    });

    for (std::size_t i = first; i < next; ++i) {
        AreaCodeEntry& entry = entries[i];
        if (entry.city.empty()) {
            require(i > first, "the first area code of a page without a city");
            entry.city = entries[i - 1].city;
        }
        const std::size_t z = zone_entry_of[i - first];
        require(z < zone_entry_count, "an area code above the first zone name of a page");
        entry.zone_list = zone_entries[z].zones;
        entry.zone_count = zone_entries[z].count;
    }
    return next;
}

// A zone the page names without an offset takes the offset the listing gives the same
// name elsewhere.
template <std::size_t N>
constexpr void lend_offsets(std::array<AreaCodeEntry, N>& entries, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        for (ZoneReading& zone : std::span(entries[i].zone_list.data(), entries[i].zone_count)) {
            for (std::size_t j = first; j < end && !zone.has_offset(); ++j) {
                for (const ZoneReading& other : entries[j].zones()) {
                    if (other.name == zone.name && other.has_offset()) {
                        zone.offset = other.offset;
                        zone.gmt_hours = other.gmt_hours;
                        break;
                    }
                }
            }
        }
    }
}

// Every area-code row of the listings, in table order, then page and row order.
template <std::size_t N>
constexpr std::array<AreaCodeEntry, N> read_area_codes(std::span<const RegionListing> listings) {
    std::array<AreaCodeEntry, N> entries{};
    std::size_t next = 0;
    for (std::size_t region = 0; region < listings.size(); ++region) {
        const std::size_t first = next;
        for (std::size_t page = 0; page < listings[region].pages.size(); ++page)
            next = read_page(listings[region], region, page, entries, next);
        lend_offsets(entries, first, next);
    }
    require(next == N, "fewer area-code rows than counted");
    return entries;
}

}  // namespace area_code_reading

inline constexpr std::size_t kAreaCodeEntryCount = area_code_reading::count_area_code_rows(region_table);

// Every area-code row of region_table; `region` indexes region_table. The reading, for
// the compile-time tables and the tests: the program reads the same entries through
// area_code_entry(), from the pointer-free tables of packed_area_codes.hpp.
inline constexpr std::array<AreaCodeEntry, kAreaCodeEntryCount> area_code_entries =
    area_code_reading::read_area_codes<kAreaCodeEntryCount>(region_table);

}  // namespace vorandexis
