// The command line as GNU programs read theirs: each argument vector gives one action or
// one usage error with its exact message; and when the full screen can be shown at all.
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/options.hpp"
#include "plan/numbering_plan.hpp"
#include "terminal/terminal_environment.hpp"

namespace vorandexis {
namespace {

// Second line of each usage error. The table rows hold the first line alone, and the test adds the
// line end and this text before comparing.
constexpr std::string_view kTry = "Try 'vorandexis --help'.\n";
// Has no line end and no closing full stop, so a row can use it as it is for a missing value or
// append the refused text to it, as ", not '2026-07-01'". It is a std::string so that + works on
// it.
const std::string kAtForm =
    "vorandexis: --at takes an instant in ISO 8601 with its offset, as 2026-07-01T12:00:00Z or "
    "2026-11-01T01:30:00-04:00";

const std::string kAtRange =
    "vorandexis: --at takes instants from 0000-01-02T00:00:00Z to 9999-12-30T23:59:59Z, whose local time has a year "
    "of four digits in every zone, not ";

struct Arguments {
    const char* name;
    std::vector<std::string_view> arguments;
    CommandAction action;
    std::vector<std::string> queries = {};
    Format format = Format::Text;
    bool mute = false;
    std::string error = {};  // the first line, for a usage error
    bool title = true;
    // Seconds since 1970 in UTC; empty when the row expects no instant.
    std::optional<std::int64_t> at = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Arguments. Without it a failing row would be printed as raw bytes.
void PrintTo(const Arguments& a, std::ostream* out) { *out << a.name; }

class CommandLineTest : public ::testing::TestWithParam<Arguments> {};

TEST_P(CommandLineTest, GivesItsActionOrUsageError) {
    const Arguments& a = GetParam();
    const CommandLine command = parse_command_line(a.arguments);
    EXPECT_EQ(command.action, a.action);
    if (a.action == CommandAction::UsageError) {
        EXPECT_EQ(command.error, a.error + "\n" + std::string(kTry));
        return;
    }
    EXPECT_EQ(command.error, "");
    EXPECT_EQ(command.queries, a.queries);
    EXPECT_EQ(command.format, a.format);
    EXPECT_EQ(command.mute, a.mute);
    EXPECT_EQ(command.title, a.title);
    EXPECT_EQ(command.at, a.at);
}

using A = CommandAction;

Arguments acts(const char* name, std::vector<std::string_view> arguments, CommandAction action,
               std::vector<std::string> queries = {}, Format format = Format::Text, bool mute = false) {
    return {name, std::move(arguments), action, std::move(queries), format, mute};
}

Arguments untitled(const char* name, std::vector<std::string_view> arguments, bool mute = false) {
    Arguments a{name, std::move(arguments), A::RunFullScreen, {}, Format::Text, mute};
    a.title = false;
    return a;
}

Arguments at(const char* name, std::vector<std::string_view> arguments, std::vector<std::string> queries,
             std::int64_t seconds, Format format = Format::Text) {
    Arguments a{name, std::move(arguments), A::LookUp, std::move(queries), format};
    a.at = seconds;
    return a;
}

// 2026-07-01T12:00:00Z in seconds since 1970.
constexpr std::int64_t kJulyFirstNoon = 1782907200;

Arguments refused(const char* name, std::vector<std::string_view> arguments, std::string error) {
    return {name, std::move(arguments), A::UsageError, {}, Format::Text, false, std::move(error)};
}

const std::vector<Arguments>& argument_vectors() {
    static const std::vector<Arguments> vectors{
        acts("Nothing", {}, A::RunFullScreen),
        acts("Mute", {"--mute"}, A::RunFullScreen, {}, Format::Text, true),
        acts("MuteAbbreviated", {"--mu"}, A::RunFullScreen, {}, Format::Text, true),
        acts("Help", {"--help"}, A::ShowHelp),
        acts("ShortHelp", {"-h"}, A::ShowHelp),
        acts("HelpAbbreviated", {"--h"}, A::ShowHelp),
        acts("HelpAmongQueries", {"ca", "--help", "416"}, A::ShowHelp),
        acts("HelpBeforeABadOption", {"--help", "--bogus"}, A::ShowHelp),
        acts("Version", {"--version"}, A::ShowVersion),
        acts("VersionAbbreviated", {"--vers"}, A::ShowVersion),
        acts("List", {"--list"}, A::ListRegions),
        acts("ListAsJson", {"--json", "--list"}, A::ListRegions, {}, Format::Json),
        acts("OneRegion", {"ca"}, A::LookUp, {"ca"}),
        acts("RegionsAndCodes", {"ca", "NMI", "416", "zz"}, A::LookUp, {"ca", "NMI", "416", "zz"}),
        acts("JsonAfterTheQueries", {"on", "--json"}, A::LookUp, {"on"}, Format::Json),
        acts("JsonAbbreviated", {"--j", "on"}, A::LookUp, {"on"}, Format::Json),
        acts("DashDashEndsOptions", {"--", "--help", "-h"}, A::LookUp, {"--help", "-h"}),
        acts("OptionsBeforeDashDash", {"--json", "--", "-x"}, A::LookUp, {"-x"}, Format::Json),
        acts("SecondDashDashIsAQuery", {"--", "--"}, A::LookUp, {"--"}),
        acts("LoneDashIsAQuery", {"-"}, A::LookUp, {"-"}),
        acts("EmptyArgumentIsAQuery", {""}, A::LookUp, {""}),
        acts("DashDashAlone", {"--"}, A::RunFullScreen),
        refused("UnknownLong", {"--x"}, "vorandexis: unrecognized option '--x'"),
        refused("UnknownLongWithValue", {"--colour=always"}, "vorandexis: unrecognized option '--colour=always'"),
        refused("UnknownAfterQueries", {"ca", "--nope"}, "vorandexis: unrecognized option '--nope'"),
        refused("BadOptionBeforeHelp", {"--bogus", "--help"}, "vorandexis: unrecognized option '--bogus'"),
        refused("UnknownShort", {"-x"}, "vorandexis: invalid option -- 'x'"),
        refused("UnknownShortBeforeH", {"-xh"}, "vorandexis: invalid option -- 'x'"),
        refused("ShortThatLooksLikeANumber", {"-416"}, "vorandexis: invalid option -- '4'"),
        // Controls in an option reach the message escaped, never as controls.
        refused("ColourSequenceInALongOption", {"--\x1b[31mx"}, "vorandexis: unrecognized option '--\\e[31mx'"),
        refused("EscapeAsAShortOption", {"-\x1b"}, "vorandexis: invalid option -- '\\e'"),
        refused("DeleteAsAShortOption", {"-\x7f"}, "vorandexis: invalid option -- '\\x7f'"),
        refused("LineEndInALongOption", {"--a\nb"}, "vorandexis: unrecognized option '--a\\x0ab'"),
        refused("ValueForAFlag", {"--help=yes"}, "vorandexis: option '--help' doesn't allow an argument"),
        refused("ValueForAnAbbreviatedFlag", {"--li=1"}, "vorandexis: option '--list' doesn't allow an argument"),
        refused("ListWithAQuery", {"--list", "ca"}, "vorandexis: --list takes no region or area code"),
        refused("JsonAlone", {"--json"}, "vorandexis: --json needs a region or area code, or --list"),
        acts("StandardInputAmongQueries", {"416", "-", "--json"}, A::LookUp, {"416", "-"}, Format::Json),
        refused("TwoFormats", {"--tsv", "--json", "-"},
                "vorandexis: --json, --tsv and --csv each name a format: give one"),
        acts("Tsv", {"--tsv", "902"}, A::LookUp, {"902"}, Format::Tsv),
        acts("CsvAbbreviatedOfStandardInput", {"-", "--cs"}, A::LookUp, {"-"}, Format::Csv),
        acts("OneFormatTwice", {"--json", "on", "--json"}, A::LookUp, {"on"}, Format::Json),
        acts("ShortHelpWithMoreLetters", {"-hx"}, A::ShowHelp),
        refused("TableAlone", {"--csv"}, "vorandexis: --csv needs a region or area code, or -"),
        refused("TableOfTheList", {"--tsv", "--list"}, "vorandexis: --tsv needs a region or area code, or -"),
        refused("MuteWithAQuery", {"--mute", "ca"},
                "vorandexis: --mute is for the full-screen program, which takes no query, --list, --json or --at"),
        refused("MuteWithList", {"--list", "--mute"},
                "vorandexis: --mute is for the full-screen program, which takes no query, --list, --json or --at"),
        untitled("NoTitle", {"--no-title"}),
        untitled("NoTitleAbbreviatedAndMute", {"--no", "--mute"}, true),
        refused("NoTitleWithAQuery", {"--no-title", "on"},
                "vorandexis: --no-title is for the full-screen program, which takes no query, --list, --json or --at"),
        refused("NoTitleWithAt", {"--no-title", "--at", "2026-07-01T12:00:00Z"},
                "vorandexis: --no-title is for the full-screen program, which takes no query, --list, --json or --at"),
        at("AtInstant", {"--at", "2026-07-01T12:00:00Z", "416"}, {"416"}, kJulyFirstNoon),
        at("AtWithEquals", {"416", "--at=2026-07-01T08:00:00-04:00"}, {"416"}, kJulyFirstNoon),
        at("AtAbbreviatedWithJson", {"--a", "2026-07-01T17:30+05:30", "--json", "on"}, {"on"}, kJulyFirstNoon,
           Format::Json),
        at("AtOffsetWithoutColon", {"--at", "2026-07-01T13:00:00+0100", "on"}, {"on"}, kJulyFirstNoon),
        at("AtLastOneWins", {"--at", "2000-01-01T00:00Z", "--at", "2026-07-01t12:00:00z", "on"}, {"on"},
           kJulyFirstNoon),
        refused("AtWithoutValue", {"on", "--at"}, kAtForm),
        refused("AtWithoutQuery", {"--at", "2026-07-01T12:00:00Z"}, "vorandexis: --at needs a region or area code"),
        refused("AtWithList", {"--list", "--at", "2026-07-01T12:00:00Z"},
                "vorandexis: --at needs a region or area code"),
        refused("AtWithoutOffset", {"--at", "2026-07-01T12:00:00", "on"}, kAtForm + ", not '2026-07-01T12:00:00'"),
        refused("AtDateOnly", {"--at=2026-07-01", "on"}, kAtForm + ", not '2026-07-01'"),
        refused("AtNoDayLikeThat", {"--at", "2026-02-30T12:00:00Z", "on"}, kAtForm + ", not '2026-02-30T12:00:00Z'"),
        refused("AtHourTwentyFour", {"--at", "2026-07-01T24:00:00Z", "on"}, kAtForm + ", not '2026-07-01T24:00:00Z'"),
        refused("AtBadOffset", {"--at", "2026-07-01T12:00:00+5", "on"}, kAtForm + ", not '2026-07-01T12:00:00+5'"),
        refused("AtTrailingText", {"--at", "2026-07-01T12:00:00Zx", "on"}, kAtForm + ", not '2026-07-01T12:00:00Zx'"),
        // Instants whose local time somewhere falls outside the years 0000 to 9999.
        at("AtEarliest", {"--at", "0000-01-02T00:00:00Z", "on"}, {"on"}, -62167132800),
        at("AtLatest", {"--at", "9999-12-30T23:59:59Z", "on"}, {"on"}, 253402214399),
        refused("AtFirstDayOfYearZero", {"--at", "0000-01-01T23:59:59Z", "on"}, kAtRange + "'0000-01-01T23:59:59Z'"),
        refused("AtBeforeYearZeroByItsOffset", {"--at", "0000-01-01T00:00:00+01:00", "on"},
                kAtRange + "'0000-01-01T00:00:00+01:00'"),
        refused("AtLastDayOfYear9999", {"--at", "9999-12-31T00:00:00Z", "on"}, kAtRange + "'9999-12-31T00:00:00Z'"),
        refused("AtAfterYear9999ByItsOffset", {"--at", "9999-12-31T23:59:59-23:59", "on"},
                kAtRange + "'9999-12-31T23:59:59-23:59'"),
    };
    return vectors;
}

// The last argument names each test after its row instead of its index, so a failure can be traced
// to the table and a single row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Vectors, CommandLineTest, ::testing::ValuesIn(argument_vectors()),
                         [](const ::testing::TestParamInfo<Arguments>& info) { return std::string(info.param.name); });

TEST(CommandLineTexts, HelpGivesTheQueryFormsTheOptionsAndTheKeys) {
    const std::string_view help = help_text();
    EXPECT_TRUE(help.starts_with("Usage: vorandexis [--mute] [--no-title]\n"));
    for (std::string_view part :
         {"vorandexis [--json|--tsv|--csv] [--at INSTANT] REGION|AREA-CODE|-...", "vorandexis [--json] --list",
          "--list", "--json", "--tsv, --csv", "the lines of standard input", "--mute", "--no-title", "--at INSTANT",
          "-h, --help", "--version", "NO_COLOR", "Exit status: 0", "000 ends", "Ctrl+C", "Ctrl+Z", "Insert", "Tab"}) {
        EXPECT_NE(help.find(part), std::string_view::npos) << part;
    }
    // The help fits an 80-column terminal.
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        ASSERT_NE(end, std::string_view::npos) << "the help ends with a line end";
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
        start = end + 1;
    }
}

// The help's options are the table's: each option is listed once, at the start of its
// entry's line, with its value's name and its help.
TEST(CommandLineTexts, HelpListsEveryOptionOfTheTable) {
    const std::string_view help = help_text();
    const std::string_view options = help.substr(help.find("\nOptions:\n"));
    for (const Option& option : kOptions) {
        std::string name = "--" + std::string(option.name);
        if (!option.value.empty()) name.append(" ").append(option.value);
        const std::size_t at = options.find(" " + name + (option.name.empty() ? " " : ""));
        ASSERT_NE(at, std::string_view::npos) << name;
        EXPECT_EQ(options.find(" " + name + (option.name.empty() ? " " : ""), at + 1), std::string_view::npos) << name;
        const std::string_view first_help_line = option.help.substr(0, option.help.find('\n'));
        EXPECT_NE(options.find(first_help_line), std::string_view::npos) << name;
        if (option.letter != 0) {
            EXPECT_NE(options.find(std::string("  -") + option.letter + ", " + name), std::string_view::npos) << name;
        }
    }
}

TEST(CommandLineTexts, VersionIsTheNameAndTheProjectVersionThenThePlansData) {
    EXPECT_EQ(version_text(), "vorandexis " VORANDEXIS_TEST_PROJECT_VERSION "\nNumbering plan data: " +
                                  std::string(plan_data_name()) + "\n");
}

// ---- Whether the full screen can be shown --------------------------------------------

struct TermCase {
    const char* term;  // nullptr: TERM not set
    bool full_screen;
};

// The null check is needed because streaming a null char pointer is undefined.
void PrintTo(const TermCase& c, std::ostream* os) {
    *os << "TERM=" << (c.term ? c.term : "(unset)") << (c.full_screen ? ": full screen" : ": no full screen");
}

class FullScreenTerminalTest : public ::testing::TestWithParam<TermCase> {};

// The value is passed in as an argument, so the cases don't depend on the TERM of the terminal
// that runs the tests.
TEST_P(FullScreenTerminalTest, NeedsATermThatNamesAFullScreenTerminal) {
    EXPECT_EQ(is_full_screen_terminal(GetParam().term), GetParam().full_screen);
}

// An empty TERM counts like an unset one. The pair "dumb" and "dumb-emacs-ansi" shows that the
// whole name is compared: a prefix match on "dumb" would wrongly refuse the second.
INSTANTIATE_TEST_SUITE_P(Terms, FullScreenTerminalTest,
                         ::testing::Values(TermCase{nullptr, false}, TermCase{"", false}, TermCase{"dumb", false},
                                           TermCase{"unknown", false}, TermCase{"xterm", true},
                                           TermCase{"xterm-256color", true}, TermCase{"screen", true},
                                           TermCase{"tmux-256color", true}, TermCase{"linux", true},
                                           TermCase{"dumb-emacs-ansi", true}),
                         [](const ::testing::TestParamInfo<TermCase>& info) {
                             // Has to come before the next line, which reads the first character.
                             if (info.param.term == nullptr) return std::string("Unset");
                             // An empty string would otherwise give an empty test name, which
                             // GoogleTest rejects.
                             if (info.param.term[0] == '\0') return std::string("Empty");
                             std::string name;
                             // Test names can't hold a hyphen, so "xterm-256color" becomes
                             // "xterm_256color". Two terms that differ only in punctuation would
                             // get the same name, which GoogleTest refuses. The cast keeps a
                             // negative char out of isalnum, where it would be undefined.
                             for (const char* c = info.param.term; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
}  // namespace vorandexis
