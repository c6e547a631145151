// The rules every listing record keeps, as constexpr checks. region_table.cpp applies
// them with static_assert to all 69 records; the tests feed them broken records.
// Each check is one rule, so a failing static_assert names the rule that broke. The
// checks of placed texts walk the texts the renderer draws (listing_texts.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "data/listing_model.hpp"
#include "data/listing_texts.hpp"

namespace vorandexis::invariants {

// ---- Where the texts of a page stand ------------------------------------------

inline constexpr int kFirstRow = kNameRow;   // the first row a page may use
inline constexpr int kLastRow = kFooterRow;  // the footer's row when another page follows
inline constexpr std::size_t kMaxNameLength = 25;

constexpr ColumnStarts columns_for(const RegionListing& listing) { return columns_of(column_set_of(listing.header)); }

template <typename Predicate>
constexpr bool all_texts(const RegionListing& listing, Predicate ok) {
    bool all = true;
    for (std::size_t page = 0; page < listing.pages.size(); ++page) {
        for_each_text(listing, page, [&](const PlacedText& text) { all = all && ok(text); });
    }
    return all;
}

template <typename Predicate>
constexpr bool all_rows(const RegionListing& listing, Predicate ok) {
    for (const ListingPage& page : listing.pages) {
        for (const ListingRow& row : page.rows) {
            if (!ok(row)) return false;
        }
    }
    return true;
}

// ---- The checks of one record -------------------------------------------------

// Rows 12 to 24, strictly ascending, so that each screen row appears at most once.
constexpr bool rows_ascending_from_12_to_24(const RegionListing& listing) {
    for (const ListingPage& page : listing.pages) {
        int previous = kFirstRow - 1;
        for (const ListingRow& row : page.rows) {
            if (row.row <= previous || row.row > kLastRow) return false;
            previous = row.row;
        }
    }
    return true;
}

// Row 24 of a page that another page follows is the footer's.
constexpr bool row_24_only_on_last_page(const RegionListing& listing) {
    for (std::size_t i = 0; i + 1 < listing.pages.size(); ++i) {
        for (const ListingRow& row : listing.pages[i].rows) {
            if (row.row >= kLastRow) return false;
        }
    }
    return true;
}

// A row that draws nothing would stand for a text lost on the way into the record.
constexpr bool rows_draw_something(const RegionListing& listing) {
    return all_rows(listing, [](const ListingRow& row) {
        return !row.area_code.empty() || !row.city.empty() || !row.zone.empty() || !row.notes.empty();
    });
}

// Present texts are neither empty nor padded: a blank at either end would shift or
// widen what the screen shows.
constexpr bool texts_trimmed_and_not_empty(const RegionListing& listing) {
    return all_texts(listing, [](const PlacedText& placed) {
        const std::string_view text = placed.text;
        return !text.empty() && text.front() != ' ' && text.back() != ' ';
    });
}

constexpr bool texts_printable_ascii(const RegionListing& listing) {
    return all_texts(listing, [](const PlacedText& placed) {
        for (const char c : placed.text) {
            if (c < ' ' || c > '~') return false;
        }
        return true;
    });
}

// The name fits 25 characters and ends before the area-code column of its column set.
constexpr bool name_ends_before_area_code_column(const RegionListing& listing) {
    return listing.name.size() <= kMaxNameLength &&
           kNameCol + static_cast<int>(listing.name.size()) <= columns_for(listing).area_code;
}

constexpr bool area_code_ends_before_city_column(const RegionListing& listing) {
    const ColumnStarts cols = columns_for(listing);
    return all_rows(listing, [cols](const ListingRow& row) {
        return cols.area_code + static_cast<int>(row.area_code.size()) <= cols.city;
    });
}

// A city ends before the zone column, or in it on a row without a zone text.
constexpr bool city_ends_before_zone_column(const RegionListing& listing) {
    const ColumnStarts cols = columns_for(listing);
    return all_rows(listing, [cols](const ListingRow& row) {
        if (row.city.empty()) return true;
        const int last_col = cols.city + static_cast<int>(row.city.size()) - 1;
        return last_col < cols.zone || (last_col == cols.zone && row.zone.empty());
    });
}

constexpr bool zone_col_71_to_73(const RegionListing& listing) {
    return all_rows(listing,
                    [](const ListingRow& row) { return row.zone_col >= kZoneCol && row.zone_col <= kZoneCol + 2; });
}

// Notes start inside the result area and use a colour of the 16-colour palette.
constexpr bool notes_in_result_area_and_palette(const RegionListing& listing) {
    return all_rows(listing, [](const ListingRow& row) {
        for (const ListingNote& note : row.notes) {
            if (note.col < kNameCol || note.colour < 0 || note.colour > 15) return false;
        }
        return true;
    });
}

// A row with a note holds no other text; row 12 holds the name, so it takes no note.
constexpr bool note_rows_hold_nothing_else(const RegionListing& listing) {
    return all_rows(listing, [](const ListingRow& row) {
        return row.notes.empty() ||
               (row.row != kFirstRow && row.area_code.empty() && row.city.empty() && row.zone.empty());
    });
}

// No two texts of a page share a cell, title row and footer included, so the drawing
// order changes nothing on screen.
constexpr bool texts_of_a_page_do_not_overlap(const RegionListing& listing) {
    for (std::size_t page = 0; page < listing.pages.size(); ++page) {
        bool apart = true;
        int outer = 0;
        for_each_text(listing, page, [&](const PlacedText& a) {
            int inner = 0;
            for_each_text(listing, page, [&](const PlacedText& b) {
                if (inner++ > outer && a.row == b.row) {
                    apart = apart && (a.last_col() < b.col || b.last_col() < a.col);
                }
            });
            ++outer;
        });
        if (!apart) return false;
    }
    return true;
}

using ListingCheck = bool (*)(const RegionListing&);

struct NamedCheck {
    std::string_view name;
    ListingCheck check;
};

// Every check of one record: region_table.cpp applies each to all 69 records, and the
// tests run them all on broken ones.
inline constexpr auto kListingChecks = std::to_array<NamedCheck>({
    {"rows_ascending_from_12_to_24", rows_ascending_from_12_to_24},
    {"row_24_only_on_last_page", row_24_only_on_last_page},
    {"rows_draw_something", rows_draw_something},
    {"texts_trimmed_and_not_empty", texts_trimmed_and_not_empty},
    {"texts_printable_ascii", texts_printable_ascii},
    {"name_ends_before_area_code_column", name_ends_before_area_code_column},
    {"area_code_ends_before_city_column", area_code_ends_before_city_column},
    {"city_ends_before_zone_column", city_ends_before_zone_column},
    {"zone_col_71_to_73", zone_col_71_to_73},
    {"notes_in_result_area_and_palette", notes_in_result_area_and_palette},
    {"note_rows_hold_nothing_else", note_rows_hold_nothing_else},
    {"texts_of_a_page_do_not_overlap", texts_of_a_page_do_not_overlap},
});

// A region code held by value, so that it can be a template argument and the compiler
// shows it in a diagnostic; empty when it names no listing.
struct RegionCode {
    char text[8]{};

