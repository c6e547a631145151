// The listing renderer: each page is the result area wiped, then the page's texts drawn
// in the order the listing walk gives them.
#include "program/listing_renderer.hpp"

#include "program/result_area.hpp"

namespace vorandexis {

namespace {

void draw(Console& console, const PlacedText& text) {
    console.locate(text.row, text.col);
    console.set_color(text.colour);
    console.put_text(text.text);
}

}  // namespace

void draw_title_row(Console& console, HeaderKind header) {
    for_each_title_label(header, [&](const PlacedText& text) { draw(console, text); });
}

void wait_for_key(Console& console) { console.wait_key(); }

void show_listing(Console& console, const RegionListing& listing) {
    for (std::size_t k = 0; k < listing.pages.size(); ++k) {
        clear_result_area(console);
        for_each_text(listing, k, [&](const PlacedText& text) { draw(console, text); });
        // Only the last page stays without a footer and a wait.
        if (k + 1 < listing.pages.size()) wait_for_key(console);
    }
}

}  // namespace vorandexis
