// Draws a region's listing into the result area, page by page, with a footer and a key
// wait between pages.
#pragma once

#include "console/console.hpp"
#include "listings/listing_model.hpp"

namespace vorandexis {

// Colours of a listing's texts.
namespace listing_colour {
inline constexpr int kName = 13;
inline constexpr int kAreaCode = 10;
inline constexpr int kCity = 11;
inline constexpr int kZone = 12;
inline constexpr int kFooter = 15;
}  // namespace listing_colour

inline constexpr int kTitleRow = 11;
inline constexpr int kNameRow = 12;
inline constexpr int kFooterRow = 24;

void show_listing(Console& console, const RegionListing& listing);
// The column-title row of a header kind on row 11; nothing for HeaderKind::None.
void draw_title_row(Console& console, HeaderKind header);
// Returns once a key has been pressed; the key is thrown away.
void wait_for_key(Console& console);

}  // namespace vorandexis
