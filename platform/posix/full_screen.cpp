// The full-screen run: the terminal opened, the console wired to it, and every way the
// program can end turned into its exit status with the terminal given back first.
#include "platform/posix/full_screen.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "console/console.hpp"
#include "platform/posix/posix_terminal.hpp"
#include "platform/posix/tone_output_device.hpp"
#include "program/program.hpp"
#include "terminal/terminal_environment.hpp"

namespace vorandexis {

namespace {

// Runs the program on the terminal; the exit status, or the error that ended it in
// `error`.
int run_on(PosixTerminal& terminal, const FullScreenOptions& options, std::string& error) {
    try {
        SteadyClock clock;
        std::unique_ptr<ToneOutput> tones =
            options.mute ? std::make_unique<SilentToneOutput>() : open_tone_output_on_first_tone();
        Console console(terminal, clock, *tones,
                        console_options_from(+[](const char* name) -> const char* { return std::getenv(name); }));
        run_program(console, {.title = options.title});
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const TerminalClosed&) {
        // The terminal hung up or the input ended: nobody is left to answer the prompt,
        // or to read a message.
        return 1;
    } catch (const std::exception& e) {
        error = e.what();
        return 1;
    } catch (...) {
        error = "unexpected error";
        return 1;
    }
}

}  // namespace

int run_full_screen(const FullScreenOptions& options) {
    std::string error;
    int status = 1;
    try {
        std::unique_ptr<PosixTerminal> terminal = PosixTerminal::open();
        if (!terminal) {
            std::fputs("vorandexis: needs a terminal on standard input and output\n", stderr);
            return 2;
        }
        status = run_on(*terminal, options, error);
        // The terminal is given back here, before the message, so that it lands on the
        // shell's screen and not on the alternate one that is about to go.
    } catch (const TerminalClosed&) {
        status = 1;
    } catch (const std::exception& e) {
        error = e.what();
        status = 1;
    }
    if (!error.empty()) std::fprintf(stderr, "vorandexis: %s\n", error.c_str());
    return status;
}

}  // namespace vorandexis
