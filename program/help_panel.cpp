// The help panel: the wipe inside the frame, the instruction lines, the prompt line as
// first drawn, and the codes offered in white.
#include "program/help_panel.hpp"

#include <array>
#include <string_view>

#include "program/prompt_texts.hpp"
#include "screen/cp437_text.hpp"

namespace vorandexis {

namespace {

constexpr std::array<std::string_view, 7> kInstructions = {
    "For the US district and territories use DC for Washington, DC, AS for American",
    "Samoa, GU for Guam, NMI for Northern Mariana Islands, PR for Puerto Rico, and",
    "VI for US Virgin Islands. Use the two letter postal code for the 50 US states.",
    "For the Candian provinces use AB for Alberta, BC for British Columbia, MB for",
    "Manitoba, NB for New Brunswick, NL for Newfoundland and Labrador, NS for Nova",
    "Scotia, ON for Ontario, PE for Prince Edward Island, QC for Quebec, SK for",
    "Saskatchewan, NT for Northwest Territories, NU for Nunavut, and YT for Yukon.",
};
constexpr int kFirstInstructionRow = 2;

struct Highlight {
    int row;
    int col;
    std::string_view text;
};

// Each code where the panel offers it ("use DC for"), not inside a place name.
constexpr std::array<Highlight, 20> kHighlights = {{
    {2, 42, "DC"}, {2, 65, "AS"}, {3, 9, "GU"},  {3, 22, "NMI"}, {3, 56, "PR"}, {4, 2, "VI"},  {5, 32, "AB"},
    {5, 48, "BC"}, {5, 73, "MB"}, {6, 12, "NB"}, {6, 34, "NL"},  {6, 68, "NS"}, {7, 10, "ON"}, {7, 26, "PE"},
    {7, 55, "QC"}, {7, 70, "SK"}, {8, 16, "NT"}, {8, 46, "NU"},  {8, 66, "YT"}, {9, 8, "000"},
}};

constexpr std::string_view kExitText = "Enter 000 to exit.               ";

}  // namespace

void show_help_panel(Console& console) {
    // Columns 2 to 78 of rows 2 to 24; column 79 still holds the frame's blank.
    constexpr auto kWipe = repeated<77>(cp437(" "));
    for (int row = 2; row <= 24; ++row) {
        console.locate(row, 2);
        console.put_text(kWipe);
    }
    console.set_color(7);
    for (std::size_t i = 0; i < kInstructions.size(); ++i) {
        console.locate(kFirstInstructionRow + static_cast<int>(i), 2);
        console.put_line(kInstructions[i]);
    }
    console.set_color(7);
    console.locate(prompt_text::kRow, 2);
    console.put_text(kExitText);
    console.set_color(14);
    console.put_text(prompt_text::kField);
    console.put_text(char_of(17));
    console.put_line(prompt_text::kEnterTail);
    console.set_color(15);
    for (const Highlight& h : kHighlights) {
        console.locate(h.row, h.col);
        console.put_line(h.text);
    }
}

}  // namespace vorandexis
