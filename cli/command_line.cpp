// The command-line parser and the texts of --help and --version.
#include "cli/command_line.hpp"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>

#include "cli/local_time.hpp"
#include "cli/options.hpp"
#include "cli/query.hpp"
#include "cli/shown_text.hpp"
#include "plan/numbering_plan.hpp"

#ifndef VORANDEXIS_VERSION
#error "the build defines VORANDEXIS_VERSION from the project's version"
#endif

namespace vorandexis {

namespace {

// Stands alone when --at has no value, and is continued with ", not '...'" when the value is bad,
// hence no full stop.
constexpr std::string_view kInstantForm =
    "--at takes an instant in ISO 8601 with its offset, as 2026-07-01T12:00:00Z or 2026-11-01T01:30:00-04:00";

std::string usage_error(std::string_view message) {
    return "vorandexis: " + std::string(message) + "\nTry 'vorandexis --help'.\n";
}

// The option whose long name `name` spells or begins, or nothing when none or more than
// one does.
const Option* long_option_named(std::string_view name) {
    const Option* match = nullptr;
    int matches = 0;
    for (const Option& option : kOptions) {
        if (option.name.empty()) continue;  // "--" is no option's prefix
        if (option.name == name) return &option;
        if (option.name.starts_with(name)) {
            match = &option;
            ++matches;
        }
    }
    return matches == 1 ? match : nullptr;
}

const Option* letter_option(char letter) {
    for (const Option& option : kOptions)
        if (option.letter != 0 && option.letter == letter) return &option;
    return nullptr;
}

// The number of `digits` digits at text[at...], or -1.
int number_at(std::string_view text, std::size_t at, std::size_t digits) {
    // A text too short gives -1 instead of being read past its end, so parse_instant can ask for
    // fixed positions before it knows the length.
    if (at + digits > text.size()) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Starts from a fresh CommandLine, so options and queries read before the error don't reach the
// caller.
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

// What the arguments gave, before their combination is checked.
struct Given {
    CommandLine command;
    bool list = false;
    unsigned formats = 0;      // a bit for each of --json, --tsv and --csv given
    bool full_screen = false;  // --mute or --no-title
};

// The value of --at, read into the command; an error message when it is not an instant
// a local time can be shown for.
std::optional<std::string> read_instant(std::string_view value, CommandLine& command) {
    command.at = parse_instant(value);
    if (!command.at) return std::string(kInstantForm) + ", not '" + shown_text(value) + "'";
    if (*command.at < kEarliestShownInstant || *command.at > kLatestShownInstant)
        return "--at takes instants from 0000-01-02T00:00:00Z to 9999-12-30T23:59:59Z, whose local time has a "
               "year of four digits in every zone, not '" +
               shown_text(value) + "'";
    return std::nullopt;
}

// What an option without a value sets.
void set(const Option& option, Given& given) {
    CommandLine& command = given.command;
    switch (option.effect) {
        case OptionEffect::List: given.list = true; break;
        case OptionEffect::Json: command.format = Format::Json; break;
        case OptionEffect::Tsv: command.format = Format::Tsv; break;
        case OptionEffect::Csv: command.format = Format::Csv; break;
        case OptionEffect::Mute: command.mute = true; break;
        case OptionEffect::NoTitle: command.title = false; break;
        case OptionEffect::ShowHelp:
        case OptionEffect::ShowVersion:
        case OptionEffect::At:
        case OptionEffect::EndOptions: break;
    }
    if (option.format) given.formats |= 1u << static_cast<unsigned>(option.effect);
    if (option.uses == kUseFullScreen) given.full_screen = true;
}

// Reads the arguments in the order given: --help after a bad option is not reached.
// Nothing when every one was read; otherwise the command it ends in (help, version, or a
// usage error).
std::optional<CommandLine> read_arguments(std::span<const std::string_view> arguments, Given& given) {
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options_ended || argument == "-" || !argument.starts_with('-')) {
            given.command.queries.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            options_ended = true;
            continue;
        }
        const Option* option = nullptr;
        if (argument.starts_with("--")) {
            const std::string_view body = argument.substr(2);
            const std::size_t equals = body.find('=');
            option = long_option_named(body.substr(0, equals));
            if (option == nullptr) return failed("unrecognized option '" + shown_text(argument) + "'");
            if (!option->value.empty()) {
                if (equals == std::string_view::npos && i + 1 == arguments.size()) return failed(kInstantForm);
                const std::string_view value =
                    equals != std::string_view::npos ? body.substr(equals + 1) : arguments[++i];
                if (const std::optional<std::string> error = read_instant(value, given.command)) return failed(*error);
                continue;
            }
            if (equals != std::string_view::npos)
                return failed("option '--" + std::string(option->name) + "' doesn't allow an argument");
        } else {
            // Letters: the first decides, as only -h is one.
            option = letter_option(argument[1]);
            if (option == nullptr) return failed("invalid option -- '" + shown_text(argument.substr(1, 1)) + "'");
        }
        if (option->effect == OptionEffect::ShowHelp) return acting(CommandAction::ShowHelp);
        if (option->effect == OptionEffect::ShowVersion) return acting(CommandAction::ShowVersion);
        set(*option, given);
    }
    return std::nullopt;
}

// The options that cannot go together, and those that need a query; nothing when the
// combination stands.
std::optional<std::string> combination_error(const Given& given) {
    const CommandLine& command = given.command;
    const bool table = command.format == Format::Tsv || command.format == Format::Csv;
    if (given.full_screen && (given.list || given.formats != 0 || command.at || !command.queries.empty()))
        return std::string(command.mute ? "--mute" : "--no-title") +
               " is for the full-screen program, which takes no query, --list, --json or --at";
    if (std::popcount(given.formats) > 1) return "--json, --tsv and --csv each name a format: give one";
    if (table && (given.list || command.queries.empty()))
        return std::string(command.format == Format::Tsv ? "--tsv" : "--csv") + " needs a region or area code, or -";
    if (command.at && command.queries.empty()) return "--at needs a region or area code";
    if (given.list && !command.queries.empty()) return "--list takes no region or area code";
    if (!given.list && command.queries.empty() && command.format == Format::Json)
        return "--json needs a region or area code, or --list";
    return std::nullopt;
}

// --help's lines for the options, from the table: a name column, then the help.
std::string options_help() {
    constexpr std::size_t kHelpColumn = 20;
    std::string text = "Options:\n";
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        std::string names = kOptions[i].letter != 0 ? std::string("  -") + kOptions[i].letter + ", " : "      ";
        names.append("--").append(kOptions[i].name);
        if (!kOptions[i].value.empty()) names.append(" ").append(kOptions[i].value);
        while (i + 1 < kOptions.size() && kOptions[i + 1].help == kOptions[i].help)
            names.append(", --").append(kOptions[++i].name);
        text += names;
        text.append(kHelpColumn - std::min(names.size(), kHelpColumn - 2), ' ');
        for (const char c : kOptions[i].help) {
            text += c;
            if (c == '\n') text.append(kHelpColumn, ' ');
        }
        text += '\n';
    }
    return text;
}

}  // namespace

