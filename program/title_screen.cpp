// The title screen drawn step by step, its tunes, and the credit animation with its
// key test once per cycle.
#include "program/title_screen.hpp"

#include <array>
#include <string>
#include <string_view>

#include "screen/cp437_text.hpp"

namespace vorandexis {

namespace {

constexpr int kFrameColour = 8;
constexpr int kSideRows = 23;

// VORANDEXIS in rows 3 to 7 from column 7: ten letters of 5 by 5 cells, two blank
// columns between them.
constexpr int kBannerWidth = 68;
constexpr std::array<Cp437Text<kBannerWidth>, 5> kBanner = {
    cp437("█   █  ▄▀▀▀▄  ████▄   ▄█▄   █▄  █  ████▄  █████  █   █  █████   ████"),
    cp437("█   █  █   █  █   █  █▀ ▀█  ██▄ █  █   █  █      ▀▄ ▄▀    █    █    "),
    cp437("█   █  █   █  ████▀  █▄▄▄█  █ ▀▄█  █   █  ████     █      █     ███ "),
    cp437(" █ █   █   █  █  ▀▄  █   █  █  ▀█  █   █  █      ▄▀ ▀▄    █        █"),
    cp437("  █    ▀▄▄▄▀  █   █  █   █  █   █  ████▀  █████  █   █  █████  ████ "),
};
constexpr int kBannerTop = 3;
constexpr int kBannerCol = 7;

// The credit stands between the arrows in 14 pieces: six letters, the two blanks with
// the surname's initial, and seven letters.
constexpr std::array<std::string_view, 14> kCredit = {"D", "o", "r", "v", "i", "n", "  K",
                                                      "a", "l", "s", "t", "r", "o", "m"};
constexpr std::array<int, 6> kColourCycle = {4, 6, 14, 2, 1, 5};
constexpr int kCreditRow = 17;
constexpr int kCreditCol = 33;

constexpr std::string_view kOpeningA = "T120 L4 O0 A+";
constexpr std::string_view kOpeningG = "T120 L4 O0 G";
constexpr std::string_view kLowC = "T120 L54 O0 C+";
constexpr std::string_view kHighC = "T120 L54 O1 C+";
constexpr int kCPairs = 35;
// Starting with the rest, the first one still plays at the last tune's tempo and
// length: the first pause of the animation is the short one.
constexpr std::string_view kFrameRest = "N0 T60 L32";

// The frame: the bottom border, the top border and the side row, 80 cells each.
constexpr auto kBottomBorder = cp437("╚") + repeated<78>(cp437("═")) + cp437("╝");
constexpr auto kTopBorder = cp437("╔") + repeated<78>(cp437("═")) + cp437("╗");
constexpr auto kSideRow = cp437("║") + repeated<78>(cp437(" ")) + cp437("║");

// Row 25 first, then row 1, whose line end starts the side rows: each fills its row
// and leaves the cursor pending, so the next one begins a row lower. Nothing scrolls.
void draw_frame(Console& console) {
    console.set_color(kFrameColour);
    console.locate(25, 1);
    console.put_text(kBottomBorder);
    console.locate(1, 1);
    console.put_line(kTopBorder);
    for (int i = 0; i < kSideRows; ++i) console.put_text(kSideRow);
}

void draw_banner(Console& console) {
    console.set_color(7);
    for (std::size_t i = 0; i < kBanner.size(); ++i) {
        console.locate(kBannerTop + static_cast<int>(i), kBannerCol);
        console.put_line(kBanner[i]);
    }
}

void draw_countries(Console& console) {
    console.locate(9, 7);
    console.set_color(15, 4);
    console.put_text("U");
    console.set_color(15, 7);
    console.put_text("S");
    console.set_color(15, 1);
    console.put_line("A");
    // Back to background 0, which every later text relies on.
    console.set_color(7, 0);
    console.locate(10, 7);
    console.put_line("50 states");
    console.locate(11, 7);
    console.put_line("1 district");
    console.locate(12, 7);
    console.put_line("5 territories");

    console.locate(9, 69);
    console.set_color(4);
    console.put_text("CA");
    console.set_color(15);
    console.put_text("NA");
    console.set_color(4);
    console.put_line("DA");
    console.set_color(7);
    console.locate(10, 63);
    console.put_line("10 provinces");
    console.locate(11, 62);
    console.put_line("3 territories");
}

void play_opening(Console& console) {
    console.play_tune(kOpeningA);
    console.play_tune(kOpeningG);
    for (int i = 0; i < kCPairs; ++i) {
        console.play_tune(kLowC);
        console.play_tune(kHighC);
    }
}

void draw_credit_frame(Console& console, int frame) {
    console.locate(kCreditRow, kCreditCol);
    for (std::size_t k = 0; k < kCredit.size(); ++k) {
        console.set_color(kColourCycle[(k + static_cast<std::size_t>(frame)) % kColourCycle.size()]);
        console.put_text(kCredit[k]);
    }
}

}  // namespace

void draw_screen_frame(Console& console) { draw_frame(console); }

void show_title_screen(Console& console) {
    draw_frame(console);
    draw_banner(console);
    draw_countries(console);
    console.locate(1, 1);
    play_opening(console);

    console.locate(16, 35);
    console.put_line("Written  by:");
    console.set_color(13);
    console.locate(kCreditRow, 31);
    console.put_line(char_of(17));
    console.locate(kCreditRow, 50);
    console.put_line(char_of(16));
    console.set_color(7);
    console.locate(20, 28);
    console.put_line("Press any key to continue.");
    console.locate(22, 23);
    console.put_line("And do not ask where the any key is.");

    // The keyboard is looked at once per cycle of six frames; the rests after frames 0
    // to 4 set the pace, and frame 5 gives way to frame 0 at once.
    constexpr int kFrames = static_cast<int>(kColourCycle.size());
    while (console.poll_key().empty()) {
        for (int frame = 0; frame < kFrames; ++frame) {
            draw_credit_frame(console, frame);
            if (frame + 1 < kFrames) console.play_tune(kFrameRest);
        }
    }
}

}  // namespace vorandexis
