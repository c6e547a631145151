// Runs the whole program on a session until it ends or waits for keys the script
// does not hold, and checks what the session's terminal was made to show.
#pragma once

#include <string>
#include <string_view>

#include "data/region_table.hpp"
#include "program/listing_renderer.hpp"
#include "program/program.hpp"
#include "session.hpp"
#include "test_terminal.hpp"

namespace vorandexis::testing {

struct RunResult {
    bool ended = false;  // through end_program, rather than by running out of keys
    int status = -1;
};

inline RunResult run_session(Session& session) {
    try {
        run_program(session.console);
    } catch (const ProgramExit& exit) {
        return {true, exit.status};
    } catch (const ScriptExhausted&) {
    }
    return {};
}

// What show_listing alone draws of a region on a blank screen, given the keys for its
// waits between pages: the picture the program must show in its result area.
inline Screen listing_alone(std::string_view code, const std::string& keys = "") {
    Session reference;
    reference.terminal.type(keys);
    const RegionListing* region = find_region(code);
    // No region: the blank screen, which no listing matches.
    if (region == nullptr) return reference.screen();
    try {
        show_listing(reference.console, *region);
    } catch (const ScriptExhausted&) {
    }
    return reference.screen();
}

// Decodes everything the session wrote to its terminal, from the modes entered on, as
// the user's terminal would, and compares it with the model: the cells, the colours and
// the cursor; "" when they agree. The bell rings and shows nothing, so it is left out.
// After end_program the modes are left, and the last screen stands on the shell's
// screen, each row a line of its own, in the model's cells.
inline std::string terminal_shows(const Session& session) {
    std::string bytes = session.terminal.output();
    std::erase(bytes, '\a');
    TestTerminal vt;
    vt.feed(bytes);
    if (!session.terminal.finished()) return vt.check(session.screen());

    std::string wrong = vt.faults() + vt.cells_differ(session.screen());
    if (vt.modes() != kShellModes) wrong += "the modes are not the shell's\n";
    if (vt.lines_.size() != static_cast<std::size_t>(kRows) + 1)
        return wrong + std::to_string(vt.lines_.size()) + " lines on the shell's screen\n";
    int differ = 0;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            const VCell& got = vt.lines_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
            if (got != expected(session.screen().cell(r, c))) ++differ;
        }
    }
    if (differ > 0) wrong += std::to_string(differ) + " cells differ on the shell's screen\n";
    return wrong;
}

}  // namespace vorandexis::testing