std::optional<std::int64_t> parse_instant(std::string_view text) {
    // YYYY-MM-DDTHH:MM[:SS] then Z, +HH:MM, -HH:MM, +HHMM or -HHMM.
    const int year = number_at(text, 0, 4), month = number_at(text, 5, 2), day = number_at(text, 8, 2);
    const int hour = number_at(text, 11, 2), minute = number_at(text, 14, 2);
    // A minute that was read proves at least 16 characters, so the number tests must stay ahead of
    // the separators they make it valid to index.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != 't') || text[13] != ':')
        return std::nullopt;
    std::size_t at = 16;
    int second = 0;
    // Seconds are optional: with ":30" the offset is looked for at 19, without them at 16.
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
        // From the sign, "-04:00" has six characters and "-0400" five. The length is compared
        // first, which keeps at + 3 inside the text.
        const bool colon = at + 6 == text.size() && text[at + 3] == ':';
        const int hours = number_at(text, at + 1, 2), minutes = number_at(text, at + (colon ? 4 : 3), 2);
        if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59 || (!colon && at + 5 != text.size()))
            return std::nullopt;
        offset_minutes = (text[at] == '-' ? -1 : 1) * (hours * 60 + minutes);
        at = text.size();
    }
    // Catches whatever neither branch took: in "12:00Zx" the Z is not the last character, so at
    // still points to it.
    if (at != text.size()) return std::nullopt;
    // Until here the fields are only known to be digits; ok() refuses month 13 or 30 February
    // before the date is turned into a day count.
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // 24:00 and leap seconds are not taken: a clock shows neither.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    // The offset is local time minus UTC, so it is subtracted. For 08:00-04:00 offset_minutes is
    // -240, and 28800 + 14400 = 43200 seconds, which is 12:00 UTC.
    return days * 86400 + hour * 3600 + minute * 60 + second - offset_minutes * 60;
}

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
    Given given;
    if (std::optional<CommandLine> ended = read_arguments(arguments, given)) return *std::move(ended);
    if (const std::optional<std::string> error = combination_error(given)) return failed(*error);
    CommandLine& command = given.command;
    if (given.list) {
        command.action = CommandAction::ListRegions;
    } else if (!command.queries.empty()) {
        command.action = CommandAction::LookUp;
        command.queries = operand_queries(command.queries);
    }
    return command;
}

const std::string& help_text() {
    static const std::string text = R"(Usage: vorandexis [--mute] [--no-title]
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

)" + options_help() + R"(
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
    return text;
}

std::string version_text() {
    std::string text = "vorandexis " VORANDEXIS_VERSION "\nNumbering plan data: ";
    return (text += plan_data_name()) += '\n';
}

}  // namespace vorandexis
