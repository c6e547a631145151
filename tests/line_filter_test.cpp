// The filter over standard input: lines as people's files have them, each answered in
// its place, into a pipe on a line of its own after the line itself, in JSON Lines, TSV
// or CSV (hostile lines escaped there as they can be read back); the status, 0 once every
// line has its answer; the answers out before a read that waits; a stop that ends the
// lines where they are; and text that fits a terminal's width and says a time's day.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/line_reader.hpp"
#include "cli/shell_lookup.hpp"
#include "lookup/shown_text.hpp"
#include "plan_note.hpp"
#include "screen/utf8.hpp"
#include "support/json_reader.hpp"
#include "support/shell_run.hpp"
#include "support/shown_text_reader.hpp"

namespace vorandexis {
namespace {

using testing::FakeInput;
using testing::JsonReader;
using testing::JsonValue;
using testing::run_filter;
using testing::run_shell;
using testing::ShellRun;

struct ReadLine {
    std::uint64_t number;
    std::string text;
    LineFault fault;
    bool operator==(const ReadLine&) const = default;
};

void PrintTo(const ReadLine& line, std::ostream* out) {
    *out << line.number << " '" << line.text << "' " << line_fault_text(line.fault);
}

std::vector<ReadLine> lines_of(const std::string& input, std::size_t chunk) {
    FakeInput source(input, chunk);
    LineReader reader(source);
    std::vector<ReadLine> lines;
    while (reader.next([] {}) == LineReader::Next::Line)
        lines.push_back({reader.number(), std::string(reader.line()), reader.fault()});
    return lines;
}

struct LinesCase {
    const char* name;
    std::string input;
    std::vector<ReadLine> lines;
};

void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }

class LineReaderTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineReaderTest, TakesTheLinesAsPeoplesFilesHaveThem) {
    // Whole, and split at every byte: a line's end may fall anywhere in a read.
    for (const std::size_t chunk : {std::size_t{1} << 16, std::size_t{1}, std::size_t{7}})
        EXPECT_EQ(lines_of(GetParam().input, chunk), GetParam().lines) << "reads of " << chunk;
}

const std::string kLong(300, '4');

INSTANTIATE_TEST_SUITE_P(
    Inputs, LineReaderTest,
    ::testing::Values(
        LinesCase{"Plain", "416\nca\n", {{1, "416", LineFault::None}, {2, "ca", LineFault::None}}},
        LinesCase{"CrLfAndByteOrderMark",
                  "\xef\xbb\xbf"
                  "416\r\nca\r\n",
                  {{1, "416", LineFault::None}, {2, "ca", LineFault::None}}},
        LinesCase{"EmptyAndBlankLinesSkippedButCounted",
                  "\n\r\n416\n  \t\nca",
                  {{3, "416", LineFault::None}, {5, "ca", LineFault::None}}},
        LinesCase{"LastLineWithoutItsEnd", "416", {{1, "416", LineFault::None}}},
        LinesCase{"ByteOrderMarkOnlyAtTheStart",
                  "416\n\xef\xbb\xbf"
                  "ca\n",
                  {{1, "416", LineFault::None},
                   {2,
                    "\xef\xbb\xbf"
                    "ca",
                    LineFault::None}}},
        LinesCase{"TooLongKeepsItsStart",
                  kLong + "\n416\n",
                  {{1, std::string(255, '4'), LineFault::TooLong}, {2, "416", LineFault::None}}},
        LinesCase{"LongestLineIsTaken", std::string(255, 'x') + "\r\n", {{1, std::string(255, 'x'), LineFault::None}}},
        // The mark before the first line is no part of it, nor of its length.
        LinesCase{"LongestFirstLineAfterAByteOrderMark",
                  "\xef\xbb\xbf" + std::string(255, 'x') + "\r\n" + std::string(255, 'y') + "\n",
                  {{1, std::string(255, 'x'), LineFault::None}, {2, std::string(255, 'y'), LineFault::None}}},
        LinesCase{"FirstLineTooLongAfterAByteOrderMark",
                  "\xef\xbb\xbf" + std::string(256, 'x') + "\n",
                  {{1, std::string(255, 'x'), LineFault::TooLong}}},
        LinesCase{"ByteOrderMarkCountsInALaterLine",
                  "416\n\xef\xbb\xbf" + std::string(253, 'y') + "\n",
                  {{1, "416", LineFault::None}, {2, "\xef\xbb\xbf" + std::string(252, 'y'), LineFault::TooLong}}},
        LinesCase{"NulByte",
                  std::string("41\0"
                              "6\n",
                              5),
                  {{1,
                    std::string("41\0"
                                "6",
                                4),
                    LineFault::NulByte}}},
        LinesCase{"InvalidUtf8",
                  "caf\xe9\nHawai\xca\xbbi\n",
                  {{1, "caf\xe9", LineFault::InvalidUtf8}, {2, "Hawai\xca\xbbi", LineFault::None}}},
        // A line is told plain sixteen bytes at a time, or eight for a shorter one, the
        // last block overlapping: a fault at each block's edges.
        LinesCase{"FaultsAtTheEdgesOfTheBlocksTold",
                  std::string("\0"
                              "416\n(416) 555-0123 \0\n(416) 555-0123 ext\xff\n",
                              42) +
                      "tel:+1-416-555-0123;ext=351 (cell)\x80\nMontr\xc3\xa9"
                      "al, QC (514) 555-0123\n",
                  {{1,
                    std::string("\0"
                                "416",
                                4),
                    LineFault::NulByte},
                   {2, std::string("(416) 555-0123 \0", 16), LineFault::NulByte},
                   {3, "(416) 555-0123 ext\xff", LineFault::InvalidUtf8},
                   {4, "tel:+1-416-555-0123;ext=351 (cell)\x80", LineFault::InvalidUtf8},
                   {5,
                    "Montr\xc3\xa9"
                    "al, QC (514) 555-0123",
                    LineFault::None}}}),
    [](const ::testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

// A database whose every zone is five hours behind UTC, "EST", and Guam's ten ahead.
class FixedZones final : public TimeZoneDatabase {
public:
    std::optional<LocalTime> local_time(std::string_view tz, std::int64_t utc_seconds) override {
        ++asked;
        if (tz == "Pacific/Guam" || tz == "Pacific/Saipan") return LocalTime{utc_seconds, 36000, "ChST", false};
        return LocalTime{utc_seconds, -5 * 3600, "EST", false};
    }
    int asked = 0;
};

// The plan's note as a piece of a line's answer.
std::string plan_piece(std::string_view said) {
    std::string piece;
    piece.append(" | In ").append(plan_data_as_of()).append(": ").append(said);
    return piece;
}

// What the plan makes of a number, as the answers have it.
NumberValidity read_validity_of(std::string_view number) {
    const ReadQuery read = read_query(number);
    return number_validity(read.area_code, read.exchange, read.line);
}
const std::string kPlan416 = plan_piece("Ontario (ON) \"Ontario\"; shares a place with 437, 647 and 942");
const std::string kLine416 = "416  Ontario (ON)  Toronto only  Eastern (GMT -5)";

TEST(LineFilter, AnswersEachLineOnALineOfItsOwnAfterTheLineItself) {
    const ShellRun run = run_filter("Phone\n(416) 555-0123\n\nzz\n800\r\nnmi\n902\n", {}, {"902", "-", "416"});
    // The lines' misses are answers: the status is the arguments'.
    EXPECT_EQ(run.status, 0);
    const std::string maritimes = plan_piece(
        "Nova Scotia (NS) and Prince Edward Island (PE) \"Nova Scotia/Prince Edward Island\"; shares a place with 782");
    EXPECT_EQ(run.out,
              // The arguments as ever.
              "902  Nova Scotia (NS)           The entire province  Atlantic (GMT -4)\n"
              "902  Prince Edward Island (PE)  Halifax              Atlantic (GMT -4)\n" +
                  testing::plan_note("Nova Scotia (NS) and Prince Edward Island (PE) \"Nova Scotia/Prince Edward "
                                     "Island\"; shares a place with 782") +
                  // A line for each line, blank lines aside: the input, a tab, the answer.
                  "Phone\t'Phone' is a header, not a query\n"
                  "(416) 555-0123\t+14165550123 (fictional) | " +
                  kLine416 + kPlan416 + "\n" +
                  "zz\tno region or area code 'zz'\n"
                  "800\t800 is a toll-free code, not the area code of a place\n"
                  "nmi\tNorthern Mariana Islands (NMI): 670\n"
                  // A code in two regions names both, each entry measured alone.
                  "902\t902  Nova Scotia (NS)  The entire province  Atlantic (GMT -4) | "
                  "902  Prince Edward Island (PE)  Halifax  Atlantic (GMT -4)" +
                  maritimes + "\n" + kLine416 + "\n" + testing::plan_note_416());
    // The lines' misses are answers on standard output; nothing repeats them on error.
    EXPECT_EQ(run.err, "");
}

TEST(LineFilter, GivesALineForEveryLineOfInputEscapedAsTextIs) {
    const std::vector<std::string> lines = {"867",
                                            "on",
                                            "pe",
                                            "new york",
                                            "toronto",
                                            "Tel: 416-203-1234 x12",
                                            "555-0123",
                                            "1-800-FLOWERS",
                                            "416 555 0123 or 613 555 0199",
                                            "caf\xe9",
                                            "a\x1b]0;title\x07b",
                                            "\"nmi\"",
                                            std::string("41\0"
                                                        "6",
                                                        4)};
    std::string input;
    for (const std::string& line : lines) input += line + "\n\n";
    const ShellRun run = run_filter(input);
    EXPECT_EQ(run.status, 0);
    std::istringstream out(run.out);
    std::size_t count = 0;
    for (std::string line; std::getline(out, line); ++count) {
        ASSERT_LT(count, lines.size()) << line;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_EQ(line.substr(0, tab), shown_text(lines[count]));
        // No byte that would act on a terminal, and no tab in the answer.
        EXPECT_EQ(line.find_first_of("\x1b\x07\t", tab + 1), std::string::npos) << line;
    }
    EXPECT_EQ(count, lines.size());
    // A region gives its codes on its line; the forms of a number their E.164 form.
    // The plan's codes the listing lacks follow its own, marked.
    EXPECT_NE(run.out.find("on\tOntario (ON): 226, 249, 289, 343, 365, 519, 416, 437, 548, 613, 647, 705, 807, 905; "
                           "not in the listings: 382, 683, 742, 753, 942\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("pe\tPrince Edward Island (PE): 782, 902, 939\n"), std::string::npos);
    EXPECT_NE(run.out.find("Tel: 416-203-1234 x12\t+14162031234 ext. 12 | " + kLine416), std::string::npos);
    EXPECT_NE(run.out.find("555-0123\tno area code in '555-0123'"), std::string::npos);
    EXPECT_NE(run.out.find("1-800-FLOWERS\t+18003569377 | 800 is a toll-free code, not the area code of a place "
                           "(800-356-9377)\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("416 555 0123 or 613 555 0199\t+14165550123 (fictional, first of 2 numbers) | "),
              std::string::npos);
    // On a terminal the layout stays as it is for people.
    const ShellRun terminal = run_filter("416\n", {.text = {.width = 200}});
    EXPECT_EQ(terminal.out, kLine416 + "\n" + testing::plan_note_416());
}

struct StatusCase {
    const char* name;
    std::string input;
    int status;
    std::vector<std::string> queries = {"-"};
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class LineFilterStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(LineFilterStatusTest, IsZeroOnceEveryLineHasItsAnswer) {
    for (const ShellStyle style : {ShellStyle{}, ShellStyle{.format = Format::Json}, ShellStyle{.format = Format::Csv}})
        EXPECT_EQ(run_filter(GetParam().input, style, GetParam().queries).status, GetParam().status);
}

// A line that finds nothing or is no query has its answer: the status stays 0. The
// arguments beside "-" keep theirs.
INSTANTIATE_TEST_SUITE_P(Inputs, LineFilterStatusTest,
                         ::testing::Values(StatusCase{"AllFound", "416\nca\n+1 613 555 1234\n", 0},
                                           StatusCase{"AHeader", "Phone number\n416\n", 0},
                                           StatusCase{"NoLines", "", 0}, StatusCase{"OneMiss", "416\n999\n", 0},
                                           StatusCase{"NotFirstIsNoHeader", "416\nPhone\n", 0},
                                           StatusCase{"FirstWithDigitsIsNoHeader", "Phone 2\n416\n", 0},
                                           StatusCase{"NoQuery", "416\ncaf\xe9\n", 0},
                                           StatusCase{"AnArgumentMissesBeside", "416\n", 1, {"416", "-", "zz"}},
                                           StatusCase{"ArgumentsFoundBeside", "zz\n", 0, {"416", "-", "ca"}}),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(LineFilter, AnUnreadableInputIsAnErrorOfTheRunAfterWhatWasAnswered) {
    FakeInput source("416\nca\n", 2);
    source.fail_after = 4;
    const ShellRun run = run_shell({"-"}, {}, {}, &source);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "416\t" + kLine416 + kPlan416 + "\n");
    EXPECT_EQ(run.err, "vorandexis: cannot read standard input: Input/output error\n");
}

// A sink that takes `room` bytes, then fails.
class FullSink final : public OutputSink {
public:
    bool write(std::string_view bytes) override {
        if (bytes.size() > room) return false;
        room -= bytes.size();
        return true;
    }
    std::size_t room = 0;
};

TEST(LineFilter, AFullOutputEndsTheRunWithStatusTwo) {
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "416\n";
    FakeInput source(many);
    FullSink sink;
    std::ostringstream err;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"-"}, {}, {}, sink, err, {.lines = &source}), 2);
    EXPECT_EQ(answer_queries(std::vector<std::string>{"416"}, {}, {}, sink, err), 2);
}

TEST(LineFilter, WhatIsAnsweredGoesOutBeforeAReadThatWouldWait) {
    FakeInput source("416\nca\n907\n", 4);
    StringSink sink;
    source.sink = &sink;
    std::ostringstream err;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"-"}, {}, {}, sink, err, {.lines = &source}), 0);
    const std::string first = "416\t" + kLine416 + kPlan416 + "\n";
    ASSERT_GE(source.taken_at_read.size(), 3u);
    EXPECT_EQ(source.taken_at_read[0], 0u);
    // The second read would wait: the first line's answer is out before it.
    EXPECT_EQ(source.taken_at_read[1], first.size());
    EXPECT_GT(source.taken_at_read[2], first.size());
}

