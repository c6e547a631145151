// What the environment says about the terminal: the locale's character set and 24-bit
// colour, read from the variables as the user set them.
#include "terminal/terminal_environment.hpp"

#include "console/console.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>

namespace vorandexis {
namespace {

// The environment of the case at hand, for a lookup that is a plain function.
const std::map<std::string, std::string>* g_environment = nullptr;

// Answers in the way of getenv: null for a variable that is not in the map, the stored text for
// one that is, so an empty value stays distinct from an unset one. The pointer leads into the
// map's own string and holds only while that map lives unchanged. g_environment must be set before
// a call, since it is dereferenced unchecked.
const char* lookup(const char* name) {
    const auto it = g_environment->find(name);
    return it == g_environment->end() ? nullptr : it->second.c_str();
}

// The name becomes the last part of the test's name, so it must be unique in the suite and hold
// only letters, digits and underscores.
struct LocaleCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool utf8;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LocaleCase. The variables print in the map's key order, not as the case lists them: LC_ALL comes
// before LC_CTYPE and LANG.
void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << c.name << ":";
    for (const auto& [name, value] : c.environment) *os << " " << name << "=" << value;
    *os << (c.utf8 ? " is UTF-8" : " is not UTF-8");
}

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, NamesUtf8OrNot) {
    // The parameter outlives the test body, so pointing into it without a copy is enough.
    g_environment = &GetParam().environment;
    EXPECT_EQ(locale_is_utf8(lookup), GetParam().utf8);
    // The same answer must arrive in the options the renderer runs with, not only from the
    // predicate.
    EXPECT_EQ(console_options_from(lookup).render.utf8, GetParam().utf8);
    g_environment = nullptr;
}

// The first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides alone, even against
// UTF-8: LC_ALL=C with LANG=en_US.UTF-8 gives false, while an empty LC_ALL passes the choice on to
// LANG and gives true. Only the codeset counts, so en_US@utf8 is false.
INSTANTIATE_TEST_SUITE_P(
    Environments, LocaleTest,
    ::testing::Values(
        LocaleCase{"Unset", {}, false}, LocaleCase{"LangUtf8", {{"LANG", "en_US.UTF-8"}}, true},
        LocaleCase{"LangUtf8LowerCase", {{"LANG", "de_DE.utf8"}}, true},
        LocaleCase{"LangUtf8WithModifier", {{"LANG", "sr_RS.UTF-8@latin"}}, true},
        LocaleCase{"CUtf8", {{"LANG", "C.UTF-8"}}, true}, LocaleCase{"CodesetAlone", {{"LC_CTYPE", "UTF-8"}}, true},
        LocaleCase{"C", {{"LANG", "C"}}, false}, LocaleCase{"Posix", {{"LANG", "POSIX"}}, false},
        LocaleCase{"Latin1", {{"LANG", "de_DE.ISO-8859-1"}}, false},
        LocaleCase{"Latin1Euro", {{"LANG", "fr_FR@euro"}}, false}, LocaleCase{"NoCodeset", {{"LANG", "en_US"}}, false},
        LocaleCase{"Utf8OnlyInTheModifier", {{"LANG", "en_US@utf8"}}, false},
        LocaleCase{"LcAllOverridesLang", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, false},
        LocaleCase{"LcAllPosixOverridesLcCtype", {{"LC_ALL", "POSIX"}, {"LC_CTYPE", "en_US.UTF-8"}}, false},
        LocaleCase{"LcAllUtf8OverridesLang", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "C"}}, true},
        LocaleCase{"LcCtypeOverridesLang", {{"LC_CTYPE", "C"}, {"LANG", "en_US.UTF-8"}}, false},
        LocaleCase{"LcCtypeUtf8OverLang", {{"LC_CTYPE", "en_US.UTF-8"}, {"LANG", "C"}}, true},
        LocaleCase{"EmptyLcAllIsUnset", {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, true},
        LocaleCase{"OtherCategoriesDoNotCount", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "C"}}, false}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST(ColourTermTest, AnnouncesTrueColourByTruecolorOr24bit) {
    struct Case {
        const char* colorterm;
        bool announces;
    };
    // The whole word must match, in either case: TRUECOLOR passes, while 256 and the spelling
    // truecolour do not.
    const Case cases[] = {
        {nullptr, false}, {"", false},    {"truecolor", true}, {"24bit", true}, {"TRUECOLOR", true},
        {"1", false},     {"yes", false}, {"256", false},      {"rxvt", false}, {"truecolour", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(announces_true_colour(c.colorterm), c.announces) << (c.colorterm ? c.colorterm : "(unset)");
    }
    const std::map<std::string, std::string> environment = {{"COLORTERM", "truecolor"}};
    g_environment = &environment;
    EXPECT_TRUE(console_options_from(lookup).render.true_colour);
    // Cleared before the local map goes out of scope, so the global never dangles.
    g_environment = nullptr;
}

// ---- When plain text is coloured -----------------------------------------------------------

struct ColourCase {
    const char* name;
    bool terminal;
    const char* no_color;  // nullptr: not set
    const char* term;
    bool colour;
};

void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

const ColourCase* g_case = nullptr;

// Every variable other than these two reads as unset.
const char* case_environment(const char* name) {
    if (std::strcmp(name, "NO_COLOR") == 0) return g_case->no_color;
    if (std::strcmp(name, "TERM") == 0) return g_case->term;
    return nullptr;
}

class ColourWantedTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourWantedTest, FollowsTheTerminalNoColorAndTerm) {
    g_case = &GetParam();
    EXPECT_EQ(shell_colour_wanted(GetParam().terminal, case_environment), GetParam().colour);
    g_case = nullptr;
}

// Colour needs all three conditions at once: a terminal, NO_COLOR unset or empty, and a TERM that
// is neither missing, empty nor dumb. Each false case breaks just one of them; NO_COLOR=no still
// turns colour off, because its content does not matter.
INSTANTIATE_TEST_SUITE_P(Environments, ColourWantedTest,
                         ::testing::Values(ColourCase{"Terminal", true, nullptr, "xterm-256color", true},
                                           ColourCase{"Pipe", false, nullptr, "xterm-256color", false},
                                           ColourCase{"NoColorSet", true, "1", "xterm", false},
                                           ColourCase{"NoColorAnyValue", true, "no", "xterm", false},
                                           ColourCase{"NoColorEmpty", true, "", "xterm", true},
                                           ColourCase{"DumbTerminal", true, nullptr, "dumb", false},
                                           ColourCase{"NoTerm", true, nullptr, nullptr, false},
                                           ColourCase{"EmptyTerm", true, nullptr, "", false}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandexis
