// The first screen: the frame that stays for the whole run, the VORANDEXIS banner, the
// two countries, the tunes, and the credit cycling through colours until a key.
#pragma once

#include "console/console.hpp"

namespace vorandexis {

// Returns once a key has been pressed; the key is taken and shown nowhere. Background
// 0 is in force on return.
void show_title_screen(Console& console);

// The frame alone, in its colour, as the title screen draws it first: for a start that
// goes straight to the help panel, which wipes only inside it.
void draw_screen_frame(Console& console);

}  // namespace vorandexis
