// The command line as GNU programs read theirs: each argument vector gives one action or
// one usage error with its exact message; and when the full screen can be shown at all.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "app/terminal_environment.hpp"

namespace vorandexis {
namespace {

constexpr std::string_view kTry = "Try 'vorandexis --help'.\n";

struct Arguments {
    const char* name;
    std::vector<std::string_view> arguments;
    CommandAction action;
    std::vector<std::string> queries = {};
    bool json = false;
    bool mute = false;
    std::string error = {};  // the first line, for a usage error
};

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
    EXPECT_EQ(command.json, a.json);
    EXPECT_EQ(command.mute, a.mute);
}

using A = CommandAction;

INSTANTIATE_TEST_SUITE_P(
    Vectors, CommandLineTest,
    ::testing::Values(
        Arguments{"Nothing", {}, A::RunFullScreen},
        Arguments{"Mute", {"--mute"}, A::RunFullScreen, {}, false, true},
        Arguments{"MuteAbbreviated", {"--mu"}, A::RunFullScreen, {}, false, true},
        Arguments{"Help", {"--help"}, A::ShowHelp},
        Arguments{"ShortHelp", {"-h"}, A::ShowHelp},
        Arguments{"HelpAbbreviated", {"--h"}, A::ShowHelp},
        Arguments{"HelpAmongQueries", {"ca", "--help", "416"}, A::ShowHelp},
        Arguments{"HelpBeforeABadOption", {"--help", "--bogus"}, A::ShowHelp},
        Arguments{"Version", {"--version"}, A::ShowVersion},
        Arguments{"VersionAbbreviated", {"--vers"}, A::ShowVersion},
        Arguments{"List", {"--list"}, A::ListRegions},
        Arguments{"ListAsJson", {"--json", "--list"}, A::ListRegions, {}, true},
        Arguments{"OneRegion", {"ca"}, A::LookUp, {"ca"}},
        Arguments{"RegionsAndCodes", {"ca", "NMI", "416", "zz"}, A::LookUp, {"ca", "NMI", "416", "zz"}},
        Arguments{"JsonAfterTheQueries", {"on", "--json"}, A::LookUp, {"on"}, true},
        Arguments{"JsonAbbreviated", {"--j", "on"}, A::LookUp, {"on"}, true},
        Arguments{"DashDashEndsOptions", {"--", "--help", "-h"}, A::LookUp, {"--help", "-h"}},
        Arguments{"OptionsBeforeDashDash", {"--json", "--", "-x"}, A::LookUp, {"-x"}, true},
        Arguments{"SecondDashDashIsAQuery", {"--", "--"}, A::LookUp, {"--"}},
        Arguments{"LoneDashIsAQuery", {"-"}, A::LookUp, {"-"}},
        Arguments{"EmptyArgumentIsAQuery", {""}, A::LookUp, {""}},
        Arguments{"DashDashAlone", {"--"}, A::RunFullScreen},
        Arguments{"UnknownLong", {"--x"}, A::UsageError, {}, false, false, "vorandexis: unrecognized option '--x'"},
        Arguments{"UnknownLongWithValue", {"--colour=always"}, A::UsageError, {}, false, false,
                  "vorandexis: unrecognized option '--colour=always'"},
        Arguments{"UnknownAfterQueries", {"ca", "--nope"}, A::UsageError, {}, false, false,
                  "vorandexis: unrecognized option '--nope'"},
        Arguments{"BadOptionBeforeHelp", {"--bogus", "--help"}, A::UsageError, {}, false, false,
                  "vorandexis: unrecognized option '--bogus'"},
        Arguments{"UnknownShort", {"-x"}, A::UsageError, {}, false, false, "vorandexis: invalid option -- 'x'"},
        Arguments{"UnknownShortAfterH", {"-xh"}, A::UsageError, {}, false, false, "vorandexis: invalid option -- 'x'"},
        Arguments{"ShortThatLooksLikeANumber", {"-416"}, A::UsageError, {}, false, false,
                  "vorandexis: invalid option -- '4'"},
        Arguments{"ValueForAFlag", {"--help=yes"}, A::UsageError, {}, false, false,
                  "vorandexis: option '--help' doesn't allow an argument"},
        Arguments{"ValueForAnAbbreviatedFlag", {"--li=1"}, A::UsageError, {}, false, false,
                  "vorandexis: option '--list' doesn't allow an argument"},
        Arguments{"ListWithAQuery", {"--list", "ca"}, A::UsageError, {}, false, false,
                  "vorandexis: --list takes no region or area code"},
        Arguments{"JsonAlone", {"--json"}, A::UsageError, {}, false, false,
                  "vorandexis: --json needs a region or area code, or --list"},
        Arguments{"MuteWithAQuery", {"--mute", "ca"}, A::UsageError, {}, false, false,
                  "vorandexis: --mute is for the full-screen program, which takes no query, --list or --json"},
        Arguments{"MuteWithList", {"--list", "--mute"}, A::UsageError, {}, false, false,
                  "vorandexis: --mute is for the full-screen program, which takes no query, --list or --json"}),
    [](const ::testing::TestParamInfo<Arguments>& info) { return std::string(info.param.name); });

TEST(CommandLineTexts, HelpGivesTheQueryFormsTheOptionsAndTheKeys) {
    const std::string_view help = help_text();
    EXPECT_TRUE(help.starts_with("Usage: vorandexis [--mute]\n"));
    for (std::string_view part :
         {"vorandexis [--json] REGION|AREA-CODE...", "vorandexis [--json] --list", "--list", "--json", "--mute",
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

TEST(CommandLineTexts, VersionIsTheNameAndTheProjectVersion) {
    const std::string version = version_text();
    EXPECT_EQ(version, "vorandexis " VORANDEXIS_TEST_PROJECT_VERSION "\n");
}

// ---- Whether the full screen can be shown --------------------------------------------

struct TermCase {
    const char* term;  // nullptr: TERM not set
    bool full_screen;
};

class FullScreenTerminalTest : public ::testing::TestWithParam<TermCase> {};

TEST_P(FullScreenTerminalTest, NeedsATermThatNamesAFullScreenTerminal) {
    EXPECT_EQ(is_full_screen_terminal(GetParam().term), GetParam().full_screen);
}

INSTANTIATE_TEST_SUITE_P(Terms, FullScreenTerminalTest,
                         ::testing::Values(TermCase{nullptr, false}, TermCase{"", false}, TermCase{"dumb", false},
                                           TermCase{"unknown", false}, TermCase{"xterm", true},
                                           TermCase{"xterm-256color", true}, TermCase{"screen", true},
                                           TermCase{"tmux-256color", true}, TermCase{"linux", true},
                                           TermCase{"dumb-emacs-ansi", true}),
                         [](const ::testing::TestParamInfo<TermCase>& info) {
                             if (info.param.term == nullptr) return std::string("Unset");
                             if (info.param.term[0] == '\0') return std::string("Empty");
                             std::string name;
                             for (const char* c = info.param.term; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
}  // namespace vorandexis
