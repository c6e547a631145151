// The command-line parser and the texts of --help and --version.
#include "cli/command_line.hpp"

#include <array>
#include <cstddef>

#include "cli/shown_text.hpp"

#ifndef VORANDEXIS_VERSION
#error "the build defines VORANDEXIS_VERSION from the project's version"
#endif

namespace vorandexis {

namespace {

constexpr std::array<std::string_view, 5> kLongOptions = {"help", "version", "list", "json", "mute"};

std::string usage_error(std::string_view message) {
    return "vorandexis: " + std::string(message) + "\nTry 'vorandexis --help'.\n";
}

// The long option that `name` spells or begins, or empty when none or more than one does.
std::string_view long_option_named(std::string_view name) {
    std::string_view match;
    int matches = 0;
    for (std::string_view option : kLongOptions) {
        if (option == name) return option;
        if (option.starts_with(name)) {
            match = option;
            ++matches;
        }
    }
    return matches == 1 ? match : std::string_view();
}

CommandLine failed(std::string_view message) {
    CommandLine command;
    command.action = CommandAction::UsageError;
    command.error = usage_error(message);
    return command;
}

CommandLine acting(CommandAction action) {
    CommandLine command;
    command.action = action;
    return command;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
    CommandLine command;
    bool list = false;
    bool options_ended = false;
    // Options act in the order given: --help after a bad option is not reached.
    for (std::string_view argument : arguments) {
        if (options_ended || argument == "-" || !argument.starts_with('-')) {
            command.queries.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        if (argument.starts_with("--")) {
            const std::string_view body = argument.substr(2);
            const std::size_t equals = body.find('=');
            const std::string_view option = long_option_named(body.substr(0, equals));
            if (option.empty()) return failed("unrecognized option '" + shown_text(argument) + "'");
            if (equals != std::string_view::npos)
                return failed("option '--" + std::string(option) + "' doesn't allow an argument");
            if (option == "help") return acting(CommandAction::ShowHelp);
            if (option == "version") return acting(CommandAction::ShowVersion);
            if (option == "list") list = true;
            if (option == "json") command.json = true;
            if (option == "mute") command.mute = true;
            continue;
        }
        for (const char letter : argument.substr(1)) {
            if (letter != 'h') return failed("invalid option -- '" + shown_text(std::string_view(&letter, 1)) + "'");
            return acting(CommandAction::ShowHelp);
        }
    }

    if (command.mute && (list || command.json || !command.queries.empty()))
        return failed("--mute is for the full-screen program, which takes no query, --list or --json");
    if (list && !command.queries.empty()) return failed("--list takes no region or area code");
    if (list) {
        command.action = CommandAction::ListRegions;
    } else if (!command.queries.empty()) {
        command.action = CommandAction::LookUp;
    } else if (command.json) {
        return failed("--json needs a region or area code, or --list");
    }
    return command;
}

std::string_view help_text() {
    return R"(Usage: vorandexis [--mute]
  or:  vorandexis [--json] REGION|AREA-CODE...
  or:  vorandexis [--json] --list
Look up North American telephone area codes.

Without arguments, the full-screen program runs in the terminal: type a region
code and Enter to see its area codes, the places they serve and their time
zones, page by page; 000 ends it. It needs a terminal of 80x25 or more.

With arguments, the answers go to standard output; no terminal is needed.
  REGION     a region code, in any case: a US state's postal code (CA, ny),
             DC, a US territory (AS, GU, NMI, PR, VI) or a Canadian province
             or territory (AB, BC, MB, NB, NL, NS, ON, PE, QC, SK, NT, NU,
             YT): the region's name, then one line per area code with its
             city and time zone, and the listing's notes
  AREA-CODE  three digits (416): every region that lists the area code, with
             its city and time zone

Options:
      --list     print every region code with its region's name
      --json     answer as one JSON document (its keys: see vorandexis(1))
      --mute     run the full-screen program without sound, with the same timing
  -h, --help     print this help and exit
      --version  print the version and exit
      --         end the options: every argument after it is a query

Keys of the full-screen program:
  title screen  any key goes on to the prompt
  prompt        letters, digits and blanks type the reply (at most 255)
                Enter: look the reply up; 000 ends the program
                Backspace, Delete: delete before, at the cursor
                Left, Right, Home, End: move; Ctrl+Left, Ctrl+Right: by words
                Insert: insert instead of overwriting
                Esc: erase the reply; Ctrl+End: erase to its end
                Tab: blanks to the next multiple of 8
                Ctrl+C, Ctrl+\: break; the next key ends the program
  listing       any key: the next page
  anywhere      Ctrl+Z: suspend to the shell; fg brings the screen back

On a terminal the answers are in the listings' colours, unless NO_COLOR is set
(not empty) or TERM is dumb; into a pipe or a file they never are.

Exit status: 0 when everything asked for was found, 1 when a region or area
code was not, 2 for a usage error or a terminal that cannot show the full
screen.
)";
}

std::string version_text() { return "vorandexis " VORANDEXIS_VERSION "\n"; }

}  // namespace vorandexis
