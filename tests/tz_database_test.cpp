// The local times from the system's tz database at fixed instants: every zone without
// daylight saving in summer and in winter, the hour before and after each change in
// March and November in the zones that make one, Guam already on the next calendar day,
// the years after the zone files' last listed change; every change zdump lists up to
// 2100, asked in turn of one database as a filter would; every local time valid RFC
// 3339 naming the instant asked, local mean time included; every zone of the time zone
// table known to the database, every zone file of the system taken as one; and the
// lookups' answers with those times, as text and as JSON.
#include "platform/posix/tz_database.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/shell_lookup.hpp"
#include "data/time_zone_table.hpp"
#include "plan_note.hpp"
#include "platform/posix/zone_file.hpp"
#include "support/json_reader.hpp"

namespace vorandexis {
namespace {

class TzDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string missing;
        database = open_tz_database(missing);
        if (database == nullptr) reason = missing;
    }
    static void TearDownTestSuite() { database.reset(); }
    void SetUp() override {
        if (database == nullptr) GTEST_SKIP() << reason;
    }
    static std::int64_t instant(const char* text) {
        const std::optional<std::int64_t> seconds = parse_instant(text);
        EXPECT_TRUE(seconds.has_value()) << text;
        return seconds.value_or(0);
    }
    static inline std::unique_ptr<TimeZoneDatabase> database;
    static inline std::string reason;
};

// One instant in UTC and what a clock in zone `tz` must show then. The rows are filled by
// position, so the order of the fields must stay. For Toronto, 08:00Z on 8 March is 04:00 at
// -04:00: the change came at 07:00Z, when 2:00 became 3:00, and one more hour has passed.
struct ZoneCase {
    const char* tz;
    const char* instant;
    const char* local_time;  // ISO 8601 with the offset
    const char* abbreviation;
    // Checked on its own because the offset does not tell it: -07:00 is daylight time in Los
    // Angeles (PDT) but standard time in Phoenix (MST).
    bool daylight_saving;
};

// Google Test finds this by the argument's type, so it must stay in the namespace of ZoneCase;
// without it a failing row would be shown as raw bytes.
void PrintTo(const ZoneCase& c, std::ostream* out) { *out << c.tz << " at " << c.instant; }

// WithParamInterface adds GetParam without deriving from Test; TestWithParam would bring in a
// second Test base beside the fixture's.
class ZoneTimeTest : public TzDatabaseTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTimeTest, ShowsTheClockOffsetAndAbbreviationThere) {
    const ZoneCase& c = GetParam();
    const std::optional<LocalTime> time = database->local_time(c.tz, instant(c.instant));
    // This must stop the test, as the lines below dereference `time`.
    ASSERT_TRUE(time.has_value());
    // One comparison covers date, clock and offset. The offset tells apart the two 01:00 hours of
    // a November change: -04:00 is the first one in New York, -05:00 the second.
    EXPECT_EQ(iso_local_time(*time), c.local_time);
    EXPECT_EQ(time->abbreviation, c.abbreviation);
    EXPECT_EQ(time->daylight_saving, c.daylight_saving);
}

