// The page's terminal and clock over the functions the page gives the program
// (library.js): write, wait, take and finish.
#include "platform/web/web_terminal.hpp"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "terminal/terminal_modes.hpp"

extern "C" {
void vorandexis_terminal_write(const char* bytes, std::size_t size);
// Returns once input is queued or `timeout_ms` passed (negative: no time-out at all).
void vorandexis_terminal_wait(double timeout_ms);
// Moves up to `capacity` queued input bytes to `buffer`; how many it moved.
std::size_t vorandexis_terminal_take(char* buffer, std::size_t capacity);
void vorandexis_terminal_finish();
}

namespace vorandexis {

Clock::time_point PageClock::now() const {
    return time_point(
        std::chrono::duration_cast<duration>(std::chrono::duration<double, std::milli>(emscripten_get_now())));
}

void PageClock::sleep_until(time_point t) {
    for (;;) {
        const time_point at = now();
        if (at >= t) return;
        vorandexis_terminal_wait(std::chrono::duration<double, std::milli>(t - at).count());
    }
}

WebTerminal::WebTerminal() { write(kEnterModes); }

void WebTerminal::write(std::string_view bytes) { vorandexis_terminal_write(bytes.data(), bytes.size()); }

TerminalInput WebTerminal::read(std::optional<Moment> deadline) {
    double timeout_ms = -1;
    if (deadline)
        timeout_ms = std::max(0.0, std::chrono::duration<double, std::milli>(*deadline - PageClock().now()).count());
    vorandexis_terminal_wait(timeout_ms);
    TerminalInput input;
    // As much as a POSIX read brings at once: a flood of pasted text comes in pieces,
    // and the screen is brought up to date between them.
    input.bytes.resize(4096);
    input.bytes.resize(vorandexis_terminal_take(input.bytes.data(), input.bytes.size()));
    return input;
}

void WebTerminal::finish(std::string_view) {
    write(kBracketedPasteOff);
    write(kCursorHidden);
    // Hands the thread back for good: the page ends the run here.
    vorandexis_terminal_finish();
}

}  // namespace vorandexis
