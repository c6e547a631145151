// Text from outside as it goes into a message: no byte of it acts on a terminal, no
// character of it hides or reorders the rest, text that is neither reads as it was, and
// the escape read back is the text;
// the hidden characters are Unicode's format characters and separators, as the Unicode
// data of the machine has them.
#include "lookup/shown_text.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "cli/output_buffer.hpp"
#include "support/shown_text_reader.hpp"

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

// The escape undone gives the text, whatever it held; the answers' output path writes the
// same escape.
TEST_P(ShownTextTest, ReadsBackAsItWasAndIsTheSameInTheAnswers) {
    EXPECT_EQ(testing::read_back_shown(GetParam().shown), GetParam().text);
    StringSink sink;
    {
        OutputBuffer out(sink);
        out.put("[");
        put_shown_text(out, GetParam().text);
        out.put("]");
    }
    EXPECT_EQ(sink.text, "[" + GetParam().shown + "]");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextTest,
    ::testing::Values(
        Shown{"Plain", "ca 416 Hawai'i -x", "ca 416 Hawai'i -x"}, Shown{"Empty", "", ""},
        Shown{"Backslash", "a\\eb", "a\\\\eb"}, Shown{"BackslashBeforeAnEscape", "\\\x1b\\", "\\\\\\e\\\\"},
        Shown{"WindowTitle", "\x1b]0;PWNED\a", "\\e]0;PWNED\\x07"}, Shown{"Colour", "--\x1b[31mx", "--\\e[31mx"},
        Shown{"LoneEsc", "\x1b", "\\e"}, Shown{"Nul", std::string("a\0b", 3), "a\\x00b"},
        Shown{"LineBreaksAndTab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"}, Shown{"LastC0", "\x1f", "\\x1f"},
        Shown{"Delete", "\x7f", "\\x7f"},
        // Texts are told plain sixteen bytes at a time, or eight for a shorter one, the last
        // block overlapping, and one under eight byte by byte: a byte to escape at each
        // block's edges.
        Shown{"ControlInATextUnderEight", "41\x01", "41\\x01"},
        Shown{"BackslashEndingAShortText", "416 555\\", "416 555\\\\"},
        Shown{"DeleteInTheFirstOfTwoShortBlocksAlone",
              "416\x7f"
              "555 0123",
              "416\\x7f555 0123"},
        Shown{"EscInTheLastOfTwoShortBlocksAlone",
              "416 555 0\x1b"
              "23",
              "416 555 0\\e23"},
        Shown{"BackslashEndingOneBlock", "(416) 555-0123 \\", "(416) 555-0123 \\\\"},
        Shown{"DeleteJustPastOneBlock", "(416) 555-0123 x\x7f", "(416) 555-0123 x\\x7f"},
        Shown{"EscStartingTheSecondBlock", "(416) 555-0123 x\x1b[31m", "(416) 555-0123 x\\e[31m"},
        Shown{"TabEndingTheOverlappingBlock", "tel:+1-416-555-0123;ext=351 (cell)\t",
              "tel:+1-416-555-0123;ext=351 (cell)\\x09"},
        Shown{"LongPlainText", "tel:+1-416-555-0123;ext=351 (cell) ~!", "tel:+1-416-555-0123;ext=351 (cell) ~!"},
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
        Shown{"CutShort", "ab\xe2\x95", "ab\\xe2\\x95"},
        // Cf: a right-to-left override would show the rest of the message reversed.
        Shown{"RightToLeftOverride",
              "ca\xe2\x80\xae"
              "xyz",
              "ca\\u202exyz"},
        Shown{"LeftToRightIsolate",
              "\xe2\x81\xa6"
              "a",
              "\\u2066a"},
        Shown{"RightToLeftMark", "\xe2\x80\x8f", "\\u200f"}, Shown{"ZeroWidthJoiner", "o\xe2\x80\x8dn", "o\\u200dn"},
        Shown{"SoftHyphen",
              "on\xc2\xad"
              "tario",
              "on\\u00adtario"},
        Shown{"ByteOrderMark",
              "\xef\xbb\xbf"
              "416",
              "\\ufeff416"},
        Shown{"ArabicNumberSign", "\xd8\x80", "\\u0600"}, Shown{"TagPastU0000FFFF", "\xf3\xa0\x81\x81", "\\U000e0041"},
        // Zl and Zp: a new line on a terminal that takes them.
        Shown{"LineSeparator",
              "a\xe2\x80\xa8"
              "b",
              "a\\u2028b"},
        Shown{"ParagraphSeparator",
              "a\xe2\x80\xa9"
              "b",
              "a\\u2029b"},
        // Letters with accents and ligatures are no format characters.
        Shown{"AccentsKept",
              "Qu\xc3\xa9"
              "bec \xc5\x93uvre",
              "Qu\xc3\xa9"
              "bec \xc5\x93uvre"},
        Shown{"NextToTheSeparatorsKept", "\xe2\x80\xa7\xe2\x80\xaf", "\xe2\x80\xa7\xe2\x80\xaf"}),
    [](const ::testing::TestParamInfo<Shown>& info) { return std::string(info.param.name); });

