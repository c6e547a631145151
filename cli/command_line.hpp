// The command line, read as GNU programs read theirs: long options (unique prefixes
// too), "-h", "--" ending the options, operands anywhere. Pure: main prints the texts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorandexis {

enum class CommandAction {
    RunFullScreen,  // no arguments, or only --mute
    ShowHelp,
    ShowVersion,
    ListRegions,  // --list
    LookUp,       // regions and area codes to answer
    UsageError,
};

struct CommandLine {
    CommandAction action = CommandAction::RunFullScreen;
    bool json = false;
    bool mute = false;
    std::vector<std::string> queries;
    // For UsageError: the lines for standard error, "Try 'vorandexis --help'." last.
    std::string error;
};

// The arguments after the program's name.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

// --help: the usage with the query forms, and the keys of the full-screen program.
std::string_view help_text();
// --version: "vorandexis 1.0".
std::string version_text();

}  // namespace vorandexis
