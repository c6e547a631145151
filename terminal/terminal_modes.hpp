// The terminal modes the program runs in: the one place that makes the bytes entering,
// leaving and restoring them, and says what state each leaves the terminal in. The
// POSIX terminal (and any other) writes these bytes, the renderer starts from the state
// they leave, the small-terminal notice blanks the terminal with the renderer's clear,
// and the tests' terminal is entered with the same bytes. The modes are entered by one
// string and left by one string; the restore string is also what the signal handlers
// write, so it is a constant and needs no allocation.
//
// Every sequence the program sends (few and plain ones, which every terminal that
// emulates a VT100 with xterm's extensions knows):
//   ESC [?1049h  alternate screen on: what the terminal showed before stays untouched
//   ESC [?1049l  alternate screen off: the shell's screen comes back
//   ESC ( B      ASCII in G0 (where the renderer uses the line-drawing set, ESC ( 0)
//   ESC [?7l     autowrap off: a glyph in column 80 must not wrap or scroll the screen
//   ESC [?7h     autowrap on again for the shell
//   ESC [?25l    cursor hidden (it shows only while a reply is read)
//   ESC [?25h    cursor visible
//   ESC [?2004h  bracketed paste on: a paste arrives between ESC [200~ and ESC [201~
//   ESC [?2004l  bracketed paste off again for the shell
//   ESC [n q     cursor shape (DECSCUSR): 3 underline, 1 block in insert mode,
//                0 the terminal's default at exit
//   ESC [r;cH    cursor to row r, column c (CUP); ESC [H to the top-left corner
//   ESC [2J      erase the whole display (after a resize, anything outside 80x25 too)
//   ESC [0;...m  colours (SGR), always from a reset so no attribute is left over:
//                5 blink, 30-37 and 90-97 foreground, 40-47 background
//   ESC [0m      colours back to the terminal's default
//   BEL          the beep
//   CR LF        line ends when the last screen is printed back on the shell's screen
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorandexis {

// What a string of modes leaves the terminal in.
struct ModesState {
    bool alternate_screen = false;
    bool autowrap = true;
    bool bracketed_paste = false;
    // Whether the cursor shows; none where the string leaves it as it was.
    std::optional<bool> cursor_visible;
    // G0 is known to hold ASCII; a string that does not say leaves it as it was.
    bool ascii_in_g0 = false;
    // The terminal's own default colours are in force; otherwise whatever was.
    bool default_colours = false;
    friend bool operator==(const ModesState&, const ModesState&) = default;
};

// A string of modes and the state it leaves.
struct ModeString {
    std::string_view bytes;
    ModesState leaves;
};

// Alternate screen, autowrap off, cursor hidden, bracketed paste on.
inline constexpr std::string_view kEnterModes = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[?2004h";

// The program's modes, written when the terminal is taken (and again after a stop): the
// cursor hidden, the character set and the colours as the shell left them.
inline constexpr ModeString kEnter{kEnterModes, ModesState{true, false, true, false, false, false}};

// Everything back as the shell expects it: the shell's screen back, ASCII in G0,
// bracketed paste off, colours reset, autowrap on, the default cursor shape, the cursor
// visible. Written before a job-control stop and on a signal that ends the program. The
// shell's screen comes first: if a stalled terminal takes only part of the string, that
// part matters most. ASCII comes next: a signal may cut an update short while the
// line-drawing set is in G0, and the shell's text would then show as lines.
inline constexpr std::string_view kRestoreModes = "\x1b[?1049l\x1b(B\x1b[?2004l\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h";

// The parts of kRestoreModes for the end of a normal exit, which prints the last screen
// back on the shell's screen in between, while autowrap is still off. An exit is never
// inside an update, and the last screen leaves ASCII in G0 itself.
inline constexpr std::string_view kLeaveAlternateScreen = kRestoreModes.substr(0, 8);
inline constexpr std::string_view kAsciiInG0 = kRestoreModes.substr(8, 3);
inline constexpr std::string_view kResetModes = kRestoreModes.substr(11);
static_assert(kLeaveAlternateScreen == "\x1b[?1049l" && kAsciiInG0 == "\x1b(B");

// The modes as the shell expects them, with its cursor shown in default colours.
inline constexpr ModeString kRestore{kRestoreModes, ModesState{false, true, false, true, true, true}};

// What a terminal writes when the program ends: the shell's screen back first, with its
// cursor where the shell left it; the last screen printed there while autowrap is still
// off, so that a full row on an 80-column terminal does not wrap before its line end;
// then the rest of the modes reset. It leaves the state of kRestore.
std::string leave_modes(std::string_view last_screen);

// Blank the whole terminal in black, cursor to the top-left corner.
inline constexpr std::string_view kClearBlack = "\x1b[0;40m\x1b[H\x1b[2J";
// The same with 24-bit colour: the palette's black, so that cleared cells and cells
// drawn black look the same on a terminal whose own black is not 000000.
inline constexpr std::string_view kClearBlackExact = "\x1b[0;48;2;0;0;0m\x1b[H\x1b[2J";
// The clear for a terminal with or without 24-bit colour.
constexpr std::string_view clear_black(bool true_colour) { return true_colour ? kClearBlackExact : kClearBlack; }

inline constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";
inline constexpr std::string_view kCursorHidden = "\x1b[?25l";
inline constexpr std::string_view kCursorVisible = "\x1b[?25h";
inline constexpr std::string_view kCursorUnderline = "\x1b[3 q";
inline constexpr std::string_view kCursorBlock = "\x1b[1 q";

}  // namespace vorandexis
