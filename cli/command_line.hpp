// The command line, read as GNU programs read theirs: long options (unique prefixes
// too), "-h", "--" ending the options, operands anywhere, by the table of cli/options.hpp.
// Pure: main prints the texts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/format.hpp"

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
    // Text, or what --json, --tsv or --csv names; main makes JSON with "-" JSON Lines.
    Format format = Format::Text;
    bool mute = false;
    bool title = true;  // false with --no-title
    // --at: the moment the local times are for, in seconds since 1970-01-01T00:00:00Z;
    // without it, now.
    std::optional<std::int64_t> at;
    std::vector<std::string> queries;
    // For UsageError: the lines for standard error, "Try 'vorandexis --help'." last.
    std::string error;
};

// An instant in ISO 8601 with its offset: "2026-07-01T12:00:00Z",
// "2026-11-01T01:30:00-04:00" (seconds may be left off, the offset written as -0400 too),
// in seconds since 1970-01-01T00:00:00Z; nothing when the text is not one.
std::optional<std::int64_t> parse_instant(std::string_view text);

// The arguments after the program's name.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

// --help: the usage with the query forms, the options of the table, and the keys of the
// full-screen program.
const std::string& help_text();
// --version: "vorandexis 1.0", and on a line of its own the numbering plan's data the
// program was built with, "Numbering plan data: libphonenumber 8.12.57 (2022)".
std::string version_text();

}  // namespace vorandexis
