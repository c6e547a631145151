// What a terminal smaller than the screen shows in its place: the size the program
// needs and the size the terminal has, fitted into whatever space there is.
#pragma once

#include <string>

#include "terminal/renderer.hpp"
#include "terminal/terminal.hpp"

namespace vorandexis {

// The terminal has room for the screen: 80x25, or 80x24, where the frame's bottom
// border is left off.
bool fits_screen(TerminalSize size);

// The bytes that blank a terminal of `size` and write the notice on it, centred: plain
// ASCII in light grey on black as the screen's own texts are (in the terminal's colour
// mode), every position absolute, nothing past its last column or row. The longest
// wording that fits whole is taken, wrapped at blanks; where even the shortest does
// not fit, it is cut.
std::string small_terminal_notice(TerminalSize size, const RenderOptions& mode = {});

}  // namespace vorandexis