// In 2026 the changes fall on 8 March and 1 November, at 2:00 on the local clock.
INSTANTIATE_TEST_SUITE_P(
    Changes, ZoneTimeTest,
    ::testing::Values(
        ZoneCase{"America/Toronto", "2026-03-08T06:00:00Z", "2026-03-08T01:00:00-05:00", "EST", false},
        ZoneCase{"America/Toronto", "2026-03-08T08:00:00Z", "2026-03-08T04:00:00-04:00", "EDT", true},
        ZoneCase{"America/New_York", "2026-11-01T05:00:00Z", "2026-11-01T01:00:00-04:00", "EDT", true},
        ZoneCase{"America/New_York", "2026-11-01T07:00:00Z", "2026-11-01T02:00:00-05:00", "EST", false},
        ZoneCase{"America/Chicago", "2026-03-08T07:00:00Z", "2026-03-08T01:00:00-06:00", "CST", false},
        ZoneCase{"America/Chicago", "2026-03-08T09:00:00Z", "2026-03-08T04:00:00-05:00", "CDT", true},
        ZoneCase{"America/Chicago", "2026-11-01T06:00:00Z", "2026-11-01T01:00:00-05:00", "CDT", true},
        ZoneCase{"America/Chicago", "2026-11-01T08:00:00Z", "2026-11-01T02:00:00-06:00", "CST", false},
        ZoneCase{"America/Denver", "2026-03-08T08:00:00Z", "2026-03-08T01:00:00-07:00", "MST", false},
        ZoneCase{"America/Denver", "2026-03-08T10:00:00Z", "2026-03-08T04:00:00-06:00", "MDT", true},
        ZoneCase{"America/Denver", "2026-11-01T07:00:00Z", "2026-11-01T01:00:00-06:00", "MDT", true},
        ZoneCase{"America/Denver", "2026-11-01T09:00:00Z", "2026-11-01T02:00:00-07:00", "MST", false},
        ZoneCase{"America/Los_Angeles", "2026-03-08T09:00:00Z", "2026-03-08T01:00:00-08:00", "PST", false},
        ZoneCase{"America/Los_Angeles", "2026-03-08T11:00:00Z", "2026-03-08T04:00:00-07:00", "PDT", true},
        ZoneCase{"America/Los_Angeles", "2026-11-01T08:00:00Z", "2026-11-01T01:00:00-07:00", "PDT", true},
        ZoneCase{"America/Los_Angeles", "2026-11-01T10:00:00Z", "2026-11-01T02:00:00-08:00", "PST", false},
        ZoneCase{"America/Halifax", "2026-03-08T05:00:00Z", "2026-03-08T01:00:00-04:00", "AST", false},
        ZoneCase{"America/Halifax", "2026-03-08T07:00:00Z", "2026-03-08T04:00:00-03:00", "ADT", true},
        ZoneCase{"America/Halifax", "2026-11-01T04:00:00Z", "2026-11-01T01:00:00-03:00", "ADT", true},
        ZoneCase{"America/Halifax", "2026-11-01T06:00:00Z", "2026-11-01T02:00:00-04:00", "AST", false},
        // Newfoundland is half an hour off the others.
        ZoneCase{"America/St_Johns", "2026-03-08T04:30:00Z", "2026-03-08T01:00:00-03:30", "NST", false},
        ZoneCase{"America/St_Johns", "2026-03-08T06:30:00Z", "2026-03-08T04:00:00-02:30", "NDT", true},
        ZoneCase{"America/St_Johns", "2026-11-01T03:30:00Z", "2026-11-01T01:00:00-02:30", "NDT", true},
        ZoneCase{"America/St_Johns", "2026-11-01T05:30:00Z", "2026-11-01T02:00:00-03:30", "NST", false},
        ZoneCase{"America/Anchorage", "2026-03-08T10:00:00Z", "2026-03-08T01:00:00-09:00", "AKST", false},
        ZoneCase{"America/Anchorage", "2026-03-08T12:00:00Z", "2026-03-08T04:00:00-08:00", "AKDT", true},
        ZoneCase{"America/Anchorage", "2026-11-01T09:00:00Z", "2026-11-01T01:00:00-08:00", "AKDT", true},
        ZoneCase{"America/Anchorage", "2026-11-01T11:00:00Z", "2026-11-01T02:00:00-09:00", "AKST", false}));

// Zones without daylight saving keep their time in July and in January.
INSTANTIATE_TEST_SUITE_P(
    NoDaylightSaving, ZoneTimeTest,
    ::testing::Values(
        ZoneCase{"America/Phoenix", "2026-07-01T12:00:00Z", "2026-07-01T05:00:00-07:00", "MST", false},
        ZoneCase{"America/Phoenix", "2026-01-15T12:00:00Z", "2026-01-15T05:00:00-07:00", "MST", false},
        ZoneCase{"America/Regina", "2026-07-01T12:00:00Z", "2026-07-01T06:00:00-06:00", "CST", false},
        ZoneCase{"America/Regina", "2026-01-15T12:00:00Z", "2026-01-15T06:00:00-06:00", "CST", false},
        ZoneCase{"Pacific/Honolulu", "2026-07-01T12:00:00Z", "2026-07-01T02:00:00-10:00", "HST", false},
        ZoneCase{"Pacific/Honolulu", "2026-01-15T12:00:00Z", "2026-01-15T02:00:00-10:00", "HST", false},
        ZoneCase{"America/Puerto_Rico", "2026-07-01T12:00:00Z", "2026-07-01T08:00:00-04:00", "AST", false},
        ZoneCase{"America/Puerto_Rico", "2026-01-15T12:00:00Z", "2026-01-15T08:00:00-04:00", "AST", false},
        ZoneCase{"America/St_Thomas", "2026-07-01T12:00:00Z", "2026-07-01T08:00:00-04:00", "AST", false},
        ZoneCase{"America/St_Thomas", "2026-01-15T12:00:00Z", "2026-01-15T08:00:00-04:00", "AST", false},
        ZoneCase{"Pacific/Guam", "2026-07-01T12:00:00Z", "2026-07-01T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Guam", "2026-01-15T12:00:00Z", "2026-01-15T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Saipan", "2026-07-01T12:00:00Z", "2026-07-01T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Saipan", "2026-01-15T12:00:00Z", "2026-01-15T22:00:00+10:00", "ChST", false},
        ZoneCase{"Pacific/Pago_Pago", "2026-07-01T12:00:00Z", "2026-07-01T01:00:00-11:00", "SST", false},
        ZoneCase{"Pacific/Pago_Pago", "2026-01-15T12:00:00Z", "2026-01-15T01:00:00-11:00", "SST", false},
        // Yukon has kept UTC-7 all year since 2020.
        ZoneCase{"America/Whitehorse", "2026-07-01T12:00:00Z", "2026-07-01T05:00:00-07:00", "MST", false},
        ZoneCase{"America/Whitehorse", "2026-01-15T12:00:00Z", "2026-01-15T05:00:00-07:00", "MST", false},
        // Guam is already on the next calendar day while New York's evening goes on.
        ZoneCase{"Pacific/Guam", "2026-07-01T20:00:00Z", "2026-07-02T06:00:00+10:00", "ChST", false},
        ZoneCase{"America/New_York", "2026-07-01T20:00:00Z", "2026-07-01T16:00:00-04:00", "EDT", true}));

// The zone files list changes up to 2037 and give a rule for the years after: the
// clock keeps its daylight saving in 2038 and on.
INSTANTIATE_TEST_SUITE_P(
    AfterTheLastListedChange, ZoneTimeTest,
    ::testing::Values(
        ZoneCase{"America/Toronto", "2037-01-15T12:00:00Z", "2037-01-15T07:00:00-05:00", "EST", false},
        ZoneCase{"America/Toronto", "2037-07-01T12:00:00Z", "2037-07-01T08:00:00-04:00", "EDT", true},
        ZoneCase{"America/Toronto", "2038-01-15T12:00:00Z", "2038-01-15T07:00:00-05:00", "EST", false},
        ZoneCase{"America/Toronto", "2038-07-01T12:00:00Z", "2038-07-01T08:00:00-04:00", "EDT", true},
        ZoneCase{"America/Toronto", "2050-01-15T12:00:00Z", "2050-01-15T07:00:00-05:00", "EST", false},
        ZoneCase{"America/Toronto", "2050-07-01T12:00:00Z", "2050-07-01T08:00:00-04:00", "EDT", true},
        ZoneCase{"America/Toronto", "2100-01-15T12:00:00Z", "2100-01-15T07:00:00-05:00", "EST", false},
        ZoneCase{"America/Toronto", "2100-07-01T12:00:00Z", "2100-07-01T08:00:00-04:00", "EDT", true},
        ZoneCase{"America/Los_Angeles", "2037-01-15T12:00:00Z", "2037-01-15T04:00:00-08:00", "PST", false},
        ZoneCase{"America/Los_Angeles", "2037-07-01T12:00:00Z", "2037-07-01T05:00:00-07:00", "PDT", true},
        ZoneCase{"America/Los_Angeles", "2038-01-15T12:00:00Z", "2038-01-15T04:00:00-08:00", "PST", false},
        ZoneCase{"America/Los_Angeles", "2038-07-01T12:00:00Z", "2038-07-01T05:00:00-07:00", "PDT", true},
        ZoneCase{"America/Los_Angeles", "2050-01-15T12:00:00Z", "2050-01-15T04:00:00-08:00", "PST", false},
        ZoneCase{"America/Los_Angeles", "2050-07-01T12:00:00Z", "2050-07-01T05:00:00-07:00", "PDT", true},
        ZoneCase{"America/Los_Angeles", "2100-01-15T12:00:00Z", "2100-01-15T04:00:00-08:00", "PST", false},
        ZoneCase{"America/Los_Angeles", "2100-07-01T12:00:00Z", "2100-07-01T05:00:00-07:00", "PDT", true},
        ZoneCase{"America/St_Johns", "2037-01-15T12:00:00Z", "2037-01-15T08:30:00-03:30", "NST", false},
        ZoneCase{"America/St_Johns", "2037-07-01T12:00:00Z", "2037-07-01T09:30:00-02:30", "NDT", true},
        ZoneCase{"America/St_Johns", "2038-01-15T12:00:00Z", "2038-01-15T08:30:00-03:30", "NST", false},
        ZoneCase{"America/St_Johns", "2038-07-01T12:00:00Z", "2038-07-01T09:30:00-02:30", "NDT", true},
        ZoneCase{"America/St_Johns", "2050-01-15T12:00:00Z", "2050-01-15T08:30:00-03:30", "NST", false},
        ZoneCase{"America/St_Johns", "2050-07-01T12:00:00Z", "2050-07-01T09:30:00-02:30", "NDT", true},
        ZoneCase{"America/St_Johns", "2100-01-15T12:00:00Z", "2100-01-15T08:30:00-03:30", "NST", false},
        ZoneCase{"America/St_Johns", "2100-07-01T12:00:00Z", "2100-07-01T09:30:00-02:30", "NDT", true},
        ZoneCase{"America/Chicago", "2037-01-15T12:00:00Z", "2037-01-15T06:00:00-06:00", "CST", false},
        ZoneCase{"America/Chicago", "2037-07-01T12:00:00Z", "2037-07-01T07:00:00-05:00", "CDT", true},
        ZoneCase{"America/Chicago", "2038-01-15T12:00:00Z", "2038-01-15T06:00:00-06:00", "CST", false},
        ZoneCase{"America/Chicago", "2038-07-01T12:00:00Z", "2038-07-01T07:00:00-05:00", "CDT", true},
        ZoneCase{"America/Chicago", "2050-01-15T12:00:00Z", "2050-01-15T06:00:00-06:00", "CST", false},
        ZoneCase{"America/Chicago", "2050-07-01T12:00:00Z", "2050-07-01T07:00:00-05:00", "CDT", true},
        ZoneCase{"America/Chicago", "2100-01-15T12:00:00Z", "2100-01-15T06:00:00-06:00", "CST", false},
        ZoneCase{"America/Chicago", "2100-07-01T12:00:00Z", "2100-07-01T07:00:00-05:00", "CDT", true}));

// Before standard time: local mean time, whose offset has seconds, rounded to the minute
// with the clock moved to match.
INSTANTIATE_TEST_SUITE_P(
    LocalMeanTime, ZoneTimeTest,
    ::testing::Values(
        // -5:17:32
        ZoneCase{"America/Toronto", "1800-01-01T12:00:00Z", "1800-01-01T06:42:00-05:18", "LMT", false},
        // -3:30:52
        ZoneCase{"America/St_Johns", "1800-01-01T12:00:00Z", "1800-01-01T08:29:00-03:31", "LMT", false},
        // -7:52:58
        ZoneCase{"America/Los_Angeles", "1850-06-01T00:00:29Z", "1850-05-31T16:07:29-07:53", "LMT", false}));

// One line of `zdump -v`: the instant in UTC and the clock's rule from it on.
struct ZdumpLine {
    std::int64_t utc_seconds;
    std::string abbreviation;
    bool daylight_saving;
    int utc_offset_seconds;
};

// "America/Toronto  Sun Mar 14 06:59:59 2038 UT = Sun Mar 14 01:59:59 2038 EST isdst=0 gmtoff=-18000"
std::vector<ZdumpLine> zdump_lines(const std::string& tz, int from_year, int to_year) {
    std::vector<ZdumpLine> lines;
    const std::string command =
        "zdump -v -c " + std::to_string(from_year) + "," + std::to_string(to_year) + " " + tz + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return lines;
    static const std::regex kLine(R"(^\S+\s+\w+ (\w+ +\d+ \d+:\d+:\d+ \d+) UT = .* (\S+) isdst=(\d) gmtoff=(-?\d+)$)");
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string text(buffer);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        std::smatch m;
        if (!std::regex_match(text, m, kLine)) continue;
        std::tm utc{};
        if (::strptime(m[1].str().c_str(), "%b %d %H:%M:%S %Y", &utc) == nullptr) continue;
        lines.push_back(
            {static_cast<std::int64_t>(::timegm(&utc)), m[2].str(), m[3].str() == "1", std::stoi(m[4].str())});
    }
    ::pclose(pipe);
    return lines;
}

// Every change zdump lists from 2026 to 2100, the second before it and the second of it,
// in order, from one database: the rule kept for a zone until its next change gives way
// exactly there.
TEST_F(TzDatabaseTest, AgreesWithZdumpAtEveryChangeUpTo2100) {
    if (std::system("zdump -v -c 2026,2027 UTC >/dev/null 2>&1") != 0) GTEST_SKIP() << "no zdump (libc-bin)";
    for (const char* tz : {"America/Toronto", "America/Los_Angeles", "America/St_Johns", "America/Chicago"}) {
        const std::vector<ZdumpLine> lines = zdump_lines(tz, 2026, 2101);
        // Two changes a year, each listed as the second before and the second of it.
        EXPECT_EQ(lines.size(), 75u * 2 * 2) << tz;
        for (const ZdumpLine& line : lines) {
            const std::optional<LocalTime> time = database->local_time(tz, line.utc_seconds);
            ASSERT_TRUE(time.has_value()) << tz << " at " << line.utc_seconds;
            EXPECT_EQ(time->utc_offset_seconds, line.utc_offset_seconds) << tz << " at " << line.utc_seconds;
            EXPECT_EQ(time->abbreviation, line.abbreviation) << tz << " at " << line.utc_seconds;
            EXPECT_EQ(time->daylight_saving, line.daylight_saving) << tz << " at " << line.utc_seconds;
        }
    }
}

// From 1800 to 9999, an instant a year at a different day and second each time: the
// local time is RFC 3339 and names the very instant (read back by the --at parser).
TEST_F(TzDatabaseTest, EveryLocalTimeIsRfc3339AndNamesTheInstantAskedFor) {
    static const std::regex kRfc3339(
        R"(^\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])T([01]\d|2[0-3]):[0-5]\d:[0-5]\d[+-]([01]\d|2[0-3]):[0-5]\d$)");
    constexpr std::int64_t kYear = 31556952;  // a Gregorian year's mean
    const std::int64_t from = instant("1800-01-01T00:00:00Z"), to = instant("9999-12-30T23:59:59Z");
    for (const char* tz : {"America/Toronto", "America/St_Johns", "Pacific/Guam", "America/Los_Angeles"}) {
        int checked = 0;
        for (std::int64_t t = from; t <= to; t += kYear * 7 + 86400 * 17 + 3607) {
            const std::optional<LocalTime> time = database->local_time(tz, t);
            ASSERT_TRUE(time.has_value()) << tz << " at " << t;
            const std::string text = iso_local_time(*time);
            ASSERT_TRUE(std::regex_match(text, kRfc3339)) << tz << " at " << t << ": " << text;
            EXPECT_EQ(parse_instant(text), t) << tz << ": " << text;
            EXPECT_EQ(text.substr(19), utc_offset_text(time->utc_offset_seconds)) << tz << ": " << text;
            ++checked;
        }
        EXPECT_GT(checked, 1000) << tz;
    }
    // The two ends --at takes, in the zones furthest either way.
    for (const char* tz : {"Pacific/Guam", "Pacific/Pago_Pago", "America/Anchorage"}) {
        for (const std::int64_t t : {kEarliestShownInstant, kLatestShownInstant}) {
            const std::optional<LocalTime> time = database->local_time(tz, t);
            ASSERT_TRUE(time.has_value()) << tz;
            const std::string text = iso_local_time(*time);
            EXPECT_TRUE(std::regex_match(text, kRfc3339)) << tz << ": " << text;
            EXPECT_EQ(parse_instant(text), t) << tz << ": " << text;
        }
    }
}

// Every file of the system's database that begins as a zone file is taken as a whole
// one: the check refuses nothing the C library reads well.
TEST_F(TzDatabaseTest, TakesEveryZoneFileOfTheSystem) {
    const char* dir = std::getenv("TZDIR");
    const std::filesystem::path folder = dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
    int zones = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.rfind("TZif", 0) != 0) continue;
        EXPECT_TRUE(is_zone_file(bytes)) << entry.path();
        EXPECT_EQ(check_zone_file(entry.path()).state, ZoneFileState::Good) << entry.path();
        ++zones;
    }
    EXPECT_GT(zones, 300);
}

TEST_F(TzDatabaseTest, KnowsEveryZoneOfTheTableAndNoneThatIsMadeUp) {
    for (const auto& row : time_zone_table) EXPECT_TRUE(database->local_time(row.tz, 0).has_value()) << row.tz;
    EXPECT_FALSE(database->local_time("America/Atlantis", 0).has_value());
}

TEST_F(TzDatabaseTest, AnswersGiveTheTimeThereAsTextAndJson) {
    const std::vector<std::string> queries{"416", "gu"};
    LocalTimes times{
        .database = database.get(), .missing = {}, .utc_seconds = instant("2026-07-01T20:00:00Z"), .asked_for = true};
    StringSink text;
    std::ostringstream err;
    EXPECT_EQ(answer_queries(queries, {}, times, text, err), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(text.text, "416  Ontario (ON)  Toronto only  Eastern (GMT -5)  at 16:00 EDT\n" +
                             testing::plan_note_416() +
                             "\n"
                             "Guam (GU)\n"
                             "671  All of Guam  Papua New Guinea (GMT +10)  at 06:00 ChST\n");

    StringSink json;
    times.asked_for = false;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"(867) 555-0100"}, {.format = Format::Json}, times, json, err),
              0);
    const testing::JsonValue doc = testing::JsonReader::parse(json.text);
    const testing::JsonValue& yukon = doc["answers"][0]["listings"][2];
    EXPECT_EQ(yukon["region"].string(), "YT");
    const testing::JsonValue& pacific = yukon["time_zones"][2];
    EXPECT_EQ(pacific["name"].string(), "Pacific");
    EXPECT_EQ(pacific["tz"].string(), "America/Whitehorse");
    EXPECT_EQ(pacific["local_time"].string(), "2026-07-01T13:00:00-07:00");
    EXPECT_EQ(pacific["utc_offset"].string(), "-07:00");
    EXPECT_EQ(pacific["abbreviation"].string(), "MST");
    EXPECT_FALSE(pacific["daylight_saving"].boolean());
}

// Where a zone's standard offset at the instant is not the listing's, the text says so;
// daylight saving is no such change. Alberta, British Columbia and Manitoba keep their
// summer offset all year from November 2026 in a tz database of 2026f or later; Yukon has
// kept -7 since 2020.
TEST_F(TzDatabaseTest, ZoneLabelsSayWhereTheListingsOffsetIsNoLongerTheZones) {
    const bool held_at_summer_time =
        database->local_time("America/Edmonton", instant("2027-01-15T12:00:00Z"))->utc_offset_seconds == -6 * 3600;
    struct Case {
        const char* query;
        const char* at;
        std::string zones;  // the zones' column of the answer's first line
    };
    const auto later = [&](const char* label, const char* listed) { return held_at_summer_time ? label : listed; };
    for (const Case& row : {
             Case{"780", "2026-07-01T20:00:00Z", "Mountain (GMT -7)  at 14:00 MDT"},
             Case{"780", "2027-01-15T12:00:00Z",
                  later("Mountain (GMT -7; now GMT -6 all year)  at 06:00 CST", "Mountain (GMT -7)  at 05:00 MST")},
             Case{"604", "2026-11-15T12:00:00Z",
                  later("Pacific (GMT -8; now GMT -7 all year)  at 05:00 MST", "Pacific (GMT -8)  at 04:00 PST")},
             Case{"204", "2027-01-15T12:00:00Z",
                  later("Central (GMT -6; now GMT -5 all year)  at 07:00 EST", "Central (GMT -6)  at 06:00 CST")},
             Case{"416", "2027-01-15T12:00:00Z", "Eastern (GMT -5)  at 07:00 EST"},
             Case{"306", "2027-01-15T12:00:00Z", "Central (GMT -6)  at 06:00 CST"},
             Case{"yt", "2026-07-01T20:00:00Z",
                  "Central (GMT -6), Mountain (GMT -7) and Pacific (GMT -8; now GMT -7 all year)  at 15:00 CDT, "
                  "13:00 MST and 13:00 MST"},
             // Before 2020, Yukon kept Pacific time, with daylight saving: not all year.
             Case{"yt", "2019-07-01T20:00:00Z",
                  "Central (GMT -6), Mountain (GMT -7; now GMT -8) and Pacific (GMT -8)  at 15:00 CDT, 13:00 PDT and "
                  "13:00 PDT"},
         }) {
        LocalTimes times{.database = database.get(), .missing = {}, .utc_seconds = instant(row.at), .asked_for = true};
        StringSink text;
        std::ostringstream err;
        EXPECT_EQ(answer_queries(std::vector<std::string>{row.query}, {}, times, text, err), 0);
        EXPECT_NE(text.text.find(row.zones + "\n"), std::string::npos) << row.query << " at " << row.at << ":\n"
                                                                       << text.text;
    }
    // A number whose exchange has a row of its own in the plan's map takes its zone's time
    // from it, the zone kept by name: the Navajo Nation keeps daylight saving, the rest of
    // Arizona not. Asked in turn in one run, no number's answer is another's.
    {
        LocalTimes at{.database = database.get(),
                      .missing = {},
                      .utc_seconds = instant("2026-07-01T18:00:00Z"),
                      .asked_for = true};
        StringSink text;
        std::ostringstream err;
        const std::vector<std::string> numbers{"928-871-1234", "928-555-1234", "928-871-1234", "(928) 555-1234"};
        EXPECT_EQ(answer_queries(numbers, {}, at, text, err), 0);
        std::vector<std::string> clocks;
        for (std::size_t from = text.text.find("  at "); from != std::string::npos;
             from = text.text.find("  at ", from + 1))
            clocks.push_back(text.text.substr(from + 5, text.text.find('\n', from) - from - 5));
        EXPECT_EQ(clocks, (std::vector<std::string>{"12:00 MDT", "11:00 MST", "12:00 MDT", "11:00 MST"})) << text.text;
        EXPECT_NE(text.text.find("928  Arizona (AZ)  Yuma, Bullhead City, Flagstaff  Mountain (GMT -7)  at 12:00 MDT"),
                  std::string::npos);
    }
    // JSON keeps the listing's offset, and gives the instant's beside it.
    LocalTimes times{
        .database = database.get(), .missing = {}, .utc_seconds = instant("2027-01-15T12:00:00Z"), .asked_for = true};
    StringSink json;
    std::ostringstream err;
    EXPECT_EQ(answer_queries(std::vector<std::string>{"780"}, {.format = Format::Json}, times, json, err), 0);
    const testing::JsonValue zone = testing::JsonReader::parse(json.text)["answers"][0]["listings"][0]["time_zones"][0];
    EXPECT_EQ(zone["offset"].string(), "(GMT -7)");
    EXPECT_EQ(zone["gmt_offset_hours"].number(), -7);
    EXPECT_EQ(zone["utc_offset"].string(), held_at_summer_time ? "-06:00" : "-07:00");
}

}  // namespace
}  // namespace vorandexis
