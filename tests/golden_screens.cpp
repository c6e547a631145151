// The golden screens: each screen of the program a user meets, run in memory on the
// fake clock and decoded by the test terminal, against its text and colour files in
// tests/golden/ (tests/golden/README.md says how they read). Every screen is also drawn
// with 24-bit colour, which must decode to the same files.
//
//   golden_screens --check DIR     every screen against its files; exit 1 on a difference
//   golden_screens --write DIR     the files written anew from what the terminal shows
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "program/title_screen.hpp"
#include "support/golden_files.hpp"
#include "support/program_run.hpp"
#include "support/session.hpp"
#include "support/test_terminal.hpp"

namespace {

using namespace vorandexis;
using namespace vorandexis::testing;
using std::chrono::milliseconds;

// Every note of the opening tunes is a tone and a silence.
constexpr std::size_t kOpeningParts = 2 * (2 + 2 * 35);

// The title screen alone, until it waits for a key the script does not hold.
void title(Session& run) {
    try {
        run.console.clear_screen();
        show_title_screen(run.console);
    } catch (const ScriptExhausted&) {
    }
}

struct Golden {
    std::string name;
    // The terminal showing the screen, drawn in the given mode.
    std::function<TestTerminal(RenderOptions)> show;
};

TestTerminal title_credit_frame(RenderOptions mode, int frame) {
    Session run(mode);
    // Frames 0 to 4 each stand for a rest; a key in the first cycle ends it on frame 5.
    run.terminal.type("k", run.clock.now() + (frame == 5 ? milliseconds(3500) : std::chrono::seconds(20)));
    title(run);
    if (frame == 5) return run.shown();
    return run.shown({}, run.tones.handed_at.at(kOpeningParts + static_cast<std::size_t>(frame)));
}

TestTerminal program_after(RenderOptions mode, std::vector<std::string> keys, TerminalSize size = {}) {
    Session run(mode, size);
    for (std::string& k : keys) run.terminal.type(std::move(k));
    run_session(run);
    return run.shown();
}

std::vector<Golden> goldens() {
    std::vector<Golden> out;
    out.push_back({"title-before-the-tunes", [](RenderOptions mode) {
                       Session run(mode);
                       run.terminal.type("k", run.clock.now() + std::chrono::seconds(1));
                       title(run);
                       return run.shown({}, run.tones.handed_at.at(0));
                   }});
    out.push_back({"title-after-the-tunes", [](RenderOptions mode) {
                       Session run(mode);
                       // A key during the tunes ends the title screen before the credit.
                       run.terminal.type("k", run.clock.now() + std::chrono::seconds(1));
                       title(run);
                       return run.shown();
                   }});
    for (int frame = 0; frame < 6; ++frame) {
        out.push_back({"title-credit-frame-" + std::to_string(frame),
                       [frame](RenderOptions mode) { return title_credit_frame(mode, frame); }});
    }
    out.push_back({"help-panel", [](RenderOptions mode) { return program_after(mode, {" "}); }});
    // A first page of each layout: the state heading (over several pages), none
    // (Alaska), the district, a US territory, a province, a Canadian territory.
    for (const char* code : {"CA", "AK", "DC", "PR", "ON", "NT"}) {
        std::string reply = code;
        out.push_back({"listing-" + reply, [reply](RenderOptions mode) {
                           std::vector<std::string> keys = {" "};
                           for (char c : reply) keys.emplace_back(1, c);
                           keys.emplace_back("\r");
                           return program_after(mode, keys);
                       }});
    }
    out.push_back({"rejection-banner", [](RenderOptions mode) { return program_after(mode, {" ", "z", "z", "\r"}); }});
    // On 24 rows the screen without its bottom border.
    out.push_back({"help-panel-80x24", [](RenderOptions mode) { return program_after(mode, {" "}, {24, 80}); }});
    for (const TerminalSize size : {TerminalSize{23, 80}, TerminalSize{10, 40}}) {
        out.push_back({"small-terminal-" + std::to_string(size.cols) + "x" + std::to_string(size.rows),
                       [size](RenderOptions mode) { return program_after(mode, {}, size); }});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view how = argc == 3 ? argv[1] : "";
    if (how != "--check" && how != "--write") {
        std::fputs("usage: golden_screens --check|--write DIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[2];
    int failures = 0;
    for (const Golden& g : goldens()) {
        const TestTerminal shown = g.show(RenderOptions{true, false});
        const TestTerminal exact = g.show(RenderOptions{true, true});
        std::string problems = shown.faults() + exact.faults();
        if (exact.text() != shown.text() || exact.colours() != shown.colours())
            problems += "24-bit colour shows another screen than 16 colours\n";
        if (how == "--write") {
            if (!write_golden(shown, g.name, dir)) {
                std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), g.name.c_str());
                return 1;
            }
        } else {
            problems += golden_differences(shown, g.name, dir);
        }
        if (problems.empty()) {
            std::printf("ok - %s\n", g.name.c_str());
        } else {
            ++failures;
            std::printf("not ok - %s\n%s", g.name.c_str(), problems.c_str());
        }
    }
    if (failures > 0 && how == "--check")
        std::printf(
            "%d screens differ; if the change is meant, rewrite them (cmake --build BUILD --target "
            "golden_screens_write) and review the diff\n",
            failures);
    return failures == 0 ? 0 : 1;
}
