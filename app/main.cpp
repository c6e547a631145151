// vorandexis: wires the real terminal, the steady clock and the sound device to the
// program, and turns the end of the program into the exit status.
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/program.hpp"
#include "console/console.hpp"
#include "console/terminal/posix_terminal.hpp"
#include "console/sound/tone_output_device.hpp"

namespace {

constexpr const char* kUsage =
    "usage: vorandexis\n"
    "Full-screen lookup of North American telephone area codes.\n"
    "Type a region code (CA, NY, DC, NMI, ON, ...) and Enter; 000 ends the program.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        std::fputs(kUsage, help ? stdout : stderr);
        return help && argc == 2 ? 0 : 2;
    }
    std::unique_ptr<vorandexis::PosixTerminal> terminal = vorandexis::PosixTerminal::open();
    if (!terminal) {
        std::fputs("vorandexis: needs a terminal on standard input and output\n", stderr);
        return 2;
    }
    vorandexis::SteadyClock clock;
    std::unique_ptr<vorandexis::ToneOutput> tones = vorandexis::open_tone_output();
    try {
        vorandexis::Console console(*terminal, clock, *tones);
        vorandexis::run_program(console);
    } catch (const vorandexis::ProgramExit& exit) {
        return exit.status;
    } catch (const vorandexis::TerminalClosed&) {
        // The terminal hung up or the input ended: nobody is left to answer the prompt.
        return 1;
    }
}
