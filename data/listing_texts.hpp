// The texts a listing page draws, in the order it draws them, each with its row, column,
// colour and role. The renderer draws exactly these, the record checks check these and the
// shell answers read the area codes from these, so none of them can miss a text drawn.
#pragma once

#include <cstddef>
#include <string_view>

#include "data/listing_model.hpp"

namespace vorandexis {

// Colours of a listing's texts.
namespace listing_colour {
inline constexpr int kName = 13;
inline constexpr int kAreaCode = 10;
inline constexpr int kCity = 11;
inline constexpr int kZone = 12;
inline constexpr int kFooter = 15;
// The title-row labels stand in these colours from left to right.
inline constexpr int kLabels[] = {5, 2, 3, 4};
}  // namespace listing_colour

inline constexpr int kTitleRow = 11;
inline constexpr int kNameRow = 12;
inline constexpr int kFooterRow = 24;
inline constexpr int kNameCol = 2;
inline constexpr std::string_view kFooterText = "Press any key to continue.";

enum class TextRole { TitleLabel, Name, AreaCode, City, Zone, Note, Footer };

// One text as drawn: its screen row, first column, colour, role and the text.
struct PlacedText {
    int row;
    int col;
    int colour;
    TextRole role;
    std::string_view text;

    constexpr int last_col() const { return col + static_cast<int>(text.size()) - 1; }
};

struct TitleLabels {
    std::string_view region;
    std::string_view city;
};

// The region and city labels of a header kind; "Area Code" and "Time Zone" are the same
// in every kind. Empty for HeaderKind::None, which has no title row.
constexpr TitleLabels labels_of(HeaderKind header) {
    switch (header) {
        case HeaderKind::State: return {"State", "City (Not all locales are listed.)"};
        case HeaderKind::District: return {"District", "City"};
        case HeaderKind::UsTerritory: return {"Territory", "City"};
        case HeaderKind::Province: return {"Province", "City (Not all locales listed.)"};
        case HeaderKind::CanadianTerritory: return {"Territory", "City (Not all locales listed.)"};
        case HeaderKind::None: break;
    }
    return {};
}

// Calls visit with the four labels of the header kind's title row on row 11, left to
// right; with nothing for HeaderKind::None.
template <typename Visit>
constexpr void for_each_title_label(HeaderKind header, Visit&& visit) {
    if (header == HeaderKind::None) return;
    const ColumnStarts cols = columns_of(column_set_of(header));
    const TitleLabels labels = labels_of(header);
    visit(PlacedText{kTitleRow, cols.name, listing_colour::kLabels[0], TextRole::TitleLabel, labels.region});
    visit(PlacedText{kTitleRow, cols.area_code, listing_colour::kLabels[1], TextRole::TitleLabel, "Area Code"});
    visit(PlacedText{kTitleRow, cols.city, listing_colour::kLabels[2], TextRole::TitleLabel, labels.city});
    visit(PlacedText{kTitleRow, cols.zone, listing_colour::kLabels[3], TextRole::TitleLabel, "Time Zone"});
}

// Calls visit with every text that page `page` (0-based) of the listing draws, in drawing
// order: the title row, the name on row 12, each row's area code, city, zone and notes,
// and the footer when another page follows. Absent (empty) row texts are skipped; the
// name and notes never are, so that an empty one is seen by the checks.
template <typename Visit>
constexpr void for_each_text(const RegionListing& listing, std::size_t page, Visit&& visit) {
    const ColumnStarts cols = columns_of(column_set_of(listing.header));
    for_each_title_label(listing.header, visit);
    visit(PlacedText{kNameRow, cols.name, listing_colour::kName, TextRole::Name, listing.name});
    for (const ListingRow& row : listing.pages[page].rows) {
        if (!row.area_code.empty())
            visit(PlacedText{row.row, cols.area_code, listing_colour::kAreaCode, TextRole::AreaCode, row.area_code});
        if (!row.city.empty()) visit(PlacedText{row.row, cols.city, listing_colour::kCity, TextRole::City, row.city});
        if (!row.zone.empty())
            visit(PlacedText{row.row, row.zone_col, listing_colour::kZone, TextRole::Zone, row.zone});
        for (const ListingNote& note : row.notes)
            visit(PlacedText{row.row, note.col, note.colour, TextRole::Note, note.text});
    }
    if (page + 1 < listing.pages.size())
        visit(PlacedText{kFooterRow, kNameCol, listing_colour::kFooter, TextRole::Footer, kFooterText});
}

}  // namespace vorandexis
