// Code page 437: every glyph and its byte both ways, no glyph a control character, and
// the program's texts turned into bytes while compiling and at run time.
#include "screen/cp437.hpp"

#include "screen/cp437_text.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/screen_checks.hpp"

namespace vorandexis {
namespace {

using testing::cp437_text;

// Decodes one well-formed UTF-8 character, as a terminal would.
char32_t decode_one(const std::string& s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s.at(i)); };
    switch (s.size()) {
        case 1: return b(0);
        case 2: return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        case 3: return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        case 4: return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    }
    ADD_FAILURE() << "bad length " << s.size();
    return 0;
}

TEST(Cp437, EveryByteComesBackFromItsGlyphExceptByteZero) {
    std::set<char32_t> glyphs;
    for (int b = 0; b < 256; ++b) {
        const char32_t u = cp437_to_unicode(static_cast<std::uint8_t>(b));
        glyphs.insert(u);
        const auto back = unicode_to_cp437(u);
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        // Byte 0 is blank like the space and reads back as the space.
        EXPECT_EQ(*back, b == 0 ? 0x20 : b) << "byte " << b;
    }
    // All glyphs are distinct but for the shared blank of bytes 0 and 32.
    EXPECT_EQ(glyphs.size(), 255u);
    EXPECT_EQ(cp437_to_unicode(0), U' ');
    EXPECT_EQ(cp437_to_unicode(255), U'\u00A0');
}

TEST(Cp437, GlyphsTheProgramDraws) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    };
    const Case cases[] = {
        {205, U'═'}, {186, U'║'}, {201, U'╔'}, {187, U'╗'}, {200, U'╚'}, {188, U'╝'}, {176, U'░'}, {220, U'▄'},
        {223, U'▀'}, {219, U'█'}, {196, U'─'}, {217, U'┘'}, {16, U'►'},  {17, U'◄'},  {1, U'☺'},   {127, U'⌂'},
        {'A', U'A'}, {'~', U'~'}, {130, U'é'}, {225, U'ß'}, {227, U'π'}, {254, U'■'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.byte), c.glyph) << "byte " << int{c.byte};
    }
}

TEST(Cp437, NoGlyphEncodesAsAControlCharacter) {
    for (int b = 0; b < 256; ++b) {
        const char32_t u = cp437_to_unicode(static_cast<std::uint8_t>(b));
        EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << "byte " << b;
        std::string s;
        append_utf8(s, u);
        for (char ch : s) {
            const auto o = static_cast<unsigned char>(ch);
            EXPECT_FALSE(o < 0x20 || o == 0x7F) << "byte " << b;
        }
        EXPECT_EQ(decode_one(s), u) << "byte " << b;
    }
}

TEST(Cp437, TypedCharactersWithoutAGlyphOrControlsAreRefused) {
    for (char32_t c : {U'\0', U'\x01', U'\x1B', U'\x7F', U'\u0085', U'\u009B', U'€', U'中', U'\U0001F600'}) {
        EXPECT_FALSE(unicode_to_cp437(c).has_value()) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(unicode_to_cp437(U'β'), 225);
    EXPECT_EQ(unicode_to_cp437(U'μ'), 230);
}

TEST(Cp437, Utf8EncodingAtLengthBoundaries) {
    struct Case {
        char32_t c;
        std::string bytes;
    };
    const Case cases[] = {
        {U'\x7F', "\x7F"},
        {U'\u0080', "\xC2\x80"},
        {U'\u07FF', "\xDF\xBF"},
        {U'\u0800', "\xE0\xA0\x80"},
        {U'\uFFFD', "\xEF\xBF\xBD"},
        {U'\U00010000', "\xF0\x90\x80\x80"},
        {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
        {static_cast<char32_t>(0xD800), "\xEF\xBF\xBD"},    // a surrogate is no character
        {static_cast<char32_t>(0x110000), "\xEF\xBF\xBD"},  // beyond Unicode
    };
    for (const Case& c : cases) {
        std::string s = "x";
        append_utf8(s, c.c);
        EXPECT_EQ(s, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.c);
    }
}

// ---- The program's texts, turned into bytes while compiling --------------------------

// The glyphs the program draws, each its own byte; the texts are made by the compiler.
static_assert(cp437("╔═╗║╚╝").view() == "\xC9\xCD\xBB\xBA\xC8\xBC");
static_assert(cp437("░▄▀█─┘").view() == "\xB0\xDC\xDF\xDB\xC4\xD9");
static_assert(cp437("◄►").view() == "\x11\x10");
static_assert(cp437("Enter 000 to exit.").view() == "Enter 000 to exit.");
static_assert(cp437("").size() == 0);
static_assert((cp437("╔") + repeated<3>(cp437("═")) + cp437("╗")).view() == "\xC9\xCD\xCD\xCD\xBB");
// A shorter text goes into a table of longer ones and keeps its length.
static_assert(Cp437Text<5>(cp437("ab")).view() == "ab");

TEST(Cp437Text, EveryGlyphOfTheCodePageConvertsToItsByteAtRunTimeToo) {
    std::string utf8;
    std::string expected;
    for (int b = 1; b < 256; ++b) {
        append_utf8(utf8, cp437_to_unicode(static_cast<std::uint8_t>(b)));
        expected += static_cast<char>(b);
    }
    EXPECT_EQ(cp437_text(utf8), expected);
}

TEST(Cp437Text, MalformedUtf8AndCharactersWithoutAGlyphShowAsQuestionMarks) {
    // A lone continuation byte, an overlong slash, a surrogate, a cut sequence, the euro.
    EXPECT_EQ(cp437_text("a\x80"
                         "b"),
              "a?b");
    EXPECT_EQ(cp437_text("\xC0\xAF"), "??");
    EXPECT_EQ(cp437_text("\xED\xA0\x80"), "???");
    EXPECT_EQ(cp437_text("x\xE2\x95"), "x??");
    EXPECT_EQ(cp437_text("5 €"), "5 ?");
    EXPECT_EQ(cp437_text("\t"), "?") << "a control character has no glyph";
}

TEST(Cp437Text, DecodesEachLengthOfUtf8) {
    EXPECT_EQ(decode_utf8("A", 0).code, U'A');
    EXPECT_EQ(decode_utf8("\xC3\xA9", 0).code, U'é');
    EXPECT_EQ(decode_utf8("\xE2\x95\x94", 0).code, U'╔');
    EXPECT_EQ(decode_utf8("\xF0\x9F\x98\x80", 0).code, U'\U0001F600');
    EXPECT_EQ(decode_utf8("\xF0\x9F\x98\x80", 0).length, 4u);
    EXPECT_EQ(decode_utf8("\xF4\x90\x80\x80", 0).code, U'\uFFFD') << "beyond U+10FFFF";
    EXPECT_EQ(decode_utf8("\xF4\x90\x80\x80", 0).length, 1u);
}

TEST(Cp437Char, CharOfIsTheOneByteText) { EXPECT_EQ(char_of(17), "\x11"); }

}  // namespace
}  // namespace vorandexis
