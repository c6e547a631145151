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

#include "screen/cp437.hpp"
#include "support/program_run.hpp"
#include "support/session.hpp"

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
    support::Session session(RenderOptions{.utf8 = true});
    int first = 1;
    Clock::time_point at = Clock::time_point::min();
    if (argc > 1 && std::string_view(argv[1]).starts_with("--at=")) {
        at = session.clock.now() + std::chrono::milliseconds(std::atoi(argv[1] + 5));
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--pause") session.terminal.pause();
        else session.terminal.type(argv[i], at);
    }
    support::run_session(session);
    const support::RecordingToneOutput& tones = session.tones;
    std::string text = "[";
    std::string colours = "[";
    for (int r = 1; r <= kRows; ++r) {
        std::string row;
        std::string looks;
        for (int c = 1; c <= kCols; ++c) {
            const Cell cell = session.screen().cell(r, c);
            append_utf8(row, cp437_to_unicode(cell.ch));
            char look[3];
            // A blank shows only its background.
            const bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xFF;
            std::snprintf(look, sizeof look, "%02x", blank ? background_of(cell.attr) << 4 : cell.attr);
            looks += look;
        }
        if (r > 1) {
            text += ',';
            colours += ',';
        }
        text += quoted(row);
        colours += quoted(looks);
    }
    std::string parts = "[";
    for (const TonePart& part : tones.parts) {
        if (parts.size() > 1) parts += ',';
        const Clock::time_point zero = tones.parts.front().start;
        parts += '[';
        parts += std::to_string(ms(part.start - zero));
        parts += ',';
        parts += std::to_string(ms(part.end - zero));
        parts += ',';
        parts += std::to_string(part.divisor);
        parts += ']';
    }
    std::printf("{\"text\":%s],\"colours\":%s],\"tones\":%s]}\n", text.c_str(), colours.c_str(), parts.c_str());
    return 0;
}
