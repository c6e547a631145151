// One console session in memory: the scripted terminal, the fake clock and a tone output
// that records, wired to a console in the render mode asked for, at 80x25 or the window
// size given. Every in-process run starts from it: the tests, the golden screens, the
// tools beside the tests and the micro-benchmarks.
#pragma once

#include <optional>

#include "console/console.hpp"
#include "fake_clock.hpp"
#include "fake_terminal.hpp"
#include "recording_tone_output.hpp"
#include "test_terminal.hpp"

namespace vorandexis::testing {

struct Session {
    explicit Session(ConsoleOptions options = {}, TerminalSize size = {}) : options(options), window(size) {
        terminal.set_size(size);
    }
    explicit Session(RenderOptions mode, TerminalSize size = {})
        : Session(ConsoleOptions{KeyDecoder::kEscTimeout, mode}, size) {}

    ConsoleOptions options;
    TerminalSize window;  // the size the session began at
    FakeClock clock;
    FakeTerminal terminal{clock};
    RecordingToneOutput tones{clock};
    Console console{terminal, clock, tones, options};

    const Screen& screen() const { return console.screen(); }

    // What the user's terminal shows, in the session's mode and the size it began at, after the bytes
    // written up to moment `until` (all of them without one), scrambled at moment
    // `scrambled` (as a resize may leave it), so that only what was drawn after that counts.
    TestTerminal shown(std::optional<Clock::time_point> scrambled = {},
                       std::optional<Clock::time_point> until = {}) const {
        TestTerminal vt(options.render, window);
        bool scrambled_yet = false;
        for (const FakeTerminal::Written& w : terminal.log()) {
            if (until && w.at > *until) break;
            if (scrambled && !scrambled_yet && w.at >= *scrambled) {
                vt.scramble();
                scrambled_yet = true;
            }
            vt.feed(w.bytes);
        }
        if (scrambled && !scrambled_yet) vt.scramble();
        return vt;
    }
};

}  // namespace vorandexis::testing
