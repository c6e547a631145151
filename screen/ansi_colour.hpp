// The PC's colours as ANSI terminals number them, for the renderer and for the coloured
// answers from the shell alike.
#pragma once

namespace vorandexis {

// The ANSI number (0 to 7) of a PC colour's low three bits: the PC counts blue, green and
// red as bits 0, 1 and 2, ANSI counts red, green and blue.
constexpr int ansi_colour(int pc) {
    constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsiOf[pc & 7];
}

// The SGR parameter of a PC foreground (0 to 15): 30 to 37, the bright colours 90 to 97
// rather than bold, which changes the font on many terminals.
constexpr int ansi_foreground(int pc) { return (pc < 8 ? 30 : 90) + ansi_colour(pc); }
// The SGR parameter of a PC background (0 to 7).
constexpr int ansi_background(int pc) { return 40 + ansi_colour(pc); }

}  // namespace vorandexis
