// For the tests in a real terminal: runs the program in memory on the keys given and
// prints the screen it then shows, cell by cell, as a terminal in the given mode must
// show it. Each argument after the mode is typed on its own, as a user would.
//
//   screen_dump utf8|narrow[,truecolour] KEYS...
//
// One line per row, 80 cells each: "GLYPH FG BG BLINK" separated by tabs, GLYPH as hex
// of the Unicode character, FG and BG the SGR colour (30-37, 90-97, 40-47, or R;G;B).
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "program/program.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_terminal.hpp"
#include "support/recording_tone_output.hpp"
#include "support/test_terminal.hpp"

namespace {

std::string colour(int code) {
    if (code & vorandexis::testing::kRgb) {
        const int rgb = code & 0xFFFFFF;
        return std::to_string(rgb >> 16) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF);
    }
    return std::to_string(code);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vorandexis;
    namespace support = vorandexis::testing;
    if (argc < 2) {
        std::fputs("usage: screen_dump utf8|narrow[,truecolour] KEYS...\n", stderr);
        return 2;
    }
    const std::string_view mode_name = argv[1];
    RenderOptions mode;
    mode.utf8 = mode_name.starts_with("utf8");
    mode.true_colour = mode_name.ends_with(",truecolour");

    support::FakeClock clock;
    support::FakeTerminal terminal(clock);
    support::RecordingToneOutput tones(clock);
    for (int i = 2; i < argc; ++i) terminal.type(argv[i]);
    Console console(terminal, clock, tones, ConsoleOptions{KeyDecoder::kEscTimeout, mode});
    try {
        run_program(console);
    } catch (const ProgramExit&) {
    } catch (const support::ScriptExhausted&) {
    }
    for (int r = 1; r <= kRows; ++r) {
        std::string line;
        for (int c = 1; c <= kCols; ++c) {
            const support::VCell cell = support::expected(console.screen().cell(r, c), mode);
            char glyph[16];
            std::snprintf(glyph, sizeof glyph, "%X", static_cast<unsigned>(cell.glyph));
            if (c > 1) line += '\t';
            line += std::string(glyph) + " " + colour(cell.fg) + " " + colour(cell.bg) + " " + (cell.blink ? "1" : "0");
        }
        std::puts(line.c_str());
    }
    return 0;
}