    constexpr bool empty() const { return text[0] == '\0'; }
};

// The code of the first listing that check rejects, empty if it rejects none.
constexpr RegionCode first_rejected(std::span<const RegionListing> listings, ListingCheck check) {
    RegionCode rejected;
    for (const RegionListing& listing : listings) {
        if (check(listing)) continue;
        for (std::size_t i = 0; i < listing.code.size() && i + 1 < sizeof rejected.text; ++i) {
            rejected.text[i] = listing.code[i];
        }
        if (rejected.empty()) rejected.text[0] = '?';  // a listing without a code
        return rejected;
    }
    return rejected;
}

// ---- The checks of the whole table --------------------------------------------

// The codes in the order the dispatch tests them: the 50 states alphabetically except
// that "VT" comes before "VA", then the district, the US territories, the provinces and
// the Canadian territories.
inline constexpr std::array<std::string_view, 69> kDispatchOrder{
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY", "LA",
    "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK",
    "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WI", "WV", "WY", "DC", "AS", "GU", "NMI",
    "PR", "VI", "AB", "BC", "MB", "NB", "NL", "NS", "ON", "PE", "QC", "SK", "NT", "NU", "YT",
};

constexpr bool codes_in_dispatch_order(std::span<const RegionListing> listings) {
    if (listings.size() != kDispatchOrder.size()) return false;
    for (std::size_t i = 0; i < listings.size(); ++i) {
        if (listings[i].code != kDispatchOrder[i]) return false;
    }
    return true;
}

}  // namespace vorandexis::invariants
