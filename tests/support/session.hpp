// A console wired to the in-memory terminal, the fake clock and a tone output that records,
// so whole sessions run in-process.
#pragma once

#include "console/console.hpp"
#include "fake_clock.hpp"
#include "fake_terminal.hpp"
#include "recording_tone_output.hpp"

namespace vorandexis::testing {

struct Session {
    FakeClock clock;
    FakeTerminal terminal{clock};
    RecordingToneOutput tones{clock};
    Console console{terminal, clock, tones};

    const Screen& screen() const { return console.screen(); }
};

}  // namespace vorandexis::testing
