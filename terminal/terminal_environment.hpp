// What the environment says about the user's terminal: whether it can show a full
// screen, its character set and colours, and the user's Esc time-out.
#pragma once

#include <chrono>

#include "terminal/key_decoder.hpp"

namespace vorandexis {

// Looks up an environment variable; nullptr when it is not set (std::getenv in the
// program, a table in tests).
using EnvironmentLookup = const char* (*)(const char* name);

// TERM names a terminal that can show a full screen (not unset, "dumb" or "unknown").
bool is_full_screen_terminal(const char* term);
// The locale's character set is UTF-8 (LC_ALL, then LC_CTYPE, then LANG).
bool locale_is_utf8(EnvironmentLookup env);
// COLORTERM announces 24-bit colour.
bool announces_true_colour(const char* colorterm);
// ESCDELAY in milliseconds, as curses programs read it: digits only, 0 to 1000 (more
// is taken as 1000); the default (50 ms) when unset, empty, or anything but digits
// (a sign, a unit, blanks).
std::chrono::milliseconds esc_timeout_from(const char* escdelay);

// Plain text from the shell may be coloured: standard output is a terminal, NO_COLOR is
// unset or empty, and TERM names a terminal that takes colours (set, and not "dumb").
bool shell_colour_wanted(bool stdout_is_terminal, EnvironmentLookup env);

}  // namespace vorandexis
