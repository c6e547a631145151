/*
 * Opens the terminal, builds a console from it with a clock and a tone output, runs the program on
 * it and turns a ProgramExit into its status.
 */
#include "app/full_screen.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/program.hpp"
#include "app/terminal_environment.hpp"
#include "console/console.hpp"
#include "console/sound/tone_output_device.hpp"
#include "console/terminal/posix_terminal.hpp"

namespace vorandexis {

int run_full_screen(const FullScreenOptions& options) {
    std::unique_ptr<PosixTerminal> terminal = PosixTerminal::open();
    if (!terminal) {
        std::fputs("vorandexis: needs a terminal on standard input and output\n", stderr);
        return 2;
    }
    SteadyClock clock;
    // The terminal, clock and tones are declared outside the try block so that they outlive the
    // console, which is destroyed first when an exception leaves run_program.
    std::unique_ptr<ToneOutput> tones =
        options.mute ? std::make_unique<SilentToneOutput>() : open_tone_output_on_first_tone();
    try {
        Console console(*terminal, clock, *tones, console_options_from(+[](const char* name) -> const char* {
                            return std::getenv(name);
                        }));
        run_program(console);
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const TerminalClosed&) {
        // The terminal hung up or the input ended: nobody is left to answer the prompt.
        return 1;
    }
}

}  // namespace vorandexis
