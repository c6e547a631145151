// run_program: the prompt line, the dispatch of a reply to its listing, the rejection
// banner and "000".
#include "program/program.hpp"

#include <array>
#include <string>

#include "data/region_table.hpp"
#include "program/help_panel.hpp"
#include "program/listing_renderer.hpp"
#include "program/prompt_texts.hpp"
#include "program/result_area.hpp"
#include "program/title_screen.hpp"
#include "screen/cp437_text.hpp"

namespace vorandexis {

namespace {

using prompt_text::kInputCol;
using prompt_text::kRow;
constexpr std::string_view kExitReply = "000";

// Rows 11 to 23 from column 7: U, H, a hyphen, U, H and two exclamation marks.
constexpr int kBannerCol = 7;
constexpr int kBannerWidth = 68;
constexpr auto kStemRow = cp437("██    ██  ██    ██            ██    ██  ██    ██      ██          ██");
constexpr auto kBarRow = cp437("██    ██  ████████  ████████  ██    ██  ████████      ██          ██");
// clang-format off
constexpr std::array<Cp437Text<kBannerWidth>, 13> kBannerRows = {
    kStemRow, kStemRow, kStemRow, kStemRow, kStemRow,  // rows 11 to 15
    kBarRow,  kBarRow,                                 // rows 16 and 17
    kStemRow, kStemRow, kStemRow,                      // rows 18 to 20
    cp437("███  ███  ██    ██            ███  ███  ██    ██"),  // row 21: the gap above the dots
    cp437("████████  ██    ██            ████████  ██    ██      ██          ██"),
    cp437(" ██████   ██    ██             ██████   ██    ██      ██          ██"),
};
// clang-format on

}  // namespace

void draw_prompt_line(Console& console) {
    console.set_color(7);
    console.locate(kRow, 2);
    console.put_text("Enter ");
    console.set_color(15);
    console.put_text("000");
    console.set_color(7);
    console.put_text(" to exit.               ");
    console.set_color(14);
    console.put_text(prompt_text::kField);
    console.put_text(char_of(17));
    console.put_line(prompt_text::kEnterTail);
    console.set_color(15);
    console.locate(kRow, kInputCol);
    console.put_line(prompt_text::kInputField);
}

void show_rejection_banner(Console& console) {
    clear_result_area(console);
    console.set_color(15);
    for (std::size_t i = 0; i < kBannerRows.size(); ++i) {
        console.locate(kResultTop + static_cast<int>(i), kBannerCol);
        console.put_line(kBannerRows[i]);
    }
}

void run_program(Console& console, ProgramOptions options) {
    console.clear_screen();
    if (options.title) {
        show_title_screen(console);
    } else {
        draw_screen_frame(console);
    }
    show_help_panel(console);
    for (;;) {
        draw_prompt_line(console);
        // Colour 15 is in force, so the reply echoes in white over the input field.
        console.locate(kRow, kInputCol);
        const std::string reply = console.read_reply();
        if (const RegionListing* region = find_region(to_upper(reply))) {
            show_listing(console, *region);
        } else if (reply == kExitReply) {
            console.end_program();
        } else {
            show_rejection_banner(console);
        }
    }
}

}  // namespace vorandexis
