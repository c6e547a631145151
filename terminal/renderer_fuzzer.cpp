// Fuzzes the renderer against the test terminal: after any changes to
// the screen model, presented in any batches, with the terminal scrambled and the
// renderer told to forget what it showed, the terminal shows the model cell for cell.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/checks.hpp"
#include "support/test_terminal.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_modes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorandexis;
    FuzzedDataProvider input(data, size);
    Screen screen;
    Renderer renderer;
    vorandexis::testing::TestTerminal terminal;
    terminal.feed(kEnter.bytes);
    terminal.feed(renderer.present(screen));
    vorandexis::fuzz::check_empty(terminal.check(screen), "the first present");

    for (int round = 0; round < 200 && input.remaining_bytes() > 0; ++round) {
        const int changes = input.ConsumeIntegralInRange(1, 8);
        for (int i = 0; i < changes; ++i) {
            switch (input.ConsumeIntegralInRange(0, 9)) {
                case 0:
                    screen.set_color(input.ConsumeIntegralInRange(0, 31), input.ConsumeIntegralInRange(0, 15));
                    break;
                case 1: screen.set_color(input.ConsumeIntegralInRange(0, 31)); break;
                case 2:
                    screen.locate(input.ConsumeIntegralInRange(1, kRows), input.ConsumeIntegralInRange(1, kCols));
                    break;
                case 3:
                case 4: screen.put_text(input.ConsumeRandomLengthString(100)); break;
                case 5:
                    screen.write_cell(input.ConsumeIntegralInRange(1, kRows), input.ConsumeIntegralInRange(1, kCols),
                                      input.ConsumeIntegral<std::uint8_t>());
                    break;
                case 6: screen.set_cursor_shape(static_cast<CursorShape>(input.ConsumeIntegralInRange(0, 2))); break;
                case 7: screen.put_line(input.ConsumeRandomLengthString(20)); break;
                case 8: screen.line_end(); break;
                default:
                    if (input.ConsumeIntegralInRange(0, 7) == 0) screen.clear();
                    break;
            }
        }
        if (input.ConsumeIntegralInRange(0, 15) == 0) {
            // A resize: the terminal shows anything until everything is drawn again.
            terminal.scramble();
            renderer.invalidate();
        }
        terminal.feed(renderer.present(screen));
        vorandexis::fuzz::check_empty(terminal.check(screen), "a round of changes");
    }
    // Nothing changed, nothing to send.
    vorandexis::fuzz::check(renderer.present(screen).empty(), "a present without changes sent bytes");
    return 0;
}
