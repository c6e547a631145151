/*
 * Draws one region's listing on the console, a page at a time, and blocks for a key between pages.
 * show_listing runs the page loop; for each page draw_page clears the result area, then puts down
 * the title row, the region's name and the rows. Titles and rows take their columns from the same
 * header kind, which keeps them aligned. Nothing is kept between calls except what stands on the
 * console.
 */
#include "listings/listing_renderer.hpp"

#include <array>
#include <string_view>

#include "listings/result_area.hpp"

namespace vorandexis {

namespace {

struct TitleLabels {
    std::string_view region;
    std::string_view city;
};

constexpr std::string_view kAreaCodeLabel = "Area Code";
constexpr std::string_view kTimeZoneLabel = "Time Zone";
// The labels stand in these colours from left to right.
constexpr std::array<int, 4> kLabelColours = {5, 2, 3, 4};

constexpr TitleLabels labels_of(HeaderKind header) {
    switch (header) {
        case HeaderKind::State: return {"State", "City (Not all locales are listed.)"};
        case HeaderKind::District: return {"District", "City"};
        case HeaderKind::UsTerritory: return {"Territory", "City"};
        case HeaderKind::Province: return {"Province", "City (Not all locales listed.)"};
        case HeaderKind::CanadianTerritory: return {"Territory", "City (Not all locales listed.)"};
        // Breaks out to empty labels; draw_title_row returns on this kind before it asks for any.
        case HeaderKind::None: break;
    }
    return {};
}

// Position and colour are console state, so both are set before the text goes out; the colour
// stays set afterwards.
void draw_at(Console& console, int row, int col, int colour, std::string_view text) {
    console.locate(row, col);
    console.set_color(colour);
    console.put_text(text);
}

void draw_page(Console& console, const RegionListing& listing, const ListingPage& page) {
    // Looked up for HeaderKind::None too: such a page has no title row, but its name and rows
    // still need columns.
    const ColumnStarts columns = columns_of(column_set_of(listing.header));
    clear_result_area(console);
    draw_title_row(console, listing.header);
    draw_at(console, kNameRow, columns.name, listing_colour::kName, listing.name);
    for (const ListingRow& row : page.rows) {
        if (!row.area_code.empty()) draw_at(console, row.row, columns.area_code, listing_colour::kAreaCode, row.area_code);
        if (!row.city.empty()) draw_at(console, row.row, columns.city, listing_colour::kCity, row.city);
        // The zone's column comes from the row itself, unlike area code and city, so it can differ
        // from row to row.
        if (!row.zone.empty()) draw_at(console, row.row, row.zone_col, listing_colour::kZone, row.zone);
        // Notes go last, so a note that overlaps a column's text replaces it.
        for (const ListingNote& note : row.notes) draw_at(console, row.row, note.col, note.colour, note.text);
    }
}

}  // namespace

void draw_title_row(Console& console, HeaderKind header) {
    if (header == HeaderKind::None) return;
    const ColumnStarts columns = columns_of(column_set_of(header));
    const TitleLabels labels = labels_of(header);
    draw_at(console, kTitleRow, columns.name, kLabelColours[0], labels.region);
    draw_at(console, kTitleRow, columns.area_code, kLabelColours[1], kAreaCodeLabel);
    draw_at(console, kTitleRow, columns.city, kLabelColours[2], labels.city);
    draw_at(console, kTitleRow, columns.zone, kLabelColours[3], kTimeZoneLabel);
}

void wait_for_key(Console& console) { console.wait_key(); }

// With three pages, k = 0 and 1 wait for a key, while k = 2 returns at once and leaves its page on
// screen. A listing without pages draws nothing and does not clear the area.
void show_listing(Console& console, const RegionListing& listing) {
    for (std::size_t k = 0; k < listing.pages.size(); ++k) {
        draw_page(console, listing, listing.pages[k]);
        // Only the last page stays without a footer and a wait.
        if (k + 1 < listing.pages.size()) {
            draw_at(console, kFooterRow, 2, listing_colour::kFooter, "Press any key to continue.");
            wait_for_key(console);
        }
    }
}

}  // namespace vorandexis
