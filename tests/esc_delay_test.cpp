// ESCDELAY as the Esc time-out: the values taken, and those that keep the default.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "terminal/terminal_environment.hpp"

#include "console/console.hpp"

namespace vorandexis {
namespace {

struct EscDelayCase {
    // Ends the generated test's name, so it must be unique and without spaces or dashes.
    const char* name;
    const char* value;  // nullptr: unset
    int ms;
};

// GoogleTest prints a failing row with this; null is tested first because std::string cannot be
// built from it.
std::ostream& operator<<(std::ostream& os, const EscDelayCase& c) {
    return os << (c.value ? '"' + std::string(c.value) + '"' : std::string("unset"));
}

class EscDelay : public ::testing::TestWithParam<EscDelayCase> {};

TEST_P(EscDelay, SetsTheEscTimeOut) {
    EXPECT_EQ(esc_timeout_from(GetParam().value), std::chrono::milliseconds(GetParam().ms));
}

// Digits must fill the whole value: "25ms" gives 50, not 25. Larger numbers stop at 1000, even one
// too long for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Values, EscDelay,
    ::testing::Values(EscDelayCase{"Unset", nullptr, 50}, EscDelayCase{"Empty", "", 50}, EscDelayCase{"Zero", "0", 0},
                      EscDelayCase{"Short", "25", 25}, EscDelayCase{"LeadingZeros", "0100", 100},
                      EscDelayCase{"OneSecond", "1000", 1000}, EscDelayCase{"OverASecondIsOneSecond", "1001", 1000},
                      EscDelayCase{"HugeIsOneSecond", "99999999999999999999999", 1000},
                      EscDelayCase{"Negative", "-5", 50}, EscDelayCase{"Plus", "+5", 50},
                      EscDelayCase{"Word", "fast", 50}, EscDelayCase{"Unit", "25ms", 50},
                      EscDelayCase{"Blank", " 25", 50}, EscDelayCase{"Fraction", "2.5", 50}),
    [](const ::testing::TestParamInfo<EscDelayCase>& info) { return std::string(info.param.name); });

TEST(EscDelayOption, ReachesTheConsoleOptions) {
    // The plus turns the lambda into a plain function pointer; other names read as unset.
    const ConsoleOptions options = console_options_from(
        +[](const char* name) -> const char* { return std::string(name) == "ESCDELAY" ? "200" : nullptr; });
    EXPECT_EQ(options.esc_timeout, std::chrono::milliseconds(200));
}

}  // namespace
}  // namespace vorandexis
