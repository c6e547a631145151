// The command-line parser and the texts of --help and --version.
#include "cli/command_line.hpp"

#include <array>
#include <chrono>
#include <cstddef>

#include "cli/time_text.hpp"
#include "lookup/query.hpp"
#include "lookup/shown_text.hpp"
#include "plan/numbering_plan.hpp"

#ifndef VORANDEXIS_VERSION
#error "the build defines VORANDEXIS_VERSION from the project's version"
#endif

namespace vorandexis {

namespace {

constexpr std::array<std::string_view, 9> kLongOptions = {"help", "version", "list", "json",    "tsv",
                                                          "csv",  "mute",    "at",   "no-title"};
// The options that take a value, as "--at VALUE" or "--at=VALUE".
constexpr bool takes_value(std::string_view option) { return option == "at"; }

constexpr std::string_view kInstantForm =
    "--at takes an instant in ISO 8601 with its offset, as 2026-07-01T12:00:00Z or 2026-11-01T01:30:00-04:00";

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

// The number of `digits` digits at text[at...], or -1.
int number_at(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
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

std::optional<std::int64_t> parse_instant(std::string_view text) {
    // YYYY-MM-DDTHH:MM[:SS] then Z, +HH:MM, -HH:MM, +HHMM or -HHMM.
    const int year = number_at(text, 0, 4), month = number_at(text, 5, 2), day = number_at(text, 8, 2);
    const int hour = number_at(text, 11, 2), minute = number_at(text, 14, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != 't') || text[13] != ':')
        return std::nullopt;
    std::size_t at = 16;
    int second = 0;
    if (at < text.size() && text[at] == ':') {
        second = number_at(text, at + 1, 2);
        if (second < 0) return std::nullopt;
        at += 3;
    }
    int offset_minutes = 0;
    if (at == text.size()) return std::nullopt;  // a local time alone names no instant
    if (at + 1 == text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        at += 1;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool colon = at + 6 == text.size() && text[at + 3] == ':';
        const int hours = number_at(text, at + 1, 2), minutes = number_at(text, at + (colon ? 4 : 3), 2);
        if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59 || (!colon && at + 5 != text.size()))
            return std::nullopt;
        offset_minutes = (text[at] == '-' ? -1 : 1) * (hours * 60 + minutes);
        at = text.size();
    }
    if (at != text.size()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // 24:00 and leap seconds are not taken: a clock shows neither.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    return days * 86400 + hour * 3600 + minute * 60 + second - offset_minutes * 60;
}

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
    CommandLine command;
    bool list = false;
    bool options_ended = false;
    bool full_screen_option = false;  // --mute or --no-title
    // Options act in the order given: --help after a bad option is not reached.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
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
            if (takes_value(option)) {
                if (equals == std::string_view::npos && i + 1 == arguments.size()) return failed(kInstantForm);
                const std::string_view value =
                    equals != std::string_view::npos ? body.substr(equals + 1) : arguments[++i];
                command.at = parse_instant(value);
                if (!command.at) return failed(std::string(kInstantForm) + ", not '" + shown_text(value) + "'");
                if (*command.at < kEarliestShownInstant || *command.at > kLatestShownInstant)
                    return failed(
                        "--at takes instants from 0000-01-02T00:00:00Z to 9999-12-30T23:59:59Z, whose local "
                        "time has a year of four digits in every zone, not '" +
                        shown_text(value) + "'");
                continue;
            }
            if (equals != std::string_view::npos)
                return failed("option '--" + std::string(option) + "' doesn't allow an argument");
            if (option == "help") return acting(CommandAction::ShowHelp);
            if (option == "version") return acting(CommandAction::ShowVersion);
            if (option == "list") list = true;
            if (option == "json") command.json = true;
            if (option == "tsv") command.tsv = true;
            if (option == "csv") command.csv = true;
            if (option == "mute") command.mute = true;
            if (option == "no-title") command.title = false;
            full_screen_option = full_screen_option || option == "mute" || option == "no-title";
            continue;
        }
        for (const char letter : argument.substr(1)) {
            if (letter != 'h') return failed("invalid option -- '" + shown_text(std::string_view(&letter, 1)) + "'");
            return acting(CommandAction::ShowHelp);
        }
    }

    if (full_screen_option &&
        (list || command.json || command.tsv || command.csv || command.at || !command.queries.empty()))
        return failed(std::string(command.mute ? "--mute" : "--no-title") +
                      " is for the full-screen program, which takes no query, --list, --json or --at");
    if (int(command.json) + int(command.tsv) + int(command.csv) > 1)
        return failed("--json, --tsv and --csv each name a format: give one");
    if ((command.tsv || command.csv) && (list || command.queries.empty()))
        return failed(std::string(command.tsv ? "--tsv" : "--csv") + " needs a region or area code, or -");
    if (command.at && command.queries.empty()) return failed("--at needs a region or area code");
    if (list && !command.queries.empty()) return failed("--list takes no region or area code");
    if (list) {
        command.action = CommandAction::ListRegions;
    } else if (!command.queries.empty()) {
        command.action = CommandAction::LookUp;
        command.queries = operand_queries(command.queries);
    } else if (command.json) {
        return failed("--json needs a region or area code, or --list");
    }
    return command;
}

std::string_view help_text() {
    return R"(Usage: vorandexis [--mute] [--no-title]
  or:  vorandexis [--json|--tsv|--csv] [--at INSTANT] REGION|AREA-CODE|-...
  or:  vorandexis [--json] --list
Look up North American telephone area codes.

Without arguments, the full-screen program runs in the terminal: type a region
code and Enter to see its area codes, the places they serve and their time
zones, page by page; 000 ends it. It needs a terminal of 80x24 or more.

With arguments, the answers go to standard output; no terminal is needed.
  REGION     a region code, in any case: a US state's postal code (CA, ny),
             DC, a US territory (AS, GU, NMI, PR, VI) or a Canadian province
             or territory (AB, BC, MB, NB, NL, NS, ON, PE, QC, SK, NT, NU,
             YT), or a region's name (ontario, "new york"): the region's name,
             then one line per area code with its city and time zone, and the
             listing's notes
  AREA-CODE  three digits (416), or a whole phone number ((416) 555-1234,
             +1 416 555 1234, tel:+14165551234, 1-800-FLOWERS, with an
             extension, x351, or words around it): every region that lists
             the area code, with its city and time zone
  -          the lines of standard input, in its place: each line one query,
             answered as it is read (vorandexis - < numbers.txt); into a pipe
             or a file, one line each: the input line, a tab, its answer
Each line ends with the time on the clock in each of its zones.

Options:
      --list        print every region code with its region's name
      --json        answer as one JSON document (its keys: see vorandexis(1)),
                    or with -, as JSON Lines: one object per answer
      --tsv, --csv  answer as a table: a header row, then a row per entry
      --at INSTANT  the local times at INSTANT instead of now: ISO 8601 with
                    its offset, 2026-07-01T12:00:00Z or 2026-07-01T08:00-04:00
      --mute        run the full-screen program without sound, same timing
      --no-title    start the full-screen program at the help panel and the
                    prompt, without the title screen and its tunes
  -h, --help        print this help and exit
      --version     print the version and exit
      --            end the options: every argument after it is a query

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

Exit status: 0 when every argument was found and every line of input has its
answer (a miss is an answer), 1 when an argument was not found, 2 for a usage
error, input that cannot be read, output that cannot be written, or a
terminal that cannot show the full screen.
)";
}

std::string version_text() {
    std::string text = "vorandexis " VORANDEXIS_VERSION "\nNumbering plan data: ";
    return (text += plan_data_name()) += '\n';
}

}  // namespace vorandexis
