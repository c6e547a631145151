// A region's area-code listing as constant data: pages of screen rows, each row with
// its area code, city and time-zone texts at fixed columns. An empty text is absent.
#pragma once

#include <span>
#include <string_view>

namespace vorandexis {

// Which column-title row a listing draws on row 11; it also fixes the column set.
enum class HeaderKind { State, None, District, UsTerritory, Province, CanadianTerritory };

enum class ColumnSet { StateColumns, UsTerritoryColumns, CanadianColumns };

struct ColumnStarts {
    int name;
    int area_code;
    int city;
    int zone;
};

// The usual start column of a zone text; a row may give 72 or 73 instead.
inline constexpr int kZoneCol = 71;

constexpr ColumnSet column_set_of(HeaderKind header) {
    switch (header) {
        case HeaderKind::State:
        case HeaderKind::None:
        case HeaderKind::District: return ColumnSet::StateColumns;
        case HeaderKind::UsTerritory: return ColumnSet::UsTerritoryColumns;
        case HeaderKind::Province:
        case HeaderKind::CanadianTerritory: return ColumnSet::CanadianColumns;
    }
    return ColumnSet::StateColumns;
}

constexpr ColumnStarts columns_of(ColumnSet set) {
    switch (set) {
        case ColumnSet::StateColumns: return {2, 18, 29, kZoneCol};
        case ColumnSet::UsTerritoryColumns: return {2, 28, 39, kZoneCol};
        case ColumnSet::CanadianColumns: return {2, 29, 40, kZoneCol};
    }
    return {2, 18, 29, kZoneCol};
}

struct ListingNote {
    int col;
    int colour;
    std::string_view text;
};

struct ListingRow {
    int row;  // 12 to 24
    std::string_view area_code{};
    std::string_view city{};
    std::string_view zone{};
    int zone_col = kZoneCol;
    std::span<const ListingNote> notes{};
};

struct ListingPage {
    std::span<const ListingRow> rows;  // ascending screen rows
};

struct RegionListing {
    std::string_view code;
    std::string_view name;
    HeaderKind header;
    std::span<const ListingPage> pages;
};

}  // namespace vorandexis
