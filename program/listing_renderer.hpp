// Draws a region's listing into the result area, page by page, with a footer and a key
// wait between pages.
#pragma once

#include "console/console.hpp"
#include "data/listing_model.hpp"
#include "data/listing_texts.hpp"

namespace vorandexis {

void show_listing(Console& console, const RegionListing& listing);
// The column-title row of a header kind on row 11; nothing for HeaderKind::None.
void draw_title_row(Console& console, HeaderKind header);
// Returns once a key has been pressed; the key is thrown away.
void wait_for_key(Console& console);

}  // namespace vorandexis