// Runs of code points as the machine's Unicode data classes them: "F" for Cf, Zl and Zp,
// "U" for unassigned in that data's version, "O" for any other.
constexpr const char* kUnicodeClasses =
    "python3 -c '\n"
    "import unicodedata as u\n"
    "print(u.unidata_version)\n"
    "def kind(c):\n"
    "    k = u.category(chr(c))\n"
    "    return \"F\" if k in (\"Cf\", \"Zl\", \"Zp\") else \"U\" if k == \"Cn\" else \"O\"\n"
    "first, was = 0, kind(0)\n"
    "for c in range(1, 0x110000):\n"
    "    k = kind(c)\n"
    "    if k != was:\n"
    "        print(first, c - 1, was)\n"
    "        first, was = c, k\n"
    "print(first, 0x10FFFF, was)\n"
    "' 2>/dev/null";

// Every format character and separator of the machine's Unicode data is hidden, and
// every other assigned character shown, the C1 controls apart; a character hidden that
// the data has unassigned is one a later version of Unicode added.
TEST(HiddenCharacters, AreUnicodesFormatCharactersAndSeparators) {
    FILE* pipe = ::popen(kUnicodeClasses, "r");
    ASSERT_NE(pipe, nullptr);
    std::string lines;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) lines += buffer;
    if (::pclose(pipe) != 0 || lines.empty()) GTEST_SKIP() << "no python3 with its Unicode data";
    std::istringstream in(lines);
    std::string version;
    std::getline(in, version);
    long first = 0, last = 0;
    std::string kind;
    int format_characters = 0;
    while (in >> first >> last >> kind) {
        for (long c = first; c <= last; ++c) {
            const auto code = static_cast<char32_t>(c);
            if (code >= 0x80 && code <= 0x9F) continue;
            if (kind == "F") {
                EXPECT_TRUE(is_hidden_character(code)) << std::hex << "U+" << c << " in Unicode " << version;
                ++format_characters;
            } else if (kind == "O") {
                EXPECT_FALSE(is_hidden_character(code)) << std::hex << "U+" << c << " in Unicode " << version;
            }
        }
    }
    EXPECT_EQ(last, 0x10FFFF) << "the data ended early";
    EXPECT_GT(format_characters, 150);
}

TEST(HiddenCharacters, TheC1ControlsAreHiddenAndTheirNeighboursNot) {
    EXPECT_FALSE(is_hidden_character(0x7F));
    EXPECT_TRUE(is_hidden_character(0x80));
    EXPECT_TRUE(is_hidden_character(0x9F));
    EXPECT_FALSE(is_hidden_character(0xA0));
}

}  // namespace
}  // namespace vorandexis
