// The whole life of the program: title screen, help panel, then the prompt-and-dispatch
// loop until the reply "000".
#pragma once

#include <string_view>

#include "console/console.hpp"
#include "data/listing_model.hpp"

namespace vorandexis {

struct ProgramOptions {
    // false: straight to the help panel and the prompt inside the frame, without the
    // title screen and its tunes.
    bool title = true;
};

// Never returns: the program ends through end_program.
[[noreturn]] void run_program(Console& console, ProgramOptions options = {});

// Row 9: "Enter 000 to exit." and the input field, each piece in its own colour.
void draw_prompt_line(Console& console);
// The big "UH-UH !!" over the result area, for a reply that selects nothing.
void show_rejection_banner(Console& console);

}  // namespace vorandexis
