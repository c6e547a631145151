// Text from outside as it goes into a message: no byte of it acts on a terminal, and text
// that is no control reads as it was.
#include "cli/shown_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vorandexis {
namespace {

struct Shown {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const Shown& c, std::ostream* out) { *out << c.name; }

class ShownTextTest : public ::testing::TestWithParam<Shown> {};

// A backslash is kept single, so a typed \e and a real ESC look the same in the result. It is for
// reading and cannot be decoded back.
TEST_P(ShownTextTest, EscapesEveryControlAndKeepsTheRest) { EXPECT_EQ(shown_text(GetParam().text), GetParam().shown); }

// Literals are split after some bytes because a hex escape takes in every hex digit that follows,
// as the 3 and 1 after \x9b would be. Nul gives its length, since the string would otherwise end
// at the zero byte. The C1 range ends at c2 9f, so c2 a0 passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextTest,
    ::testing::Values(Shown{"Plain", "ca 416 Hawai'i -x", "ca 416 Hawai'i -x"}, Shown{"Empty", "", ""},
                      Shown{"Backslash", "a\\eb", "a\\eb"}, Shown{"WindowTitle", "\x1b]0;PWNED\a", "\\e]0;PWNED\\x07"},
                      Shown{"Colour", "--\x1b[31mx", "--\\e[31mx"}, Shown{"LoneEsc", "\x1b", "\\e"},
                      Shown{"Nul", std::string("a\0b", 3), "a\\x00b"},
                      Shown{"LineBreaksAndTab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"}, Shown{"LastC0", "\x1f", "\\x1f"},
                      Shown{"Delete", "\x7f", "\\x7f"},
                      Shown{"C1Csi",
                            "\xc2\x9b"
                            "31m",
                            "\\u009b31m"},
                      Shown{"C1First", "\xc2\x80", "\\u0080"},
                      Shown{"C1Osc",
                            "\xc2\x9d"
                            "0;x",
                            "\\u009d0;x"},
                      Shown{"C1Last", "\xc2\x9f", "\\u009f"}, Shown{"NoBreakSpaceIsNoControl", "\xc2\xa0", "\xc2\xa0"},
                      Shown{"Utf8Kept",
                            "Montr\xc3\xa9"
                            "al \xe2\x95\x90 \xf0\x9f\x93\x9e",
                            "Montr\xc3\xa9"
                            "al \xe2\x95\x90 \xf0\x9f\x93\x9e"},
                      Shown{"RawCsiByte",
                            "\x9b"
                            "31m",
                            "\\x9b31m"},
                      Shown{"Latin1Byte",
                            "Montr\xe9"
                            "al",
                            "Montr\\xe9al"},
                      Shown{"LeadByteAlone", "\xc3", "\\xc3"}, Shown{"OverlongEsc", "\xc1\x9b", "\\xc1\\x9b"},
                      Shown{"CutShort", "ab\xe2\x95", "ab\\xe2\\x95"}),
    [](const ::testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorandexis
