// The JSON writer: strings escaped so that any bytes give valid JSON in valid UTF-8, and
// documents that parse back to what was written.
#include "cli/json_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/json_reader.hpp"

namespace vorandexis {
namespace {

using testing::JsonReader;
using testing::JsonValue;

std::string json_string(std::string_view text) {
    StringSink sink;
    {
        OutputBuffer out(sink);
        write_json_string(out, text);
    }
    return sink.text;
}

// One row of the table below. The texts are std::string rather than char pointers because a row
// may hold a NUL byte, which would end a C string early.
struct Escape {
    const char* name;
    std::string text;
    std::string written;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a parameter. Giving the
// name alone keeps raw control bytes and broken UTF-8 out of the test output.
void PrintTo(const Escape& escape, std::ostream* out) { *out << escape.name; }

class JsonStringTest : public ::testing::TestWithParam<Escape> {};

TEST_P(JsonStringTest, IsWrittenEscaped) { EXPECT_EQ(json_string(GetParam().text), GetParam().written); }

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(Escape{"Plain", "Hawai'i", "\"Hawai'i\""}, Escape{"Empty", "", "\"\""},
                      Escape{"Quote", "say \"ca\"", R"("say \"ca\"")"}, Escape{"Backslash", "C:\\", R"("C:\\")"},
                      Escape{"Slash", "a/b", "\"a/b\""}, Escape{"ShortEscapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
                      Escape{"OtherControls", std::string("\x01\x1b\x1f", 3), R"("\u0001\u001b\u001f")"},
                      Escape{"Nul", std::string("a\0b", 3), R"("a\u0000b")"}, Escape{"Delete", "\x7f", R"("\u007f")"},
                      Escape{"TwoByteUtf8",
                             "Montr\xc3\xa9"
                             "al",
                             "\"Montr\xc3\xa9"
                             "al\""},
                      Escape{"ThreeByteUtf8", "\xe2\x95\x90", "\"\xe2\x95\x90\""},
                      Escape{"FourByteUtf8", "\xf0\x9f\x93\x9e", "\"\xf0\x9f\x93\x9e\""},
                      Escape{"Latin1Byte",
                             "Montr\xe9"
                             "al",
                             R"("Montr\ufffdal")"},
                      Escape{"LoneContinuation", "\x80", R"("\ufffd")"},
                      Escape{"OverlongSlash", "\xc0\xaf", R"("\ufffd\ufffd")"},
                      Escape{"OverlongThreeByte", "\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},
                      Escape{"Surrogate", "\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
                      Escape{"PastU10FFFF", "\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
                      Escape{"CutShort", "ab\xe2\x95", R"("ab\ufffd\ufffd")"},
                      // Valid JSON raw, but controls on a terminal that shows them.
                      Escape{"C1Controls",
                             "\xc2\x80\xc2\x9b"
                             "1m\xc2\x9f",
                             R"("\u0080\u009b1m\u009f")"},
                      Escape{"AfterC1", "\xc2\xa0", "\"\xc2\xa0\""},
                      // Shown as nothing, or reordering the text around them.
                      Escape{"BidirectionalOverride",
                             "\xe2\x80\xae"
                             "ca",
                             R"("\u202eca")"},
                      Escape{"SoftHyphen", "\xc2\xad", R"("\u00ad")"},
                      Escape{"LineAndParagraphSeparators", "\xe2\x80\xa8\xe2\x80\xa9", R"("\u2028\u2029")"},
                      Escape{"TagInTwoHalves", "\xf3\xa0\x80\x81", R"("\udb40\udc01")"},
                      Escape{"AccentsKept",
                             "\xc5\x93"
                             "uvre",
                             "\"\xc5\x93"
                             "uvre\""}),
    [](const ::testing::TestParamInfo<Escape>& info) { return std::string(info.param.name); });

TEST(JsonString, HiddenCharactersParseBackToThemselves) {
    const std::string text =
        "a\xe2\x80\xae"
        "b\xf3\xa0\x80\x81"
        "c\xef\xbb\xbf";
    EXPECT_EQ(JsonReader::parse(json_string(text)).string(), text);
}

TEST(JsonString, EveryByteValueParsesBack) {
    std::string all;
    for (int c = 0; c < 0x80; ++c) all += static_cast<char>(c);
    EXPECT_EQ(JsonReader::parse(json_string(all)).string(), all);
}

// Every kind of value, nested, in either layout.
void write_every_kind(JsonWriter& json) {
    json.begin_object();
    json.key("name").string("Northern Mariana Islands");
    json.key("hours").number(-10);
    json.key("big").number(1234567890123LL);
    json.key("found").boolean(true);
    json.key("lost").boolean(false);
    json.key("offset").null();
    json.key("empty_list").begin_array().end_array();
    json.key("empty_object").begin_object().end_object();
    json.key("nested").begin_array();
    json.begin_object().key("a").number(1).end_object();
    json.begin_array().string("x").string("y").end_array();
    json.number(0);
    json.end_array();
    json.key("quote\"key").string("line\nend");
    json.end_object();
}

class JsonLayoutTest : public ::testing::TestWithParam<JsonLayout> {};

TEST_P(JsonLayoutTest, WritesADocumentThatParsesBackToTheSameValues) {
    StringSink sink;
    {
        OutputBuffer out(sink);
        JsonWriter json(out, GetParam());
        write_every_kind(json);
    }
    const std::string text = sink.text;
    // JSON Lines: the whole document on its one line.
    if (GetParam() == JsonLayout::Lines) {
        EXPECT_EQ(text.find('\n'), text.size() - 1);
    }
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const JsonValue doc = JsonReader::parse(text);
    EXPECT_EQ(doc.keys(), (std::vector<std::string>{"name", "hours", "big", "found", "lost", "offset", "empty_list",
                                                    "empty_object", "nested", "quote\"key"}));
    EXPECT_EQ(doc["name"].string(), "Northern Mariana Islands");
    EXPECT_EQ(doc["hours"].number(), -10);
    EXPECT_EQ(doc["big"].number(), 1234567890123LL);
    EXPECT_TRUE(doc["found"].boolean());
    EXPECT_FALSE(doc["lost"].boolean());
    EXPECT_TRUE(doc["offset"].is_null());
    EXPECT_TRUE(doc["empty_list"].array().empty());
    EXPECT_TRUE(doc["empty_object"].object().empty());
    ASSERT_EQ(doc["nested"].array().size(), 3u);
    EXPECT_EQ(doc["nested"][0]["a"].number(), 1);
    EXPECT_EQ(doc["nested"][1][1].string(), "y");
    EXPECT_EQ(doc["nested"][2].number(), 0);
    EXPECT_EQ(doc["quote\"key"].string(), "line\nend");
}

INSTANTIATE_TEST_SUITE_P(Layouts, JsonLayoutTest, ::testing::Values(JsonLayout::Indented, JsonLayout::Lines),
                         [](const ::testing::TestParamInfo<JsonLayout>& info) {
                             return info.param == JsonLayout::Lines ? "Lines" : "Indented";
                         });

TEST(JsonWriter, IndentsByTwoBlanksPerLevelOrWritesEachDocumentOnALine) {
    const auto written = [](JsonLayout layout) {
        StringSink sink;
        {
            OutputBuffer out(sink);
            JsonWriter json(out, layout);
            for (int document = 0; document < 2; ++document) {
                json.begin_object().key("a").begin_array().number(1).begin_object().end_object().end_array();
                json.key("b").null().end_object();
            }
        }
        return sink.text;
    };
    EXPECT_EQ(written(JsonLayout::Indented),
              "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": null\n}\n{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": "
              "null\n}\n");
    EXPECT_EQ(written(JsonLayout::Lines), "{\"a\": [1, {}], \"b\": null}\n{\"a\": [1, {}], \"b\": null}\n");
}

// A value or an object's members that another writer wrote on its own read, in JSON
// Lines, as if they had been written in their place.
TEST(JsonWriter, TakesWhatAnotherWriterWroteAsIfWrittenInPlace) {
    const auto lines = [](const auto& write) {
        StringSink sink;
        {
            OutputBuffer out(sink);
            JsonWriter json(out, JsonLayout::Lines);
            write(json);
        }
        return sink.text;
    };
    const std::string array = lines([](JsonWriter& json) { json.begin_array().string("a\"b").number(2).end_array(); });
    const std::string members =
        lines([](JsonWriter& json) { json.begin_object().key("x").null().key("y").boolean(true).end_object(); });
    const std::string none = lines([](JsonWriter& json) { json.begin_object().end_object(); });
    const std::string spliced = lines([&](JsonWriter& json) {
        json.begin_object().members(members).key("list").written(array).members(none).key("z").number(1);
        json.end_object().begin_object().members(none).key("only").written(array).end_object();
    });
    const std::string in_place = lines([](JsonWriter& json) {
        json.begin_object().key("x").null().key("y").boolean(true).key("list").begin_array().string("a\"b").number(2);
        json.end_array().key("z").number(1).end_object();
        json.begin_object().key("only").begin_array().string("a\"b").number(2).end_array().end_object();
    });
    EXPECT_EQ(spliced, in_place);
    EXPECT_EQ(spliced,
              "{\"x\": null, \"y\": true, \"list\": [\"a\\\"b\", 2], \"z\": 1}\n{\"only\": [\"a\\\"b\", 2]}\n");
}

}  // namespace
}  // namespace vorandexis
