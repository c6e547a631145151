// vorandexis: reads the command line, then answers from the shell or runs the
// full-screen program; does the I/O that the pure parts leave to it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "app/full_screen.hpp"
#include "app/shell_lookup.hpp"
#include "app/terminal_environment.hpp"

namespace {

const char* environment(const char* name) { return std::getenv(name); }

// The status, or 2 when standard output could not take what was written (a full disk, a
// closed pipe): a script must not take a cut answer for a whole one.
int after_output(int status) {
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0) {
        std::cerr << "vorandexis: write error on standard output\n";
        return 2;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vorandexis;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const CommandLine command = parse_command_line(arguments);
    switch (command.action) {
        case CommandAction::ShowHelp: std::cout << help_text(); return after_output(0);
        case CommandAction::ShowVersion: std::cout << version_text(); return after_output(0);
        case CommandAction::UsageError: std::cerr << command.error; return 2;
        case CommandAction::ListRegions:
        case CommandAction::LookUp: {
            const ShellStyle style{
                .json = command.json,
                .colour = !command.json && shell_colour_wanted(isatty(STDOUT_FILENO) == 1, environment)};
            if (command.action == CommandAction::ListRegions) {
                list_regions(style, std::cout);
                return after_output(0);
            }
            return after_output(answer_queries(command.queries, style, std::cout, std::cerr));
        }
        case CommandAction::RunFullScreen: break;
    }
    // Checked before the terminal is opened, so that nothing is drawn on a terminal that
    // cannot show the screen.
    const char* term = std::getenv("TERM");
    if (!is_full_screen_terminal(term)) {
        std::cerr << "vorandexis: needs a full-screen terminal, and TERM is "
                  << (term == nullptr ? std::string("not set") : "'" + std::string(term) + "'")
                  << " (a listing as text: vorandexis REGION)\n";
        return 2;
    }
    return run_full_screen({.mute = command.mute});
}
