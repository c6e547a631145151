// For the page's tests: runs the program in memory, on the clock that jumps when slept
// on, and prints as one JSON object the screen it then shows, as the page's tests compare
// it with the golden screens ("text", and "colours" as two hex digits a cell, a string per
// row), and every tone handed to the sound output ("tones": start and end in
// milliseconds from the first, and the divisor).
//
//   session_dump [--at=MS] KEYS...
//
// Each argument is typed on its own, as its bytes, but "--pause": a second of nothing
// (after a lone Esc, say); with --at they arrive that many milliseconds after the start
// (after the title's tunes, say), else at once.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "program/program.hpp"
#include "screen/cp437.hpp"
#include "support/fake_clock.hpp"
#include "support/fake_terminal.hpp"
#include "support/recording_tone_output.hpp"

namespace {

// A JSON string of the UTF-8 text `s` (no control characters come into it here but
// the ones escaped).
std::string quoted(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

double ms(vorandexis::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    using namespace vorandexis;
    namespace support = vorandexis::testing;
    support::FakeClock clock;
    support::FakeTerminal terminal(clock);
    support::RecordingToneOutput tones(clock);
    int first = 1;
    Clock::time_point at = Clock::time_point::min();
    if (argc > 1 && std::string_view(argv[1]).starts_with("--at=")) {
        at = clock.now() + std::chrono::milliseconds(std::atoi(argv[1] + 5));
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--pause") terminal.pause();
        else terminal.type(argv[i], at);
    }
    Console console(terminal, clock, tones, ConsoleOptions{KeyDecoder::kEscTimeout, RenderOptions{.utf8 = true}});
    try {
        run_program(console);
    } catch (const ProgramExit&) {
    } catch (const support::ScriptExhausted&) {
    }
    std::string text = "[";
    std::string colours = "[";
    for (int r = 1; r <= kRows; ++r) {
        std::string row;
        std::string looks;
        for (int c = 1; c <= kCols; ++c) {
            const Cell cell = console.screen().cell(r, c);
            append_utf8(row, cp437_to_unicode(cell.ch));
            char look[3];
            // A blank shows only its background.
            const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xFF;
            std::snprintf(look, sizeof look, "%02x", blank ? background_of(cell.attr) << 4 : cell.attr);
            looks += look;
        }
        text += (r > 1 ? "," : "") + quoted(row);
        colours += (r > 1 ? "," : "") + quoted(looks);
    }
    std::string parts = "[";
    for (const TonePart& part : tones.parts) {
        if (parts.size() > 1) parts += ',';
        const Clock::time_point zero = tones.parts.front().start;
        parts += "[" + std::to_string(ms(part.start - zero)) + "," + std::to_string(ms(part.end - zero)) + "," +
                 std::to_string(part.divisor) + "]";
    }
    std::printf("{\"text\":%s],\"colours\":%s],\"tones\":%s]}\n", text.c_str(), colours.c_str(), parts.c_str());
    return 0;
}
