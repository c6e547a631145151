// The golden screens' files (tests/golden/README.md): what the test terminal shows
// against the glyph, foreground and background files of a screen, and writing them anew.
#pragma once

#include <string>

#include "test_terminal.hpp"

namespace vorandexis::testing {

// Where the golden files of the source tree are.
inline constexpr const char* kGoldenDir = VORANDEXIS_GOLDEN_DIR;

// "" when the terminal shows the screen `name` of `dir` glyph for glyph and colour for
// colour; else the first rows that differ.
std::string golden_differences(const TestTerminal& shown, const std::string& name, const std::string& dir = kGoldenDir);
// Writes the screen's three files; false when they cannot be written.
bool write_golden(const TestTerminal& shown, const std::string& name, const std::string& dir);

}  // namespace vorandexis::testing
