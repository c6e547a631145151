// The reply value rule as both front ends read it: the full-screen prompt (commas
// refused, "Redo from start") and a query from the shell (commas taken), in one table.
#include "reply/reply_value.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "lookup/query.hpp"
#include "support/case_names.hpp"

namespace vorandexis {
namespace {

struct ValueCase {
    const char* line;
    const char* prompt;  // nullptr: "Redo from start"
    const char* shell;   // the text the shell's query reads
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.line)); }

class ReplyValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ReplyValueTest, BothFrontEndsReadTheSameValue) {
    const ValueCase& c = GetParam();
    const std::optional<std::string_view> prompt = reply_value(c.line);
    if (c.prompt == nullptr) {
        EXPECT_FALSE(prompt.has_value()) << *prompt;
    } else {
        ASSERT_TRUE(prompt.has_value());
        EXPECT_EQ(*prompt, c.prompt);
    }
    EXPECT_EQ(read_query(c.line).text, c.shell);
}

// Where the two differ, only a comma outside quotes does: the shell keeps the line as
// typed when nothing but blanks may follow a closing quote and something else does.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplyValueTest,
    ::testing::Values(ValueCase{"", "", ""}, ValueCase{"     ", "", ""}, ValueCase{"  ca  ", "ca", "ca"},
                      ValueCase{"\t ON", "ON", "ON"}, ValueCase{"ON\t", "ON", "ON"}, ValueCase{"\"nmi\"", "nmi", "nmi"},
                      ValueCase{"  \" ca \"   ", " ca ", " ca "}, ValueCase{"\"ca\"\t", "ca", "ca"},
                      ValueCase{"\"ca", "ca", "ca"}, ValueCase{"\"a,b\"", "a,b", "a,b"},
                      ValueCase{"\"ca\"x", nullptr, "\"ca\"x"}, ValueCase{"\"ca\" x", nullptr, "\"ca\" x"},
                      ValueCase{"c,a", nullptr, "c,a"}, ValueCase{",", nullptr, ","},
                      ValueCase{"toronto, on ", nullptr, "toronto, on"}, ValueCase{"new york", "new york", "new york"},
                      ValueCase{"0 0 0", "0 0 0", "0 0 0"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) {
        const ValueCase& c = info.param;
        return testing::case_name(c.line) + (c.prompt ? "_gives_" + testing::case_name(c.prompt) : "_is_redone");
    });

}  // namespace
}  // namespace vorandexis
