// Fuzzes a whole session on the scripted terminal: arbitrary keys in arbitrary bursts,
// with pauses and repaint requests, from the title screen on. The program ends through
// "000" or a break with status 0, or waits for more keys than there are; it never
// crashes or hangs, and the terminal always shows what the program drew.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/checks.hpp"
#include "support/program_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorandexis;
    FuzzedDataProvider input(data, size);
    vorandexis::testing::Session session;
    for (int burst = 0; burst < 64 && input.remaining_bytes() > 0; ++burst) {
        switch (input.ConsumeIntegralInRange(0, 7)) {
            case 0: session.terminal.pause(std::chrono::milliseconds(input.ConsumeIntegralInRange(1, 5000))); break;
            case 1: session.terminal.request_repaint(); break;
            default: session.terminal.type(input.ConsumeRandomLengthString(64)); break;
        }
    }
    // A key after a quiet spell ends the title screen whatever came before, so the
    // session always reaches a wait that needs a key the script does not hold.
    session.terminal.pause();
    session.terminal.type("x");

    const vorandexis::testing::RunResult result = vorandexis::testing::run_session(session);
    if (result.ended) fuzz::check(result.status == 0, "the program ended with another status than 0");
    const Screen& screen = session.screen();
    fuzz::check(screen.row() >= 1 && screen.row() <= kRows && screen.col() >= 1 && screen.col() <= kCols + 1,
                "the cursor left the screen");
    fuzz::check_empty(vorandexis::testing::terminal_shows(session), "the end of the session");
    return 0;
}