// Each line's answer is what that line alone would get, whatever came before it: the
// parts kept for a code must not carry one number's exchange, form or miss to the next.
// Told to stop after its first line (a signal): the lines end there, the one half read
// with them; not told, the next line is the one that was half read.
TEST(LineFilter, AStopEndsTheLinesWhereTheyAre) {
    class StoppingSource final : public LineSource {
    public:
        std::ptrdiff_t read(std::span<char> into) override {
            const std::string_view text = reads_++ == 0 ? "416\n90" : "7\nca\n";
            text.copy(into.data(), text.size());
            return static_cast<std::ptrdiff_t>(text.size());
        }
        bool would_wait() override { return false; }
        std::string error() const override { return {}; }
        bool stopped() const override { return stop; }
        bool stop = false;

    private:
        int reads_ = 0;
    };
    for (const bool stop : {false, true}) {
        StoppingSource source;
        LineReader reader(source);
        ASSERT_EQ(reader.next([] {}), LineReader::Next::Line);
        EXPECT_EQ(reader.line(), "416");
        source.stop = stop;
        if (stop) {
            EXPECT_EQ(reader.next([] {}), LineReader::Next::End) << "took " << reader.line();
        } else {
            ASSERT_EQ(reader.next([] {}), LineReader::Next::Line);
            EXPECT_EQ(reader.line(), "907");
        }
    }
}

