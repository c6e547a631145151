// What the user's terminal shows after a scripted session: the bytes the fake terminal
// was given, with their moments, decoded by the test terminal.
#pragma once

#include <optional>

#include "fake_terminal.hpp"
#include "test_terminal.hpp"

namespace vorandexis::testing {

// The terminal after the bytes written up to moment `until` (all of them without one),
// scrambled at moment `scrambled` (as a resize may leave it), so that only what was
// drawn after that counts.
inline TestTerminal shown(const FakeTerminal& terminal, std::optional<Clock::time_point> scrambled = {},
                          std::optional<Clock::time_point> until = {}) {
    TestTerminal vt;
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

}  // namespace vorandexis::testing