TEST(LineFilter, ALinesAnswerIsTheSameWhateverCameBeforeIt) {
    FixedZones zones;
    const LocalTimes times{.database = &zones, .missing = {}, .utc_seconds = 1'800'000'000, .asked_for = true};
    const std::vector<std::string> lines = {
        "(416) 555-0123",    "416-203-1234", "416",          "416-555-0123 x12", "613-555-0100 x34",
        "+1 416 555 0199",   "263",          "263-555-0000", "999-555-1234",     "999",
        "800-555-1212 x345", "867",          "nmi",          "toronto",          "ca",
        "740 537 0000",      "416"};
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    for (const ShellStyle style : {ShellStyle{}, ShellStyle{.format = Format::Json}, ShellStyle{.format = Format::Tsv},
                                   ShellStyle{.text = {.colour = true, .width = 80}}}) {
        const std::string whole = run_filter(input, style, {"-"}, times).out;
        std::string alone;
        std::string blanks;  // so that each line keeps its number
        for (const std::string& line : lines) {
            std::string out = run_filter(blanks + line + "\n", style, {"-"}, times).out;
            // A table's header is written once, for the whole run.
            if ((style.format == Format::Tsv || style.format == Format::Csv) && !alone.empty())
                out.erase(0, out.find('\n') + 1);
            alone += out;
            blanks += "\n";
        }
        EXPECT_EQ(whole, alone) << "format " << static_cast<int>(style.format) << ", width " << style.text.width;
    }
}

// Denver's clock apart from every other zone's, as 928's Navajo exchanges keep it.
class DenverApart final : public TimeZoneDatabase {
public:
    std::optional<LocalTime> local_time(std::string_view tz, std::int64_t utc_seconds) override {
        if (tz == "America/Denver") return LocalTime{utc_seconds, -6 * 3600, "MDT", true};
        return LocalTime{utc_seconds, -7 * 3600, "MST", false};
    }
};

TEST(LineFilter, ANumbersExchangeZonesAreOnItsLineAlone) {
    DenverApart zones;
    const LocalTimes times{.database = &zones, .missing = {}, .utc_seconds = 1'800'000'000, .asked_for = true};
    const std::string navajo = run_filter("928-871-1234\n", {}, {"-"}, times).out;
    const std::string rest = run_filter("928 555 1234\n", {}, {"-"}, times).out;
    EXPECT_NE(navajo.find(" MDT "), std::string::npos) << navajo;
    EXPECT_EQ(rest.find(" MDT "), std::string::npos) << rest;
    // Either after the other, each line as it is alone.
    EXPECT_EQ(run_filter("928-871-1234\n928 555 1234\n", {}, {"-"}, times).out, navajo + rest);
    EXPECT_EQ(run_filter("928 555 1234\n928-871-1234\n", {}, {"-"}, times).out, rest + navajo);
}

TEST(LineFilter, JsonLinesHaveAnObjectPerLineWithTheArgumentsMembers) {
    FixedZones zones;
    const LocalTimes times{.database = &zones, .missing = {}, .utc_seconds = 1'800'000'000, .asked_for = true};
    const ShellRun run = run_filter("(416) 555-0123\nzz\ngu\ncaf\xe9\n", {.format = Format::Json}, {"416", "-"}, times);
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::vector<JsonValue> objects;
    for (std::string line; std::getline(lines, line);) objects.push_back(JsonReader::parse(line));
    ASSERT_EQ(objects.size(), 5u);
    // The argument's answer as ever, and each line's with its number first.
    EXPECT_EQ(objects[0].keys(), (std::vector<std::string>{"query", "type", "found", "area_code", "listings", "plan"}));
    EXPECT_EQ(objects[1].keys(),
              (std::vector<std::string>{"line", "query", "type", "found", "area_code", "number", "listings", "plan"}));
    EXPECT_EQ(objects[1]["number"].keys(),
              (std::vector<std::string>{"e164", "extension", "valid", "fictional", "kind", "numbers_in_query"}));
    EXPECT_EQ(objects[1]["number"]["e164"].string(), "+14165550123");
    EXPECT_TRUE(objects[1]["number"]["fictional"].boolean());
    EXPECT_EQ(objects[1]["line"].number(), 1);
    EXPECT_EQ(objects[1]["query"].string(), "(416) 555-0123");
    EXPECT_EQ(objects[1]["type"].string(), "phone_number");
    EXPECT_EQ(objects[1]["listings"][0]["time_zones"][0]["local_time"].string(), "2027-01-15T03:00:00-05:00");
    EXPECT_EQ(objects[2].keys(), (std::vector<std::string>{"line", "query", "type", "found", "why"}));
    EXPECT_EQ(objects[2]["why"].string(), "no region or area code 'zz'");
    EXPECT_EQ(objects[3]["region"]["code"].string(), "GU");
    EXPECT_EQ(objects[3]["listings"][0]["city"].string(), "All of Guam");
    EXPECT_EQ(objects[4]["line"].number(), 4);
    EXPECT_EQ(objects[4]["query"].string(), "caf\xef\xbf\xbd");
    EXPECT_EQ(objects[4]["why"].string(), "a line that is not valid UTF-8 is no query");
}

TEST(LineFilter, TablesHaveAHeaderAndARowPerCodeEscapedForTheirFormat) {
    FixedZones zones;
    const LocalTimes times{.database = &zones, .missing = {}, .utc_seconds = 1'800'000'000, .asked_for = true};
    const std::string input = "902\n\"a,b\"\tc\nnmi\n";
    EXPECT_EQ(
        run_filter(input, {.format = Format::Csv}, {"-"}, times).out,
        "line,query,found,area_code,region,region_name,city,time_zones,tz,local_time,abbreviation,notes,why,"
        "plan_place,exchange_place,plan_regions,country,in_plan,e164,validity,number_kind,extension,plan_only,"
        "listing_only\r\n"
        // A code in two regions is one row, its cells each entry's value in one order.
        "1,902,true,902,NS; PE,Nova Scotia; Prince Edward Island,The entire province; Halifax,"
        "Atlantic (GMT -4); Atlantic (GMT -4),America/Halifax; America/Halifax,"
        "2027-01-15T03:00:00-05:00; 2027-01-15T03:00:00-05:00,EST; EST,,," +
            std::string("Nova Scotia/Prince Edward Island") + ",," + std::string("NS; PE") + "," + std::string("CA") +
            "," + std::string("true") + ",,,,,false; false,false; false\r\n" +
            "2,\"\"\"a,b\"\"\\x09c\",false,,,,,,,,,,\"no region or area code '\"\"a,b\"\"\\\\x09c'\",,,,,,,,,,,\r\n"
            "3,nmi,true,670,NMI,Northern Mariana Islands,All of Northern Mariana Islands,"
            "Papua New Guinea (GMT +10),Pacific/Saipan,2027-01-15T18:00:00+10:00,ChST,,," +
            std::string("Northern Mariana Islands") + ",," + std::string("NMI") + "," + std::string("MP") + "," +
            std::string("true") + ",,,,,false,false\r\n");
    const ShellRun tsv = run_filter(input + "416 962 1234 x7\nON\n", {.format = Format::Tsv}, {"-"}, times);
    std::istringstream rows(tsv.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    // A region's rows are one per code, each with its line's number: Ontario's 14, and the
    // plan's 5 its listing lacks.
    ASSERT_EQ(lines.size(), 5u + 14u + 5u);
    EXPECT_TRUE(lines[0].starts_with("line\tquery\tfound\t"));
    EXPECT_EQ(
        lines[2],
        "2\t\"a,b\"\\x09c\tfalse\t\t\t\t\t\t\t\t\t\tno region or area code '\"a,b\"\\\\x09c'\t\t\t\t\t\t\t\t\t\t\t");
    // A number's row: the plan's place, its exchange's, then the number's own columns.
    EXPECT_TRUE(lines[4].ends_with("\t" + std::string("Ontario") + "\t" + std::string("Toronto, ON") + "\t" +
                                   std::string("ON") + "\t" + std::string("CA") + "\t" + std::string("true") +
                                   "\t+14169621234\t" + std::string(validity_name(read_validity_of("416 962 1234"))) +
                                   "\tgeographic\t7\tfalse\tfalse"))
        << lines[4];
    EXPECT_TRUE(lines[5].starts_with("5\tON\ttrue\t226\tON\tOntario\tLondon\t")) << lines[5];
    EXPECT_TRUE(lines[18].starts_with("5\tON\ttrue\t905\t")) << lines[18];
    // Every row has every column.
    for (const std::string& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 23) << line;
}

// A row's fields: split at tabs, or at the commas outside RFC 4180's quotes, unquoted.
std::vector<std::string> fields_of(const std::string& row, Format table) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (table == Format::Csv && c == '"') {
            if (quoted && i + 1 < row.size() && row[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && c == (table == Format::Csv ? ',' : '\t')) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Lines that would set a terminal's title or colours, ring its bell, hide or reorder
// text, break a row, or are no UTF-8: in either table none of it reaches the output, which
// is valid UTF-8, and each query read back from its field is the line as it came.
TEST(LineFilter, TablesEscapeHostileLinesAsTextDoesAndTheyReadBack) {
    const std::vector<std::string> hostile{"\x1b]0;pwn\a",
                                           "\x1b[31m416",
                                           "\x1b[2J\x1b[H",
                                           std::string("41\0"
                                                       "6",
                                                       4),
                                           "\xc2\x9b"
                                           "31m",
                                           "ca\xe2\x80\xae"
                                           "xyz",
                                           "o\xe2\x80\x8dn\xe2\x80\x8b",
                                           "a\xe2\x80\xa8"
                                           "b",
                                           "caf\xe9",
                                           "\\e]0;not an escape\\x07",
                                           "C:\\x1b \\\\",
                                           "a\rb\x7f\x01",
                                           "\"a,b\"\tc"};
    std::string input;
    for (const std::string& line : hostile) input += line + "\n";
    for (const Format table : {Format::Tsv, Format::Csv}) {
        const std::string out = run_filter(input, {.format = table}).out;
        for (std::size_t i = 0; i < out.size();) {
            const auto c = static_cast<unsigned char>(out[i]);
            ASSERT_TRUE(c >= 0x20 || c == '\t' || c == '\n' || c == '\r') << "a control at " << i << ": " << out;
            ASSERT_NE(c, 0x7F) << out;
            const Utf8Char read = decode_utf8(out, i);
            ASSERT_FALSE(read.malformed()) << "invalid UTF-8 at " << i << ": " << out;
            ASSERT_FALSE(c >= 0x80 && is_hidden_character(read.code))
                << "U+" << std::hex << static_cast<std::uint32_t>(read.code);
            i += c < 0x80 ? 1 : read.length;
        }
        std::istringstream rows(out);
        std::string row;
        std::getline(rows, row);  // the header
        std::size_t line = 0;
        for (; std::getline(rows, row); ++line) {
            if (table == Format::Csv) {
                ASSERT_TRUE(row.ends_with('\r')) << row;
                row.pop_back();
            }
            const std::vector<std::string> fields = fields_of(row, table);
            ASSERT_EQ(fields.size(), 24u) << row;
            ASSERT_LT(line, hostile.size());
            EXPECT_EQ(fields[0], std::to_string(line + 1));
            EXPECT_EQ(testing::read_back_shown(fields[1]), hostile[line]) << row;
        }
        EXPECT_EQ(line, hostile.size()) << "a row per line";
    }
}

TEST(LineFilter, ReadsTheClockAsLinesComeUnlessAnInstantWasAsked) {
    static std::int64_t clock = 1'800'000'000;
    FixedZones zones;
    LocalTimes times{.database = &zones, .missing = {}, .utc_seconds = 1'800'000'000, .asked_for = false};
    times.now = [] { return clock += 3600; };
    // Each line in a read of its own, as from a pipe that a writer fills line by line.
    FakeInput source("416\n416\n", 4);
    StringSink sink;
    std::ostringstream err;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"-"}, {}, times, sink, err, {.lines = &source}), 0);
    const ShellRun run{0, sink.text, err.str()};
    EXPECT_EQ(run.out, "416\t" + kLine416 + "  now 04:00 EST" + kPlan416 + "\n416\t" + kLine416 + "  now 05:00 EST" +
                           kPlan416 + "\n");
    // JSON Lines too: the same code read at another instant has that instant's time.
    clock = 1'800'000'000;
    FakeInput json_source("416\n416-555-0123\n", 4);
    StringSink json_sink;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"-"}, {.format = Format::JsonLines}, times, json_sink, err,
                             {.lines = &json_source}),
              0);
    std::istringstream objects(json_sink.text);
    std::vector<std::string> local_times;
    for (std::string line; std::getline(objects, line);)
        local_times.push_back(JsonReader::parse(line)["listings"][0]["time_zones"][0]["local_time"].string());
    EXPECT_EQ(local_times, (std::vector<std::string>{"2027-01-15T04:00:00-05:00", "2027-01-15T05:00:00-05:00"}));
    times.asked_for = true;
    EXPECT_EQ(
        run_filter("416\n416\n", {}, {"-"}, times).out,
        "416\t" + kLine416 + "  at 03:00 EST" + kPlan416 + "\n416\t" + kLine416 + "  at 03:00 EST" + kPlan416 + "\n");
}

TEST(LineFilter, AnAnswerHasItsOwnInstantsTimesWhenTheClockGoesBack) {
    // A code's lines are kept for an instant: a clock set back brings an instant again,
    // after the same zones were asked at another.
    FixedZones zones;
    const LocalTimes times{.database = &zones, .missing = {}, .utc_seconds = 0, .asked_for = false};
    std::ostringstream err;
    AnswerMaker maker(times, err);
    ShellAnswer answer;
    const std::int64_t first = 1'800'000'000, later = first + 3600;
    for (const auto& [query, at] : std::vector<std::pair<std::string, std::int64_t>>{
             {"416-555-0123", first}, {"on", later}, {"416-555-0124", first}, {"416", later}, {"416", first}}) {
        maker.answer(query, at, answer);
        ASSERT_TRUE(answer.found()) << query;
        const LocalTime* time = answer.entries.front().times[0].time;
        ASSERT_NE(time, nullptr) << query;
        EXPECT_EQ(time->utc_seconds, at) << query << " at " << at;
    }
}

// ---- Text that fits, and the day ------------------------------------------------------

ShellRun ask_at(std::vector<std::string> queries, ShellStyle style, int user_offset_hours) {
    static int user_offset = 0;
    user_offset = user_offset_hours * 3600;
    FixedZones zones;
    LocalTimes times{.database = &zones, .missing = {}, .utc_seconds = 1'800'000'000, .asked_for = true};
    times.user_utc_offset = [](std::int64_t) { return user_offset; };
    return run_shell(queries, style, times);
}

TEST(ShellText, ATimeOnAnotherDayThanTheUsersSaysItsDay) {
    // 2027-01-15T08:00:00Z: Friday 03:00 at five hours behind, 18:00 at ten ahead.
    EXPECT_EQ(ask_at({"416"}, {}, -5).out,
              "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 03:00 EST\n" + testing::plan_note_416());
    EXPECT_EQ(ask_at({"416"}, {}, -10).out,
              "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at Fri 03:00 EST\n" + testing::plan_note_416());
    EXPECT_EQ(ask_at({"416"}, {}, +14).out,
              "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 03:00 EST\n" + testing::plan_note_416());
    EXPECT_EQ(ask_at({"gu"}, {}, +10).out, "Guam (GU)\n671  All of Guam  Papua New Guinea (GMT +10)  at 18:00 ChST\n");
    EXPECT_EQ(ask_at({"gu"}, {}, -10).out,
              "Guam (GU)\n671  All of Guam  Papua New Guinea (GMT +10)  at Fri 18:00 ChST\n");
}

TEST(ShellText, OnATerminalAZoneListGoesOnUnderItsColumn) {
    // Every zone of the fake database is at GMT -5 all year: the listing's offsets say so.
    const std::string wide =
        "867  Northwest Territories (NT)  The entire territory  Central (GMT -6; now GMT -5 all year), Mountain "
        "(GMT -7; now GMT -5 all year) and Pacific (GMT -8; now GMT -5 all year)  at 03:00 EST, 03:00 EST and "
        "03:00 EST\n";
    // Into a pipe, or wide enough: one line (the times "at" an instant asked for take as
    // many columns as "now" would, one more).
    for (const std::size_t width : {std::size_t{0}, wide.size()})
        EXPECT_EQ(ask_at({"867"}, {.text = {.width = width}}, -5).out.substr(0, wide.size()), wide) << width;

    const std::string indent(5, ' ');
    const std::string fitted = ask_at({"867"}, {.text = {.width = 80}}, -5).out;
    EXPECT_EQ(fitted.substr(0, fitted.find("867  Nunavut")),
              "867  Northwest Territories (NT)  The entire territory\n" + indent +
                  "Central (GMT -6; now GMT -5 all year),\n" + indent + "Mountain (GMT -7; now GMT -5 all year) and\n" +
                  indent + "Pacific (GMT -8; now GMT -5 all year)  at 03:00 EST, 03:00 EST and\n" + indent +
                  "03:00 EST\n");
    struct Narrow {
        const char* query;
        std::size_t width;
        const char* lines;  // how the answer begins; for a region's, how it ends
    };
    for (const Narrow& narrow : {
             // Where the column is narrower than a zone, the zones go on lines of their
             // own, indented as the notes are; an offset is never broken.
             Narrow{"867", 50,
                    "867  Northwest Territories (NT)\n"
                    "     The entire territory\n"
                    "     Central (GMT -6; now GMT -5 all year),\n"
                    "     Mountain (GMT -7; now GMT -5 all year) and\n"
                    "     Pacific (GMT -8; now GMT -5 all year)\n"
                    "     at 03:00 EST, 03:00 EST and 03:00 EST\n"},
             Narrow{"nmi", 40,
                    "670  All of Northern Mariana Islands\n"
                    "     Papua New Guinea (GMT +10)\n"
                    "     at 18:00 ChST\n"},
             // Narrower than a code, its region and its city, the city goes below too.
             Narrow{"670", 60,
                    "670  Northern Mariana Islands (NMI)\n"
                    "     All of Northern Mariana Islands\n"
                    "     Papua New Guinea (GMT +10)  at 18:00 ChST\n"},
             // A number's remarks end its row, after the times however many lines
             // they take, or go on a line of their own where they would pass its end.
             Narrow{"416-555-0123", 60,
                    "416  Ontario (ON)  Toronto only  Eastern (GMT -5)\n"
                    "                                 at 03:00 EST  (fictional)\n"
                    "     In the plan's"},
             Narrow{"416-555-0123", 45,
                    "416  Ontario (ON)  Toronto only\n"
                    "     Eastern (GMT -5)  at 03:00 EST\n"
                    "     (fictional)\n"
                    "     In the plan's"},
             Narrow{"416-555-0123", 80,
                    "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 03:00 EST  (fictional)\n"},
             // A city wider than the room is broken between its words, under its first.
             Narrow{"251", 40,
                    "251  Alabama (AL)\n"
                    "     Mobile, Prichard, Huntsville,\n"
                    "     Anniston, and Decatur\n"},
         }) {
        const std::string out = ask_at({narrow.query}, {.text = {.width = narrow.width}}, -5).out;
        const bool region = std::string_view(narrow.query) == "nmi";
        EXPECT_TRUE(region ? out.ends_with(narrow.lines) : out.starts_with(narrow.lines))
            << narrow.query << " at " << narrow.width << ":\n"
            << out;
    }
    // At 35 columns and wider no line is wider than the terminal; narrower, only a code
    // with its region's name is. No line ends in blanks or in half an offset.
    for (std::size_t width = 25; width <= 120; width += 1) {
        std::istringstream lines(ask_at({"867", "ca", "nmi", "670", "416-555-0123", "toronto", "740", "al", "ma"},
                                        {.text = {.width = width}}, -5)
                                     .out);
        for (std::string line; std::getline(lines, line);) {
            if (width >= 35 || line.find("(GMT") != std::string::npos) {
                EXPECT_LE(line.size(), width) << line;
            }
            EXPECT_FALSE(line.ends_with(' ') || line.ends_with("(GMT")) << width << ": '" << line << "'";
        }
    }
    // Coloured, the same lines with each piece in its colour.
    const std::string coloured = ask_at({"867"}, {.text = {.colour = true, .width = 80}}, -5).out;
    EXPECT_NE(coloured.find("\x1b[91mCentral (GMT -6; now GMT -5 all year),\x1b[m\n" + indent +
                            "\x1b[91mMountain (GMT -7; now GMT -5 all year) and\x1b[m\n"),
              std::string::npos);
}

}  // namespace
}  // namespace vorandexis
